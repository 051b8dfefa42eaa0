#pragma once

#include "ui/FrameBase.h"

#include <functional>

class QLabel;
class QPushButton;
class TDirectoryService;

// What the welcome screen needs from the rest of the program; empty members do nothing.
struct TWelcomeServices {
    std::function<QString()> AppName;
    std::function<TDirectoryService*()> Directory; // null until the directory client exists
    std::function<bool()> InternetPresent;
    std::function<void(const QString& text)> ShowMessage;
    std::function<void()> OpenTerms;
    std::function<void()> Proceed; // on to the first-run wizard
};

// The directory's figures as the welcome screen words them; the fallback figures when the
// directory has not told its own.
struct TDirectoryFigures {
    qint64 Stations = 35000;
    qint64 Countries = 212;
    qint64 Languages = 331;
    qint64 Genres = 9000;
};
class TRowTable;
TDirectoryFigures FiguresOf(const TRowTable& stats);
QString WelcomeInfoText(const TDirectoryFigures& figures);

// The first screen of a new installation: what the directory offers, the way on to the wizard,
// and the terms of use.
class TFrameWelcome : public TFrameBase {
    Q_OBJECT
public:
    explicit TFrameWelcome(TWelcomeServices services, QWidget* parent = nullptr);

    void Init() override;
    void BtnProceedClick();
    void Rectangle3Click();

    QLabel* TitleText1 = nullptr;
    QLabel* TitleText2 = nullptr;
    QLabel* LabelInfo = nullptr;
    QLabel* LabelInfo2 = nullptr;
    QPushButton* BtnProceed = nullptr;
    QPushButton* BtnTerms = nullptr;

private:
    void ShowFigures();

    TWelcomeServices FServices;
    TDirectoryService* FWatched = nullptr;
};
