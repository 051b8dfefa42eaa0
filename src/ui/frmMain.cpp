/*
 * Builds the main window and runs its life from construction to shutdown. The constructor fills
 * gaps in the given services, builds the bars and the frame area, then applies settings and
 * connects the parts that need them. The first show brings up the home frame, counts the start and
 * fires a zero-delay timer, so the rest of the start runs from the event loop. Closing either
 * hides the window or stops playback and closes the frames, and the destructor detaches the window
 * from the application and ends the workers. Most button clicks go on to the navigator, and the
 * parts share one configuration reached through Cfg().
 */
#include "ui/frmMain.h"

#include "core/log/ExceptionReport.h"
#include "core/log/VyrDebug.h"
#include "ui/FrameStand.h"
#include "ui/SleepTimer.h"
#include "ui/UiResources.h"
#include "ui/UiWorkers.h"
#include "ui/cast/TCastBar.h"
#include "ui/cast/TCastController.h"
#include "ui/frames/FrameHome.h"
#include "ui/frames/radio/TFrameRadio.h"
#include "ui/widgets/CachedPicture.h"
#include "ui/widgets/SvgIcon.h"
#include "ui/widgets/TLoadIndicator.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFile>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QScreen>
#include <QShowEvent>
#include <QSysInfo>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {
// Drawn by the program's own engine from the resource's text: Qt's SVG icon plugin would be
// loaded for the first frame, and a hidden button's picture is never parsed.
QIcon ResourceSvgIcon(const char* name) {
    QFile file(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(name)));
    // A resource that cannot be opened yields empty SVG data here, not an error.
    return SvgIcon(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
}

// The buttons carry only a picture, so the tip doubles as the name a screen reader speaks. The
// parent widget owns the button.
QToolButton* MakeButton(QWidget* parent, const char* name, const char* icon, const QString& tip) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setIcon(ResourceSvgIcon(icon));
    b->setIconSize({26, 26});
    b->setFixedSize(40, 40);
    b->setToolTip(tip);
    b->setAccessibleName(tip);
    // A click leaves the focus where it was; Tab still reaches the button.
    b->setFocusPolicy(Qt::TabFocus);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text = {}) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}
} // namespace

// The order matters. The clock and update checker get their defaults before TStartSequence
// receives the services, and the workers exist before it takes a reference to them. BuildControls
// comes before FormCreate, which hides, clears and measures those controls. FServices.Config may
// still be null until FormCreate runs, so nothing earlier here should call Cfg().
TfrmMain::TfrmMain(TMainServices services, QWidget* parent)
    : QMainWindow(parent), FServices(std::move(services)) {
    InitUiResources();
    setObjectName("frmMain");
    if (!FServices.UpdateChecker)
        FServices.UpdateChecker = std::make_shared<TNoUpdateInfo>();
    if (!FServices.Now)
        FServices.Now = [] { return QDateTime::currentDateTime(); };
    FWorkers = new TUiWorkers(this);
    FStart = new TStartSequence(FServices, *FWorkers, this);
    FStart->OpenUserDbAhead(); // on a worker, while the window is built
    BuildControls();
    FormCreate();
}

TfrmMain::~TfrmMain() {
    // Runs while the members and child widgets still exist; QObject deletes the children only
    // after this body and the members are done.
    FormDestroy();
}

QRect TfrmMain::StartGeometry(int screenHeight) {
    // A height of exactly 800 still counts as small: the window spans y 20 to 670. From 801 up it
    // spans 50 to 770.
    if (screenHeight <= 800)
        return {50, 20, 420, 650};
    return {50, 50, 420, 720};
}

