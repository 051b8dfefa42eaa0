#pragma once

#include "ui/FrameStand.h"
#include "ui/MainServices.h"
#include "ui/Skin.h"

#include <QDate>
#include <QMainWindow>
#include <QMutex>
#include <QPointer>
#include <QSet>
#include <atomic>
#include <memory>

class QLabel;
class QTimer;
class QToolButton;
class QThread;
class QGraphicsColorizeEffect;
class TLoadIndicator;
class TFrameHome;
class TFrameRadio;

// The one main window: owns the modules, the frames and the start sequence.
class TfrmMain : public QMainWindow {
    Q_OBJECT
    friend class TFrameHome;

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
    const TSkinColors& Skin() const { return FSkin; }

    // Busy indicator; UI thread only.
    void LoaderShow();
    void LoaderPulseShow();
    void LoaderHide();

    void SetSkin(const QString& skinName);
    void SetWakeLock();
    void RemoveWakeLock();

    // Frame slots.
    TFrameHome* GetFS_Home();
    TFrameRadio* GetFS_Radio();
    QWidget* GetFS_Search() { return FFrameStand->Get(TFrameSlot::Search); }
    QWidget* GetFS_SearchResults() { return FFrameStand->Get(TFrameSlot::SearchResults); }
    QWidget* GetFS_Settings() { return FFrameStand->Get(TFrameSlot::Settings); }
    QWidget* GetFS_Slide() { return FFrameStand->Get(TFrameSlot::Slide); }
    QWidget* GetFS_Debug() { return FFrameStand->Get(TFrameSlot::Debug); }
    QWidget* GetFS_About() { return FFrameStand->Get(TFrameSlot::About); }
    QWidget* GetFS_Welcome() { return FFrameStand->Get(TFrameSlot::Welcome); }
    QWidget* GetFS_Login() { return FFrameStand->Get(TFrameSlot::Login); }
    QWidget* GetFS_RadioWizard() { return FFrameStand->Get(TFrameSlot::RadioWizard); }
    QWidget* CreateFS_RadioHistory() { return FFrameStand->Get(TFrameSlot::RadioHistory); }
    QWidget* CreateFS_RadioFavSongs();
    QWidget* CreateFS_RadioCat();
    QWidget* CreateFS_Hint() { return FFrameStand->Get(TFrameSlot::Hint); }

    bool OtherFrameVis() const;
    void HideAllFrames();
    void DoCheckFrames();
    void HideSlide();
    void ShowRadioHistory();
    void ShowRadioFavs();
    void ShowRadioCat();
    void ShowRadioSearch();

    void BtnBackClick();
    void BtnHomeClick();
    void BtnMenuClick();
    void BtnSearchExClick();
    void BtnRadioClick();
    void BtnTimerClick();
    void BtnRewardClick() {}
    void TitleImageClick();
    void SleepTimerTimer();
    void DragDrop(const QObject* source);
    // Keys that reach the window (Qt key codes); true when one was used up.
    bool FormKeyDown(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    bool FormKeyUp(int key);

    void StartTimerTimer();
    void MainTimerTimer();
    void HandleExceptionReport(const QString& exceptionText);
    void FormSaveState();

    IDirectoryModule* DMRadio() const { return FDMRadio.get(); }
    IUserDatabase* DMUser() const { return FDMUser.get(); }

    // Runs body on a worker; then runs uiDone on the UI thread. Exceptions are reported.
    void RunWorker(std::function<void()> body, std::function<void()> uiDone = {});
    // From a worker: runs fn on the UI thread and waits; returns at once once closing.
    void RunOnUiWait(const std::function<void()>& fn);
    bool Closing() const { return FClosing; }

    // State of the start sequence and the one-second timer.
    bool flFirstShow = true;
    bool FHasCheckedUpdates = false;
    bool FUpdateHintShown = false;
    bool FHintShowing = false;
    int cMainSecs = 0;
    QWidget* FCurrentFrame = nullptr;
    int FSleepMinutes = 0;
    int SleepTimerTag = 0; // minute count of the sleep timer

    // Controls.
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
    QTimer* SleepTimer;
    QGraphicsColorizeEffect* FillRGBSleep = nullptr;

Q_SIGNALS:
    void DelayedUpdateCheckDone(TUpdateCheckResult result);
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
    void BuildControls();
    QWidget* BuildTopPanel();
    QWidget* BuildBottomPanel();
    void BuildLoader();
    void FormCreate();
    void CreateConfigModule();
    void FormShow();
    void FormClose();
    void FormDestroy();
    void RegisterFrames();
    void InstallCancelHook(TFrameSlot slot, QWidget* frame);
    void AskToClose();
    void SetSleepBadge(bool on);
    void OnSleepInput(int result, const QString& text);
    void CheckXmasHint();
    void LayoutLoader();
    bool FrameVisible(TFrameSlot slot) const { return FFrameStand->IsVisible(slot); }

    TMainServices FServices;
    TSkinColors FSkin;
    TFrameStand* FFrameStand = nullptr;
    std::unique_ptr<IDirectoryModule> FDMRadio;
    std::unique_ptr<IUserDatabase> FDMUser;
    bool FXmasHintDone = false;
    QSet<int> FPressesSeen;
    std::atomic_bool FClosing{false};
    QMutex FWorkersLock;
    QList<QThread*> FWorkers;
    QMetaObject::Connection FCrashConn;
};
