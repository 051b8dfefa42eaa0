#pragma once

#include "ui/FrameBase.h"

#include <functional>

class QLabel;
struct TAppCfg;
class TSettings;
class QPushButton;

// What the about screen shows and opens.
struct TAboutServices {
    // Name, version, publisher and the addresses, as app.ini has them; outlives the screen.
    // Null: the screen shows none.
    TSettings* Settings = nullptr;
    std::function<QString()> DataFolder;
    std::function<void(const QString& url)> OpenURL;
};

// The libraries VyrentaFM is built on, with their licences, as the about screen lists them.
QStringList LibraryLicences();

// Program, version, publisher, links, the libraries used and where the data lives.
class TFrameAbout : public TFrameBase {
    Q_OBJECT
public:
    explicit TFrameAbout(TAboutServices services, QWidget* parent = nullptr);

    void Init() override;
    void BtnCloseClick() { Cancel(); }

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

private:
    QString AppText(QString TAppCfg::*field) const;
    void Open(QString TAppCfg::*url);

    TAboutServices FServices;
};