QWidget* TfrmMain::BuildTopPanel() {
    PanelTop = new QWidget(this);
    PanelTop->setObjectName("PanelTop");
    PanelTop->setAttribute(Qt::WA_StyledBackground);
    PanelTop->setFixedHeight(40);
    auto* row = new QHBoxLayout(PanelTop);
    row->setContentsMargins(4, 0, 4, 0);
    BtnBack = MakeButton(PanelTop, "BtnBack", "back", tr("Back"));
    BtnCast = MakeButton(PanelTop, "BtnCast", "cast", tr("Cast"));
    BtnMenu = MakeButton(PanelTop, "BtnMenu", "menu", tr("Menu"));
    TitleImage = MakeLabel(PanelTop, "TitleImage");
    // The logo's text would need font shaping at every start: its picture is kept instead.
    TitleImage->setPixmap(CachedSvgPicture(QStringLiteral(":/icons/logo.svg"), {150, 30},
                                           devicePixelRatioF(), FServices.PictureCachePath));
    TitleImage->setAlignment(Qt::AlignCenter);
    TitleImage->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so eventFilter watches for a left press on this label and
    // calls TitleImageClick.
    TitleImage->installEventFilter(this);
    TitleLabel = MakeLabel(PanelTop, "TitleLabel");
    LabelSubTitle = MakeLabel(PanelTop, "LabelSubTitle");
    TitleLabel->hide();
    LabelSubTitle->hide();
    row->addWidget(BtnBack);
    row->addStretch(1);
    row->addWidget(TitleImage);
    row->addStretch(1);
    row->addWidget(BtnCast);
    row->addWidget(BtnMenu);
    // Keep the logo centred whichever side buttons show.
    auto* spacer = new QWidget(PanelTop);
    spacer->setFixedWidth(0);
    // FNav is still null while the panels are built. The lambda reads the member at click time, so
    // it finds the navigator BuildControls creates later; connecting to FNav directly would not
    // work here.
    connect(BtnBack, &QToolButton::clicked, this, [this] { FNav->BtnBackClick(); });
    connect(BtnMenu, &QToolButton::clicked, this, [this] { FNav->BtnMenuClick(); });
    return PanelTop;
}

QWidget* TfrmMain::BuildBottomPanel() {
    PanelBottom = new QWidget(this);
    PanelBottom->setObjectName("PanelBottom");
    PanelBottom->setAttribute(Qt::WA_StyledBackground);
    PanelBottom->setFixedHeight(52);
    auto* row = new QHBoxLayout(PanelBottom);
    row->setContentsMargins(10, 4, 10, 4);
    BtnHome = MakeButton(PanelBottom, "BtnHome", "home", tr("Home"));
    BtnTimer = MakeButton(PanelBottom, "BtnTimer", "timer", tr("Sleep timer"));
    BtnReward = MakeButton(PanelBottom, "BtnReward", "heart", tr("Reward"));
    BtnPodcast = MakeButton(PanelBottom, "BtnPodcast", "play", tr("Podcasts"));
    BtnRadio = MakeButton(PanelBottom, "BtnRadio", "radio", tr("Radio"));
    BtnTest = MakeButton(PanelBottom, "BtnTest", "play", QStringLiteral("Test"));
    BtnSearchEx = MakeButton(PanelBottom, "BtnSearchEx", "search", tr("Search"));
    LabelKeyMain = MakeLabel(PanelBottom, "LabelKeyMain");
    LabelKeyLb = MakeLabel(PanelBottom, "LabelKeyLb");
    // These three get a slightly larger picture than MakeButton's 26 pixels; the button itself
    // stays 40 by 40.
    for (QToolButton* b : {BtnHome, BtnTimer, BtnSearchEx})
        b->setIconSize({28, 28});
    row->addWidget(BtnHome);
    row->addStretch(1);
    row->addWidget(LabelKeyMain);
    row->addWidget(BtnTimer);
    row->addWidget(BtnReward);
    row->addWidget(BtnPodcast);
    row->addWidget(BtnRadio);
    row->addWidget(BtnTest);
    row->addWidget(LabelKeyLb);
    row->addStretch(1);
    row->addWidget(BtnSearchEx);
    BtnPodcast->hide();
    BtnRadio->hide();
    // The badge is in no layout, because it hangs on the corner of BtnTimer; FormShow moves it
    // there by hand.
    BadgeSleep = new QWidget(PanelBottom);
    BadgeSleep->setObjectName("BadgeSleep");
    BadgeSleep->setAttribute(Qt::WA_StyledBackground);
    BadgeSleep->setFixedSize(30, 18);
    LabelSleep = MakeLabel(BadgeSleep, "LabelSleep");
    LabelSleep->setAlignment(Qt::AlignCenter);
    LabelSleep->setGeometry(0, 0, 30, 18);
    connect(BtnHome, &QToolButton::clicked, this, [this] { FNav->BtnHomeClick(); });
    connect(BtnSearchEx, &QToolButton::clicked, this, [this] { FNav->BtnSearchExClick(); });
    connect(BtnRadio, &QToolButton::clicked, this, [this] { FNav->BtnRadioClick(); });
    connect(BtnReward, &QToolButton::clicked, this, &TfrmMain::BtnRewardClick);
    return PanelBottom;
}

