/*
 * Lets a tester watch the running log, read earlier log files and change stored ad counters and
 * hint flags. Log lines can come from any thread: the observer numbers each one under the relay's
 * lock and queues it to the screen's thread, where AppendLive drops those that LoadLive had
 * already copied. The log file and ad pages are read anew on each switch to them. Values typed on
 * the ad page stay in its fields until Set hands them to StoreAd, while the hint buttons write
 * through ChangeHints at once. The destructor has to cut the relay's link to the screen.
 */
#include "ui/frames/side/TFrameDebug.h"

#include "core/config/DM.h"
#include "core/config/Settings.h"
#include "core/log/VyrDebug.h"
#include "core/util/VyrDates.h"
#include "ui/Desktop.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMutex>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Bounds how much of a file is read and shown: a 10 MiB log is read from offset 6 MiB on, a log of
// 4 MiB or less from its start.
constexpr qint64 kMaxShownLogBytes = 4 * 1024 * 1024;
// The values are tab positions, so they must follow the order of the addTab calls in the
// constructor: currentChanged reports 1 for the log files and 2 for the ad page.
enum { TabLive, TabFiles, TabAd, TabMisc };

QPlainTextEdit* Memo(const QString& name, QWidget* parent) {
    auto* memo = new QPlainTextEdit(parent);
    memo->setObjectName(name);
    memo->setReadOnly(true);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    return memo;
}

QLineEdit* Field(const QString& name, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    return edit;
}

// Uses the maximum as it stands at the call, so it must run after the text was added.
void ScrollToEnd(QPlainTextEdit* memo) {
    memo->verticalScrollBar()->setValue(memo->verticalScrollBar()->maximum());
}

// Blanks around either part are cut off before the two are joined by one space. Text that does not
// parse yields the null date, not an error.
QDateTime DateAndTime(const QLineEdit* date, const QLineEdit* time) {
    return VyrUtil::TextToDateTime(date->text().trimmed() + u' ' + time->text().trimmed())
        .value_or(VyrUtil::NullDate());
}

} // namespace

// Lines arrive on whichever thread logged them; the relay hands them to the screen's thread and
// forgets the screen the moment it goes.
// Each line is numbered as it passes, so that the screen can tell the lines its fresh copy of
// the live list already holds from those logged after it.
struct TFrameDebug::TRelay {
    // Held while a line is numbered and posted, so lines are queued in the order of their numbers
    // and the destructor cannot get in between.
    QMutex lock;
    QPointer<TFrameDebug> screen;
    // The first line gets number 1, which is above the initial FLoadedUpTo of 0.
    quint64 passed = 0;
};

