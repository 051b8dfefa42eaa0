#pragma once

#include "core/util/ServiceSlot.h"
#include "ui/FrameBase.h"

class IDesktop;
class QLabel;
class QPushButton;
class TDirectoryService;
class TSettings;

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
    // The product's name and the terms' address come from the settings; the directory client,
    // once open, gives its figures.
    TFrameWelcome(const TSettings& settings, const TServiceSlot<TDirectoryService>& directory,
                  IDesktop& desktop, QWidget* parent = nullptr);

    void Init() override;
    void BtnProceedClick();
    void Rectangle3Click();

Q_SIGNALS:
    // The listener goes on to the first-run wizard.
    void ProceedRequested();

private:
    // Controls, named as their objectName; tests find them by that name.
    QLabel* TitleText1 = nullptr;
    QLabel* TitleText2 = nullptr;
    QLabel* LabelInfo = nullptr;
    QLabel* LabelInfo2 = nullptr;
    QPushButton* BtnProceed = nullptr;
    QPushButton* BtnTerms = nullptr;

    void ShowFigures();

    const TSettings& FSettings;
    const TServiceSlot<TDirectoryService>& FDirectory;
    IDesktop& FDesktop;
    TDirectoryService* FWatched = nullptr;
};