void TfrmMain::BuildLoader() {
    // Needs setCentralWidget to have run, since centralWidget() becomes the parent. The loader
    // joins no layout and is created after its siblings, so it floats above them.
    LayoutAni = new QWidget(centralWidget());
    LayoutAni->setObjectName("LayoutAni");
    // Clicks pass through the loader to whatever lies beneath it.
    LayoutAni->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* box = new QVBoxLayout(LayoutAni);
    box->setContentsMargins(0, 0, 0, 0);
    LoadIndi = new TLoadIndicator(LayoutAni);
    LoadIndi->setFixedSize(110, 110);
    LabelIndi = MakeLabel(LayoutAni, "LabelIndi", "Your Zozizo Didid Player App");
    LabelIndi->setAlignment(Qt::AlignCenter);
    box->addStretch(1);
    box->addWidget(LoadIndi, 0, Qt::AlignHCenter);
    box->addWidget(LabelIndi);
    box->addStretch(1);
    LayoutAni->resize(320, 156);
}

// Creates the window's widgets from top to bottom and then the objects that work on them. The
// column's order of addWidget calls is the order on screen.
void TfrmMain::BuildControls() {
    auto* central = new QWidget(this);
    central->setObjectName("LayoutMain");
    setCentralWidget(central);
    auto* col = new QVBoxLayout(central);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    col->addWidget(BuildTopPanel());
    auto* castBar = new TCastBar(central);
    col->addWidget(castBar);
    // Takes BtnCast, so the top panel has to be built first.
    FCast = new TCastController(BtnCast, castBar, this);
    LayoutCatLabel = new QWidget(central);
    LayoutCatLabel->setObjectName("LayoutCatLabel");
    LayoutCatLabel->setAttribute(Qt::WA_StyledBackground);
    LayoutCatLabel->setFixedHeight(24);
    CatLabel = MakeLabel(LayoutCatLabel, "CatLabel");
    CatLabel->setAlignment(Qt::AlignCenter);
    auto* catRow = new QHBoxLayout(LayoutCatLabel);
    catRow->setContentsMargins(0, 0, 0, 0);
    catRow->addWidget(CatLabel);
    col->addWidget(LayoutCatLabel);
    LayoutFrame = new QWidget(central);
    LayoutFrame->setObjectName("LayoutFrame");
    LayoutFrame->setAttribute(Qt::WA_StyledBackground);
    LayoutFrame->installEventFilter(this); // frames fill it as it resizes
    // The only item with a stretch factor: extra window height goes to the frame area while the
    // bars keep their fixed heights.
    col->addWidget(LayoutFrame, 1);
    col->addWidget(BuildBottomPanel());
    BuildLoader();
    StartTimer = new QTimer(this);
    StartTimer->setObjectName("StartTimer");
    StartTimer->setSingleShot(true);
    MainTimer = new QTimer(this);
    MainTimer->setObjectName("MainTimer");
    MainTimer->setInterval(1000);
    connect(StartTimer, &QTimer::timeout, this, &TfrmMain::StartTimerTimer);
    connect(MainTimer, &QTimer::timeout, this, &TfrmMain::MainTimerTimer);
    FFrameStand = new TFrameStand(LayoutFrame);
    FFrameStand->setObjectName("FrameStand");
    // The navigator is handed the control pointers by value, so both panels, LayoutFrame and the
    // frame stand must exist by now.
    FNav = new TMainNavigator(*FFrameStand,
                              {BtnBack, PanelTop, LabelKeyMain, LabelKeyLb, LayoutFrame}, this);
    RegisterFrames();
    connect(FFrameStand, &TFrameStand::FrameShown, this, &TfrmMain::ArrangeTabChain);
    setAcceptDrops(true);
    // Installed on the application, the filter sees events of every widget, so the mouse's back
    // button works over any child control too. FormDestroy takes it out again.
    qApp->installEventFilter(this);
}

