#pragma once

#include "ui/FrameBase.h"

class IDesktop;
class QLabel;
struct TAppCfg;
class TSettings;
class QPushButton;

// The libraries VyrentaFM is built on, with their licences, as the about screen lists them.
QStringList LibraryLicences();

// Program, version, publisher, links, the libraries used and where the data lives.
class TFrameAbout : public TFrameBase {
    Q_OBJECT
public:
    // Name, version, publisher and the addresses as app.ini has them, and the data folder of the
    // configuration module; the links open on the desktop.
    TFrameAbout(const TSettings& settings, IDesktop& desktop, QWidget* parent = nullptr);

    void Init() override;
    void BtnCloseClick() { Cancel(); }

private:
    // Controls, named as their objectName; tests find them by that name.
    QLabel* LabelPrg = nullptr;
    QLabel* LabelPrgVer = nullptr;
    QLabel* LabelPublisher = nullptr;
    QPushButton* LabelHP = nullptr;
    QLabel* LabelMail = nullptr;
    QPushButton* LabelDirectory = nullptr;
    QPushButton* LabelDiscogs = nullptr;
    QLabel* LabelLicences = nullptr;
    QLabel* LabelDataFolder = nullptr;
    QPushButton* BtnClose = nullptr;

    QString AppText(QString TAppCfg::*field) const;
    void Open(QString TAppCfg::*url);

    const TSettings& FSettings;
    IDesktop& FDesktop;
};
