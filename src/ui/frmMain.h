#pragma once

#include "ui/FrameStand.h"
#include "ui/MainNavigator.h"
#include "ui/MainServices.h"
#include "ui/Skin.h"
#include "ui/StartSequence.h"

#include <QDate>
#include <QMainWindow>
#include <QPointer>
#include <QSet>
#include <functional>
#include <memory>

class QLabel;
class QTimer;
class QToolButton;
class TCastController;
class TLoadIndicator;
class TFrameHome;
class TFrameRadio;
class TSleepTimer;
class TUiWorkers;

// The one main window: its bars and the frame host. Navigation between screens, the start
// sequence and the sleep timer are objects of their own that it owns and connects.
class TfrmMain : public QMainWindow {
    Q_OBJECT

public:
    explicit TfrmMain(TMainServices services, QWidget* parent = nullptr);
    ~TfrmMain() override;

    // Start geometry for a screen of the given height: left 50, width 420.
    static QRect StartGeometry(int screenHeight);
    static bool ChristmasTime(const QDate& today);
    bool ChristmasTime() const;

    IMainConfig& Cfg() const { return *FServices.Config; }
    const TMainServices& Services() const { return FServices; }
    TFrameStand& FrameStand() const { return *FFrameStand; }
    TMainNavigator& Navigator() const { return *FNav; }
    TStartSequence& StartSequence() const { return *FStart; }
    TSleepTimer& Sleep() const { return *FSleep; }
    // BtnCast, its list of renderers and the bar that says where the sound plays.
    TCastController& Cast() const { return *FCast; }
    const TSkinColors& Skin() const { return FSkin; }

    // Busy indicator; UI thread only.
    void LoaderShow();
    void LoaderPulseShow();
    void LoaderHide();

    void SetSkin(const QString& skinName);
    void SetWakeLock();
    void RemoveWakeLock();

    // The search results over the search screen (area in its coordinates); the back button
    // leads away from them.
    void ShowSearchResultsOver(const QRect& area);
    void ShowBackButton();
    // A second start of the program brings the window up as it was (maximised stays so).
    void BringToFront();
    // The desktop's raise: a minimised or maximised window comes back in its normal size.
    void RestoreToFront();
    // Screenshots show none of the developer's controls.
    void HideDeveloperControls();

    TFrameHome* GetFS_Home();
    TFrameRadio* GetFS_Radio();