void TfrmMain::FormCreate() {
    Log(this, "FormCreate");
    // Queued, so that a report raised on a worker thread is still handled on the UI thread, from
    // its event loop. The connection is kept so FormDestroy can cut it.
    FCrashConn = connect(&TCrashReporter::Instance(), &TCrashReporter::ExceptionReport, this,
                         &TfrmMain::HandleExceptionReport, Qt::QueuedConnection);
    VyrDebug::SwitchOnForRun();
    // The configuration comes first: CreateParts and the lines after it call Cfg(), which
    // dereferences the pointer without a check.
    CreateConfigModule();
    CreateParts();
    setWindowTitle(Cfg().Name());
    BtnTest->hide();
    cMainSecs = 0;
    LabelKeyMain->clear();
    LabelKeyLb->clear();
    SetSkin("Dark");
    BtnCast->hide();
    BtnBack->hide();
    BtnMenu->hide();
    BtnReward->hide();
    // A positive override wins, then the primary screen's usable height. With no screen at all,
    // 1024 selects the taller geometry.
    const int screenH = FServices.ScreenHeightOverride > 0 ? FServices.ScreenHeightOverride
                        : QGuiApplication::primaryScreen()
                            ? QGuiApplication::primaryScreen()->availableGeometry().height()
                            : 1024;
    const QRect g = StartGeometry(screenH);
    // The designed size is where the window opens; desktop window managers resize, maximise
    // and tile it from there, and every frame lays itself out for the size it gets.
    setMinimumSize(300, 250);
    setGeometry(g);
    flFirstShow = true;
    StartTimer->stop();
    // The start runs on a worker and the window answers input throughout, so it begins as soon
    // as the window is up: a returning listener's stations follow the first frame at once.
    StartTimer->setInterval(0);
    LoaderHide();
    // Reading the configuration also reads the radio frame's ad counters, so the radio frame
    // object exists from here on, hidden. The Christmas offer needs play time, so the seconds
    // played drive its check; the main timer then only waits for the delayed update check.
    connect(&GetFS_Radio()->Stats(), &PlayStats::PlaySecondPassed, this, &TfrmMain::CheckXmasHint);
    Log(this, "OS: " + QSysInfo::prettyProductName() + " " + QSysInfo::currentCpuArchitecture());
}

// The parts that read the settings: they exist once the configuration does.
void TfrmMain::CreateParts() {
    FSleep = new TSleepTimer({BtnTimer, BadgeSleep, LabelSleep, this}, Cfg(), this);
    // When a StopPlay service was supplied, it takes the place of stopping the radio frame
    // directly.
    connect(FSleep, &TSleepTimer::Expired, this, [this] {
        if (FServices.StopPlay)
            FServices.StopPlay();
        else
            GetFS_Radio()->StopPlay();
    });
    ConnectStartSequence();
}

void TfrmMain::CreateConfigModule() {
    if (!FServices.Config) // settings then live for this run only
        FServices.Config = std::make_shared<TMemoryMainConfig>();
}

void TfrmMain::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    // A restore from the task bar is the system's show: the bars stay as they are.
    if (!e->spontaneous())
        FormShow();
}

// Runs on each show the program itself makes, for instance when BringToFront shows a window that
// closeEvent had hidden. The part after the flFirstShow test runs once.
void TfrmMain::FormShow() {
    Log(this, "FormShow");
    if (QScreen* s = screen())
        Log(this, QString("Screen Size = %1 x %2").arg(s->size().width()).arg(s->size().height()));
    Log(this, QString("Form Size = %1 x %2").arg(width()).arg(height()));
    LoadIndi->SetEnabledAnimation(false);
    LoadIndi->hide();
    PanelBottom->hide();
    BtnBack->hide();
    BadgeSleep->move(BtnTimer->x() - 4, BtnTimer->y() + BtnTimer->height() - 2);
    if (!flFirstShow)
        return;
    Log(this, "FirstShow");
    // Cleared before the work below, so a later show cannot count a second start or fire
    // StartTimer again.
    flFirstShow = false;
    LayoutCatLabel->hide();
    FStart->Prepare();
    TFrameHome* home = GetFS_Home();
    home->Init();
    FFrameStand->Show(home);
    // Raised here on the UI thread before the save is queued, so the saved settings include this
    // start.
    Cfg().SetMetric_TotalStarts(Cfg().Metric_TotalStarts() + 1);
    // Counted now, not when something else happens to save: the Christmas offer waits for the
    // third start. The file's sync stays off the UI thread. A settings file that could not be
    // read is left as it is.
    if (Cfg().ConfigProblem().isEmpty())
        FWorkers->Run([this] { Cfg().SaveCfg(); });
    // With an interval of 0 it fires once control is back in the event loop, so StartTimerTimer
    // runs after this show event has been handled.
    StartTimer->start();
    MainTimer->start();
}

void TfrmMain::closeEvent(QCloseEvent* e) {
    // Without a callback, closing really closes. When the callback answers true, FormClose is
    // skipped, so playback and the frames carry on behind the hidden window.
    if (FKeepRunningOnClose && FKeepRunningOnClose()) {
        e->ignore();
        hide();
        return;
    }
    FormClose();
    QMainWindow::closeEvent(e);
}

