// The window's side of the start sequence: the busy indicator, the first screen, the
// one-second timer.
#include "core/log/VyrDebug.h"
#include "ui/FrameContracts.h"
#include "ui/frames/FrameHome.h"
#include "ui/frames/radio/TFrameRadio.h"
#include "ui/frames/radio/TRadioNowPlayingView.h"
#include "ui/frmMain.h"
#include "ui/widgets/TLoadIndicator.h"

#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QToolButton>
#include <utility>

bool TfrmMain::ChristmasTime(const QDate& today) {
    return (today.month() == 11 && today.day() > 25) || (today.month() == 12 && today.day() < 27);
}

bool TfrmMain::ChristmasTime() const {
    return ChristmasTime(FServices.Now().date());
}

void TfrmMain::LayoutLoader() {
    QWidget* c = centralWidget();
    const int x = (c->width() - 320) / 2;
    const int y = (c->height() - 70 - 156) / 2;
    LayoutAni->setGeometry(x, y, 320, 156);
    LayoutAni->raise();
}

void TfrmMain::LoaderShow() {
    LoaderPulseShow();
    LoadIndi->repaint(); // at once: the start may keep the loop busy before the next paint
}

void TfrmMain::LoaderPulseShow() {
    LoadIndi->SetGlowColor(QColor::fromRgba(0xFFCE5A6B));
    LoadIndi->SetColor(Qt::white);
    LabelIndi->clear();
    LabelIndi->show();
    LoadIndi->show();
    LoadIndi->SetEnabledAnimation(true);
    LayoutLoader();
    LayoutAni->show();
}

void TfrmMain::LoaderHide() {
    LoadIndi->hide();
    LoadIndi->SetEnabledAnimation(false);
    LabelIndi->hide();
}

void TfrmMain::ConnectStartSequence() {
    connect(FStart, &TStartSequence::Busy, this, &TfrmMain::ShowBusy);
    connect(FStart, &TStartSequence::Idle, this, &TfrmMain::LoaderHide);
    connect(FStart, &TStartSequence::UserDbReady, this, &TfrmMain::UserDbOpened);
    connect(FStart, &TStartSequence::ConfigUnreadable, this, &TfrmMain::ShowConfigProblem);
    connect(FStart, &TStartSequence::LibraryEmptied, this, &TfrmMain::ShowLibraryBackup);
    connect(FStart, &TStartSequence::FirstFrameChosen, this, &TfrmMain::ShowFirstFrame);
    connect(FStart, &TStartSequence::LoginFailed, this, &TfrmMain::ShowLoginFailed);
    connect(FStart, &TStartSequence::Finished, this, &TfrmMain::StartFinished);
    connect(FStart, &TStartSequence::Finished, this, [this] {
        FStartDone = true;
        MaybeRadioScreenReady();
    });
}

void TfrmMain::MaybeRadioScreenReady() {
    if (!FStartDone || !FRadioShown || std::exchange(FRadioReadySent, true))
        return;
    Q_EMIT RadioScreenReady();
}

void TfrmMain::StartTimerTimer() {
    StartTimer->stop();
    FStart->Begin();
}

void TfrmMain::MainTimerTimer() {
    ++cMainSecs;
    FStart->Tick(cMainSecs);
    CheckXmasHint();
    // Once the delayed update check has run nothing waits for the seconds since show: an idle
    // window no longer wakes every second.
    if (FStart->HasCheckedUpdates())
        MainTimer->stop();
}

// The database itself stays with the application; the window only takes the first rows.
void TfrmMain::UserDbOpened(std::shared_ptr<IUserDatabase> db) {
    if (TFrameRadio* radio = GetFS_Radio()) {
        if (std::optional<TLibraryController::FirstView> view = db->TakeFirstLibraryView()) {
            if (view->favouriteSongs >= 0)
                radio->NowPlayingView()->OfferFavouriteCount(int(view->favouriteSongs));
            radio->Library()->Controller().OfferFirstView(std::move(*view));
        }
        radio->LoadCats();
        FLibraryReadAtStart = true;
    }
}

