#pragma once

#include <QString>

class QGroupBox;
class QLabel;
class QWidget;

// The parts the side menu's own screens share, so that they read alike: a large bold heading,
// and flat sections titled in the skin's quieter colour.
QLabel* SideScreenHeader(const QString& text, QWidget* parent);
QGroupBox* SideScreenSection(const QString& title, QWidget* parent);
