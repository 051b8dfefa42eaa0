#pragma once

#include "ui/FrameBase.h"

#include <QColor>

class QProgressBar;

// The start screen: the background while the start sequence brings up the modules.
class TFrameHome : public TFrameBase {
    Q_OBJECT
public:
    TFrameHome(QColor accent, QWidget* parent = nullptr);

    void Init() override;

    QProgressBar* ProgressBar;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    QColor FAccent;
};