void TfrmMain::ShowFirstFrame(TFirstFrame frame) {
    // Nothing changed the library since User.sdb opened unless a first-run screen comes first.
    const bool libraryRead = std::exchange(FLibraryReadAtStart, false);
    if (frame == TFirstFrame::Welcome && FFrameStand->HasFactory(TFrameSlot::Welcome)) {
        LoaderHide();
        if (auto* f = qobject_cast<TFrameBase*>(FFrameStand->Get(TFrameSlot::Welcome))) {
            f->Init();
            FFrameStand->Show(f);
            f->setFocus();
            return;
        }
    }
    if (frame == TFirstFrame::Wizard && FFrameStand->HasFactory(TFrameSlot::RadioWizard)) {
        LoaderHide();
        if (FNav->ShowWizard(true)) {
            // Used up only now that the listener really gets to see the wizard.
            Cfg().SetWizardShown(true);
            Cfg().SaveCfg();
            return;
        }
    }
    ShowStartRadioFrame(libraryRead);
}

// The start's first screen comes at once over the start background (which is no content to
// fade from), with the library the start read when User.sdb opened.
void TfrmMain::ShowStartRadioFrame(bool libraryRead) {
    LoaderHide();
    TFrameRadio* radio = GetFS_Radio();
    if (libraryRead)
        radio->InitKeepingLibrary();
    else
        radio->Init();
    RevealRadioFrame(radio, true);
}

void TfrmMain::ShowRadioFrame(bool initialise) {
    LoaderHide();
    TFrameRadio* radio = GetFS_Radio();
    if (initialise) {
        radio->Init();
    } else {
        radio->CatUpdatePos();
        radio->LoadCats();
    }
    RevealRadioFrame(radio, false);
}

void TfrmMain::RevealRadioFrame(TFrameRadio* radio, bool atOnce) {
    for (TFrameSlot slot : {TFrameSlot::Welcome, TFrameSlot::RadioWizard})
        if (QWidget* f = FFrameStand->Frame(slot))
            FFrameStand->Hide(f);
    if (atOnce)
        FFrameStand->ShowAtOnce(radio);
    else
        FFrameStand->Show(radio);
    PanelBottom->show();
    LayoutCatLabel->show();
    // The menu leads to the settings: it comes with the radio screen when the application
    // has one.
    BtnMenu->setVisible(FFrameStand->HasFactory(TFrameSlot::Slide));
    FNav->UpdateBackButton();
    FRadioShown = true;
    MaybeRadioScreenReady();
}

void TfrmMain::ShowBusy(const QString& text) {
    LoaderShow();
    LabelIndi->setText(text);
}

void TfrmMain::ShowConfigProblem(const QString& text) {
    auto* box = new QMessageBox(QMessageBox::Warning, Cfg().Name(), text, QMessageBox::Ok, this);
    box->setObjectName("ConfigProblemBox");
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void TfrmMain::ShowLibraryBackup(const QString& backupFile) {
    const QString text =
        tr("%1 starts as a new installation (no settings file was found), so the "
           "stations and categories it had were cleared.\n\nA copy of them is kept "
           "in\n%2")
            .arg(Cfg().Name(), QDir::toNativeSeparators(backupFile));
    auto* box =
        new QMessageBox(QMessageBox::Information, Cfg().Name(), text, QMessageBox::Ok, this);
    box->setObjectName("LibraryBackupBox");
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void TfrmMain::ShowLoginFailed(const QString& error) {
    auto* box = new QMessageBox(QMessageBox::Critical, Cfg().Name(),
                                tr("Login failed:\r\n%1").arg(error), QMessageBox::Ok, this);
    box->setObjectName("LoginFailedBox");
    box->setAttribute(Qt::WA_DeleteOnClose);
    connect(box, &QMessageBox::finished, this, [this](int r) {
        if (r == QMessageBox::Ok)
            FNav->ShowScreen(TFrameSlot::Login);
    });
    box->open();
}

void TfrmMain::CheckXmasHint() {
    // Without a hint screen the offer is never made, and its once-a-year flag stays unused.
    if (!FServices.ShowXmasHint)
        return;
    if (FHintShowing || FXmasHintDone || Cfg().HintXMAS_Shown())
        return;
    if (FFrameStand->Frame(TFrameSlot::Hint))
        return;
    auto* radio = qobject_cast<TFrameRadio*>(FFrameStand->Frame(TFrameSlot::Radio));
    if (!radio || radio->cCurPlaySecs() < 10 || Cfg().Metric_TotalStarts() < 3 || !ChristmasTime())
        return;
    Log(this, "XMAS by Timer");
    FXmasHintDone = true;
    // The year's flag is the offer's to set: only a hint really shown spends it.
    radio->MakeRoomForHint();
    FServices.ShowXmasHint();
    Q_EMIT XmasHintShown();
}

void TfrmMain::HandleExceptionReport(const QString& exceptionText) {
    // Reports may be published on any thread; the connection is queued to this one.
    LogPair(this, "!Exception", exceptionText);
}