// Builds and wires the pages but does not read the live list; LoadLive does that when Init is
// called.
TFrameDebug::TFrameDebug(TSettings& settings, IDesktop& desktop, QWidget* parent)
    : TFrameBase(parent), FSettings(settings), FDesktop(desktop),
      FRelay(std::make_shared<TRelay>()) {
    setObjectName(QStringLiteral("FrameDebug"));
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    BtnCopy = new QPushButton(QStringLiteral("CLEAR"), this);
    BtnCopy->setObjectName(QStringLiteral("BtnCopy"));
    BtnClear = new QPushButton(QStringLiteral("COPY"), this);
    BtnClear->setObjectName(QStringLiteral("BtnClear"));
    bar->addWidget(BtnCopy);
    bar->addWidget(BtnClear);
    bar->addStretch(1);
    layout->addLayout(bar);
    Tabs = new QTabWidget(this);
    Tabs->setObjectName(QStringLiteral("TabControl"));
    Tabs->addTab(BuildLiveTab(), QStringLiteral("Live"));
    Tabs->addTab(BuildFilesTab(), QStringLiteral("Logs"));
    Tabs->addTab(BuildAdTab(), QStringLiteral("Ad"));
    Tabs->addTab(BuildMiscTab(), QStringLiteral("TabMisc"));
    layout->addWidget(Tabs, 1);
    // The handlers follow the captions, not the member names: the button captioned CLEAR is held
    // in BtnCopy and clears. A caption and its connection must change together.
    connect(BtnCopy, &QPushButton::clicked, this, &TFrameDebug::BtnClearClick);
    connect(BtnClear, &QPushButton::clicked, this, &TFrameDebug::BtnCopyClick);
    // Rereading at each switch also discards ad values that were typed but not stored. The live
    // page is kept current by AppendLive, and the last page holds only buttons.
    connect(Tabs, &QTabWidget::currentChanged, this, [this](int tab) {
        if (tab == TabFiles)
            TabFilesClick();
        else if (tab == TabAd)
            ItemAdClick();
    });

    // Set before the observer is registered, while no other thread can reach the relay, so no lock
    // is needed here.
    FRelay->screen = this;
    // The lambda owns a share of the relay and not of the screen, so a call that overlaps the
    // destructor still has a valid lock to wait on.
    FObserver = VyrDebug::AddLiveObserver([relay = FRelay](const QString& line) {
        QMutexLocker lock(&relay->lock);
        const quint64 number = ++relay->passed;
        // Queued even for lines logged on the screen's own thread, so logging never enters the
        // memo directly. Qt discards calls still pending when the screen is destroyed.
        if (TFrameDebug* screen = relay->screen.data())
            QMetaObject::invokeMethod(
                screen, [screen, line, number] { screen->AppendLive(line, number); },
                Qt::QueuedConnection);
    });
}

// Clearing the pointer under the lock covers a call already under way: it either posts before this
// point or finds no screen. Left to itself, the QPointer would clear only in the QObject
// destructor, after this class's part is gone.
TFrameDebug::~TFrameDebug() {
    VyrDebug::RemoveLiveObserver(FObserver);
    QMutexLocker lock(&FRelay->lock);
    FRelay->screen = nullptr;
}

QWidget* TFrameDebug::BuildLiveTab() {
    MemoDebug = Memo(QStringLiteral("MemoDebug"), this);
    // The memo sheds its oldest lines past this limit, so AppendLive need not trim.
    MemoDebug->setMaximumBlockCount(VyrDebug::kLiveListMaximum); // as long as the live list
    return MemoDebug;
}

QWidget* TFrameDebug::BuildFilesTab() {
    auto* tab = new QWidget(this);
    auto* layout = new QVBoxLayout(tab);
    ComboLogs = new QComboBox(tab);
    ComboLogs->setObjectName(QStringLiteral("ComboLogs"));
    MemoFile = Memo(QStringLiteral("MemoFile"), tab);
    layout->addWidget(ComboLogs);
    layout->addWidget(MemoFile, 1);
    // Refilling the box changes its index several times. The flag holds those changes back, so
    // that a log is read once, when TabFilesClick asks for it.
    connect(ComboLogs, &QComboBox::currentIndexChanged, this, [this] {
        if (!FFillingLogs)
            ComboLogsChange();
    });
    return tab;
}