// Two separate try blocks: a failure to stop the player is logged and the frames are still closed.
// No exception may leave here, as the caller is a Qt event handler.
void TfrmMain::FormClose() {
    try {
        // qobject_cast gives null for a null frame as well as for a wrong type, so a missing radio
        // frame is simply skipped. The PlayerCreated test avoids stopping a player that was never
        // made.
        if (auto* radio = qobject_cast<TFrameRadio*>(FFrameStand->Frame(TFrameSlot::Radio)))
            if (radio->PlayerCreated())
                radio->StopPlay();
    } catch (...) {
        LogPair(this, "FormDestroy FrameInfo_Radio.Close", CurrentExceptionText());
    }
    try {
        FFrameStand->CloseAll();
    } catch (...) {
        LogPair(this, "FormClose FrameStand.CloseAll", CurrentExceptionText());
    }
}

// The filter and the crash connection go first, so neither calls into a window being torn down.
// The workers are ended before the members go, because jobs such as the SaveCfg one in FormShow
// capture this.
void TfrmMain::FormDestroy() {
    Log(this, "FormDestroy");
    qApp->removeEventFilter(this);
    disconnect(FCrashConn);
    FWorkers->CloseAndJoin();
    VyrDebug::SetLiveListOn(false);
}

void TfrmMain::changeEvent(QEvent* e) {
    QMainWindow::changeEvent(e);
    if (e->type() != QEvent::ActivationChange)
        return;
    if (isActiveWindow()) {
        Log(this, "Activate");
        // Coming back to the window while the Slide frame is up takes the same path as a click on
        // the menu button.
        if (FrameVisible(TFrameSlot::Slide))
            BtnMenuClick();
    } else {
        Log(this, "Deactivate");
    }
}

void TfrmMain::FormSaveState() {
    Log(this, "SaveState");
    Cfg().SetLastStopBySaveState(true);
}

void TfrmMain::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    // The loader is in no layout, so it has to be placed again after each resize.
    LayoutLoader();
}

void TfrmMain::SetSkin(const QString& skinName) {
    // FSkin is filled first and kept, since Skin() hands it out to other code. The cast skips the
    // styling when the application object is not a QApplication.
    SetSkinColors(skinName, FSkin);
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
        ApplySkin(*app, FSkin);
}

void TfrmMain::SetWakeLock() {
    if (Cfg().UseWakeLock())
        Log(this, "#SetWakeLock"); // the desktop keeps the machine awake while audio plays
}

void TfrmMain::RemoveWakeLock() {
    if (Cfg().UseWakeLock())
        Log(this, "#RemoveWakeLock");
}

void TfrmMain::TitleImageClick() {
    // With no homepage configured, a click on the logo does nothing. A supplied Desktop service is
    // preferred to Qt's own way of opening the address.
    const QString url = Cfg().Homepage();
    if (url.isEmpty())
        return;
    if (FServices.Desktop)
        FServices.Desktop->OpenURL(url);
    else
        QDesktopServices::openUrl(QUrl(url));
}

void TfrmMain::RunWorker(std::function<void()> body, std::function<void()> uiDone) {
    FWorkers->Run(std::move(body), std::move(uiDone));
}

void TfrmMain::ShowSearchResultsOver(const QRect& area) {
    QWidget* search = FFrameStand->Frame(TFrameSlot::Search);
    QWidget* results = FFrameStand->Get(TFrameSlot::SearchResults);
    if (!search || !results)
        return;
    // The area is in the search frame's coordinates, but setGeometry wants those of the results'
    // parent. With the search frame at (0, 30) in that parent, a corner at (10, 40) becomes (10,
    // 70); the size is unchanged. mapTo requires that parent to be an ancestor of the search
    // frame.
    const QPoint at = search->mapTo(results->parentWidget(), area.topLeft());
    results->setGeometry(QRect(at, area.size()));
    FFrameStand->Show(results);
    // Raised after being shown, so that the results lie above the search frame they cover.
    results->raise();
    ShowBackButton();
}

void TfrmMain::ShowBackButton() {
    BtnBack->setVisible(true);
}

void TfrmMain::BringToFront() {
    // Removes just the minimised bit: a window both minimised and maximised comes back maximised,
    // where showNormal would drop both states.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void TfrmMain::RestoreToFront() {
    showNormal();
    raise();
    activateWindow();
}

void TfrmMain::HideDeveloperControls() {
    // FormCreate empties the two key labels but does not hide them, so they are hidden here with
    // the button.
    BtnTest->hide();
    LabelKeyLb->hide();
    LabelKeyMain->hide();
}