    // The navigation handlers of the window's buttons and keys.
    bool OtherFrameVis() const { return FNav->OtherFrameVis(); }
    void HideAllFrames() { FNav->HideAllFrames(); }
    void DoCheckFrames() { FNav->DoCheckFrames(); }
    void ShowRadioHistory() { FNav->ShowRadioHistory(); }
    void ShowRadioFavs() { FNav->ShowRadioFavs(); }
    void ShowRadioCat() { FNav->ShowRadioCat(); }
    void ShowRadioSearch() { FNav->ShowRadioSearch(); }
    void BtnBackClick() { FNav->BtnBackClick(); }
    void BtnHomeClick() { FNav->BtnHomeClick(); }
    void BtnMenuClick() { FNav->BtnMenuClick(); }
    void BtnSearchExClick() { FNav->BtnSearchExClick(); }
    void BtnRadioClick() { FNav->BtnRadioClick(); }
    // The genre wizard; initial: the first run of a new installation. False when there is none.
    bool ShowWizard(bool initial) { return FNav->ShowWizard(initial); }
    bool ShowScreen(TFrameSlot slot) { return FNav->ShowScreen(slot); }
    void HideSlide() { FNav->HideSlide(); }
    // The radio screen after the first-run screens: initialise it, or reload the categories a
    // later wizard run added.
    void ShowRadioFrame(bool initialise);
    // The busy indicator with its text (empty for none).
    void ShowBusy(const QString& text);
    void BtnRewardClick() {}
    void TitleImageClick();
    void DragDrop(const QObject* source);
    // Keys that reach the window (Qt key codes); true when one was used up.
    bool FormKeyDown(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    bool FormKeyUp(int key);

    void StartTimerTimer();
    void MainTimerTimer();
    void HandleExceptionReport(const QString& exceptionText);
    void FormSaveState();

    // Runs body on a worker; then runs uiDone on the UI thread. Exceptions are reported.
    void RunWorker(std::function<void()> body, std::function<void()> uiDone = {});

    // Asked when the listener closes the window: true keeps the program running without it
    // (playing in the tray), so the window only hides.
    void SetKeepRunningOnClose(std::function<bool()> ask) { FKeepRunningOnClose = std::move(ask); }

Q_SIGNALS:
    // The start sequence ended (done or failed); the busy indicator is hidden.
    void StartFinished();
    // The start has finished and the radio screen shows (after the welcome screen and the
    // first-run wizard when they come first): from now on a station can play. Sent once.
    void RadioScreenReady();
    void XmasHintShown();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* obj, QEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    int cMainSecs = 0;

    // Controls, named as their objectName; tests find them by that name.
    QWidget* PanelTop;
    QToolButton* BtnBack;
    QToolButton* BtnMenu;
    QToolButton* BtnCast;
    QLabel* TitleImage;
    QLabel* TitleLabel;
    QLabel* LabelSubTitle;
    QWidget* LayoutCatLabel;
    QLabel* CatLabel;
    QWidget* LayoutFrame;
    QWidget* PanelBottom;
    QToolButton* BtnHome;
    QToolButton* BtnTimer;
    QWidget* BadgeSleep;
    QLabel* LabelSleep;
    QToolButton* BtnSearchEx;
    QToolButton* BtnReward;
    QToolButton* BtnPodcast;
    QToolButton* BtnRadio;
    QToolButton* BtnTest;
    QLabel* LabelKeyMain;
    QLabel* LabelKeyLb;
    QWidget* LayoutAni;
    TLoadIndicator* LoadIndi;
    QLabel* LabelIndi;
    QTimer* StartTimer;
    QTimer* MainTimer;

    void BuildControls();
    QWidget* BuildTopPanel();
    QWidget* BuildBottomPanel();
    void BuildLoader();
    void FormCreate();
    void CreateConfigModule();
    void CreateParts();
    void ConnectStartSequence();
    void FormShow();
    void FormClose();
    void FormDestroy();
    void RegisterFrames();
    // Top bar, the screens in the frame area, bottom bar; run whenever a screen comes up.
    void ArrangeTabChain();
    void AskToClose();
    void CheckXmasHint();
    void LayoutLoader();
    bool FrameVisible(TFrameSlot slot) const { return FFrameStand->IsVisible(slot); }

    // What the start sequence found.
    void UserDbOpened(std::shared_ptr<IUserDatabase> db);
    void ShowFirstFrame(TFirstFrame frame);
    void ShowStartRadioFrame(bool libraryRead);
    void RevealRadioFrame(TFrameRadio* radio, bool atOnce);
    void ShowConfigProblem(const QString& text);
    void ShowLibraryBackup(const QString& backupFile);
    void ShowLoginFailed(const QString& error);

    TMainServices FServices;
    TSkinColors FSkin;
    TFrameStand* FFrameStand = nullptr;
    TUiWorkers* FWorkers = nullptr;
    TMainNavigator* FNav = nullptr;
    TStartSequence* FStart = nullptr;
    TSleepTimer* FSleep = nullptr;
    TCastController* FCast = nullptr;
    bool flFirstShow = true;
    bool FIconGiven = false;
    bool FHintShowing = false;
    bool FXmasHintDone = false;
    // The start read the library into the radio screen when User.sdb opened.
    bool FLibraryReadAtStart = false;
    bool FStartDone = false;
    bool FRadioShown = false;
    bool FRadioReadySent = false;
    void MaybeRadioScreenReady();
    QSet<int> FPressesSeen;
    QMetaObject::Connection FCrashConn;
    std::function<bool()> FKeepRunningOnClose;
};