// Two buttons here are captioned Reset: the one beside the ad-free date only fills in that date,
// the lower one stores new values at once.
QWidget* TFrameDebug::BuildAdTab() {
    auto* tab = new QWidget(this);
    auto* form = new QFormLayout(tab);
    AdDateEdit = Field(QStringLiteral("AdDateEdit"), tab);
    AdTimeEdit = Field(QStringLiteral("AdTimeEdit"), tab);
    auto* free = new QPushButton(QStringLiteral("Reset"), tab);
    free->setObjectName(QStringLiteral("BtnFree"));
    auto* freeRow = new QHBoxLayout;
    freeRow->addWidget(AdDateEdit);
    freeRow->addWidget(AdTimeEdit);
    freeRow->addWidget(free);
    form->addRow(QStringLiteral("Ad-free until"), freeRow);
    EditRadio = Field(QStringLiteral("EditRadio"), tab);
    form->addRow(QStringLiteral("Radiostarts"), EditRadio);
    EditFeature = Field(QStringLiteral("EditFeature"), tab);
    form->addRow(QStringLiteral("Feature-Clicks"), EditFeature);
    EditDateInter = Field(QStringLiteral("EditDateInter"), tab);
    EditTimeInter = Field(QStringLiteral("EditTimeInter"), tab);
    auto* interRow = new QHBoxLayout;
    interRow->addWidget(EditDateInter);
    interRow->addWidget(EditTimeInter);
    form->addRow(QStringLiteral("Last Interstitial"), interRow);
    EditInter = Field(QStringLiteral("EditInter"), tab);
    form->addRow(QStringLiteral("Count Inter"), EditInter);
    auto* set = new QPushButton(QStringLiteral("Set"), tab);
    set->setObjectName(QStringLiteral("BtnSetAdFree"));
    auto* reset = new QPushButton(QStringLiteral("Reset"), tab);
    reset->setObjectName(QStringLiteral("BtnAdReset"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(set);
    buttons->addWidget(reset);
    form->addRow(buttons);
    connect(free, &QPushButton::clicked, this, &TFrameDebug::BtnFreeClick);
    connect(set, &QPushButton::clicked, this, &TFrameDebug::BtnSetAdFreeClick);
    connect(reset, &QPushButton::clicked, this, &TFrameDebug::BtnAdResetClick);
    return tab;
}

QWidget* TFrameDebug::BuildMiscTab() {
    auto* tab = new QWidget(this);
    auto* layout = new QVBoxLayout(tab);
    // Handlers are passed as member pointers and take no argument, so the checked state that
    // clicked carries is dropped.
    auto add = [&](const QString& text, const QString& name, void (TFrameDebug::*click)()) {
        auto* button = new QPushButton(text, tab);
        button->setObjectName(name);
        layout->addWidget(button);
        connect(button, &QPushButton::clicked, this, click);
    };
    add(QStringLiteral("Reset Xmas"), QStringLiteral("BtnResetXmas"),
        &TFrameDebug::BtnResetXmasClick);
    add(QStringLiteral("Reset Battery"), QStringLiteral("BtnResetBattery"),
        &TFrameDebug::BtnResetBatteryClick);
    add(QStringLiteral("Reset Reminder"), QStringLiteral("BtnResetReminder"),
        &TFrameDebug::BtnResetReminderClick);
    add(QStringLiteral("Set Reminder"), QStringLiteral("BtnSetReminder"),
        &TFrameDebug::BtnSetReminderClick);
    add(QStringLiteral("Reset All"), QStringLiteral("BtnResetAll"), &TFrameDebug::BtnResetAllClick);
    add(QStringLiteral("Screenshot Mode"), QStringLiteral("BtnScreenshot"),
        &TFrameDebug::BtnScreenshotClick);
    layout->addStretch(1);
    return tab;
}

void TFrameDebug::LoadLive() {
    Tabs->setCurrentIndex(TabLive);
    {
        // A line numbered up to here reached the live list before its number was given, so
        // the copy below holds it.
        QMutexLocker lock(&FRelay->lock);
        FLoadedUpTo = FRelay->passed;
    }
    // The copy must come after the mark is read. The other way round, a line logged in between
    // would count as held though the copy lacks it, and AppendLive would drop it.
    MemoDebug->setPlainText(VyrDebug::LiveListCopy().join(u'\n'));
    ScrollToEnd(MemoDebug);
}

void TFrameDebug::showEvent(QShowEvent* event) {
    TFrameBase::showEvent(event);
    // The list was filled while the screen was hidden; its end is known once it is laid out.
    QTimer::singleShot(0, this, [this] { ScrollToEnd(MemoDebug); });
}

void TFrameDebug::AppendLive(const QString& line, quint64 number) {
    // A hidden screen reloads the whole list when it opens again.
    if (number <= FLoadedUpTo || !isVisible())
        return;
    QScrollBar* bar = MemoDebug->verticalScrollBar();
    // Judged before the append, which can move the maximum: a reader who has scrolled up keeps the
    // place, one at the end follows the new lines.
    const bool atEnd = bar->value() >= bar->maximum();
    MemoDebug->appendPlainText(line);
    if (atEnd)
        ScrollToEnd(MemoDebug);
}

// Empties the list behind the memo too; otherwise the next LoadLive would bring the old lines
// back.
void TFrameDebug::BtnClearClick() {
    MemoDebug->clear();
    VyrDebug::ClearLiveList();
    Q_EMIT LeaveRequested();
}

// Takes the text from the live list and not from the memo, so it does not depend on what the
// screen has loaded.
void TFrameDebug::BtnCopyClick() {
    FDesktop.CopyToClipboard(VyrDebug::LiveListCopy().join(QStringLiteral("\r\n")));
    FDesktop.ShowMessage(QStringLiteral("Copied!"));
    Q_EMIT LeaveRequested();
}

// Rebuilds the choice from the folder, without crash logs whatever their letter case. The log
// chosen before is not kept.
void TFrameDebug::TabFilesClick() {
    const QDir folder(VyrDebug::LogFolder());
    QStringList names;
    for (const QString& name : folder.entryList({QStringLiteral("*.log")}, QDir::Files))
        if (!folder.filePath(name).toLower().contains(QStringLiteral("crash.log")))
            names << name;
    std::sort(names.begin(), names.end(), std::greater<>());
    FFillingLogs = true;
    ComboLogs->clear();
    ComboLogs->addItems(names);
    // Names are in descending order: for a.log, b.log and c.log the box lists c, b, a, and index 1
    // opens b.log. A single log opens at index 0; with none, -1 leaves nothing chosen.
    ComboLogs->setCurrentIndex(names.size() >= 2 ? 1 : (names.isEmpty() ? -1 : 0));
    FFillingLogs = false;
    // Called directly because the flag suppressed the signals. With no logs it still empties the
    // memo.
    ComboLogsChange();
}

void TFrameDebug::ComboLogsChange() {
    MemoFile->clear();
    const QString name = ComboLogs->currentText();
    if (name.isEmpty())
        return;
    const QDir folder(VyrDebug::LogFolder());
    const QString path = folder.filePath(name);
    QFile file(path);
    // The path goes first, so a file that cannot be opened still shows which one was tried.
    QString text = path + u'\n';
    if (file.open(QIODevice::ReadOnly)) {
        // A huge log shows its end, where the latest lines are.
        if (file.size() > kMaxShownLogBytes)
            file.seek(file.size() - kMaxShownLogBytes);
        // The limit also holds if the log grows meanwhile. After a seek, the first line shown may
        // begin in its middle.
        text += QString::fromUtf8(file.read(kMaxShownLogBytes));
    }
    MemoFile->setPlainText(text);
    ScrollToEnd(MemoFile);
}

// Without a configuration module the counters appear at their defaults; the ad-free date comes
// from the user settings either way.
void TFrameDebug::ItemAdClick() {
    const TAdCounters c = FSettings.DM() ? FSettings.DM()->AdCounters() : TAdCounters();
    const QDateTime freeUntil = FSettings.User().AdFreeUntil;
    AdDateEdit->setText(VyrUtil::DateToText(freeUntil));
    AdTimeEdit->setText(VyrUtil::TimeToText(freeUntil));
    EditRadio->setText(QString::number(c.cAdRadioStarts));
    EditFeature->setText(QString::number(c.cAdFeatureClick));
    EditDateInter->setText(VyrUtil::DateToText(c.FDateLastInter));
    EditTimeInter->setText(VyrUtil::TimeToText(c.FDateLastInter));
    EditInter->setText(QString::number(c.cAdInter24));
}

// Saves and then reads back, so that the fields are refilled from the configuration and not from
// what was typed. Without a configuration module only the ad-free date changes and the counters
// are dropped.
void TFrameDebug::StoreAd(const TAdCounters& counters, const QDateTime& freeUntil) {
    LogValue(this, QStringLiteral("New Free until = "), VyrUtil::DateTimeToText(freeUntil));
    FSettings.Update([freeUntil](TAppCfg&, TUserCfg& u) { u.AdFreeUntil = freeUntil; }, false);
    // Stored with the ad settings, which carry AdFreeUntil as just set.
    if (TDM* dm = FSettings.DM()) {
        dm->SetAdCounters(counters);
        dm->SaveAdUserCfg();
        dm->ReadAdUserCfg();
    }
    ItemAdClick();
    // Emitted last, so that a receiver already finds the new counters in place.
    Q_EMIT AdCountersStored();
}

// toInt gives 0 for an empty field or text that is not a whole number, so bad input is stored as 0
// and not refused.
void TFrameDebug::BtnSetAdFreeClick() {
    TAdCounters c;
    c.cAdRadioStarts = EditRadio->text().toInt();
    c.cAdFeatureClick = EditFeature->text().toInt();
    c.FDateLastInter = DateAndTime(EditDateInter, EditTimeInter);
    c.cAdInter24 = EditInter->text().toInt();
    StoreAd(c, DateAndTime(AdDateEdit, AdTimeEdit));
}

// Ignores the fields: the counters return to their defaults, with the last interstitial dated
// three days back and the ad-free date set to the null date.
void TFrameDebug::BtnAdResetClick() {
    TAdCounters c;
    c.FDateLastInter = QDateTime::currentDateTime().addDays(-3);
    StoreAd(c, VyrUtil::NullDate());
}

// Fills the fields with a time three minutes ahead; nothing is stored until Set is pressed. Both
// fields are written because the day can change: 23:58 becomes 00:01 on the next date.
void TFrameDebug::BtnFreeClick() {
    const QDateTime soon = QDateTime::currentDateTime().addSecs(180);
    AdDateEdit->setText(VyrUtil::DateToText(soon));
    AdTimeEdit->setText(VyrUtil::TimeToText(soon));
}

// Each hint button passes its changes as one function, so they reach the settings in a single
// Update.
void TFrameDebug::ChangeHints(const std::function<void(TAppCfg&, TUserCfg&)>& change) {
    FSettings.Update(change);
}

void TFrameDebug::BtnResetXmasClick() {
    ChangeHints([](TAppCfg&, TUserCfg& u) {
        u.HintXMAS_Shown = false;
        u.HintXMAS_ShownDate = VyrUtil::NullDate();
    });
}

void TFrameDebug::BtnResetBatteryClick() {
    ChangeHints([](TAppCfg&, TUserCfg& u) { u.HintBatteryShown = false; });
}

// Besides clearing the rating flags, this backdates the installation by 14 days and sets 10 starts
// and 10 plays, so that it looks like one in use.
void TFrameDebug::BtnResetReminderClick() {
    ChangeHints([](TAppCfg& a, TUserCfg& u) {
        u.HintRating_Shown = false;
        u.HintRating_ShownDate = VyrUtil::NullDate();
        u.HintRating_Remind = false;
        a.InstDate = QDateTime::currentDateTime().addDays(-14);
        u.Metric_TotalStarts = 10;
        u.Metric_TotalPlays = 10;
    });
}

// Sets the same installation date and counts as the reset, but marks the rating hint as shown
// seven days ago with a reminder wanted.
void TFrameDebug::BtnSetReminderClick() {
    ChangeHints([](TAppCfg& a, TUserCfg& u) {
        u.HintRating_Shown = true;
        u.HintRating_ShownDate = QDateTime::currentDateTime().addDays(-7);
        u.HintRating_Remind = true;
        a.InstDate = QDateTime::currentDateTime().addDays(-14);
        u.Metric_TotalStarts = 10;
        u.Metric_TotalPlays = 10;
    });
}

// Covers the hint flags through three separate updates; the ad counters stay as they are.
void TFrameDebug::BtnResetAllClick() {
    BtnResetReminderClick();
    BtnResetXmasClick();
    BtnResetBatteryClick();
}

void TFrameDebug::BtnScreenshotClick() {
    Q_EMIT ScreenshotModeRequested();
}
