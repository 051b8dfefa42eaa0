/*
 * Shows the alarm plan of the settings as a form and stores each change at once, with no save
 * step. ShowPlan copies the plan into the controls; StorePlan builds a new plan from all of them,
 * and FShowing keeps the first from setting off the second. The alarm clock works beside this: its
 * signals lead to ShowState, which renews the next-alarm text and shows the snooze and stop
 * buttons while it rings. The controls have to exist, day buttons included, before any of these
 * methods runs.
 */
#include "ui/frames/side/TFrameAlarm.h"

#include "core/alarm/AlarmStations.h"
#include "core/alarm/TAlarmClock.h"
#include "core/config/Settings.h"
#include "ui/frames/side/SideScreen.h"
#include "ui/widgets/TTimeField.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Each station's entry carries its UUID and stream address under these roles, so StorePlan can
// read them back without asking the library again. The prompt at index 0 carries neither.
constexpr int kUuidRole = Qt::UserRole;
constexpr int kUrlRole = Qt::UserRole + 1;
constexpr int kBodyMaxWidth = 640;

QLabel* WrappedLabel(const QString& name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    return label;
}

} // namespace

TFrameAlarm::TFrameAlarm(TSettings& settings, TAlarmClock& clock,
                         const TServiceSlot<TDMUser>& library, QWidget* parent)
    : TFrameBase(parent), FSettings(settings), FClock(clock), FLibrary(library) {
    setObjectName(QStringLiteral("FrameAlarm"));
    setAutoFillBackground(true);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0); // the body's own margins line it up with the settings
    auto* scroll = new QScrollArea(this);
    scroll->setAccessibleName(tr("Alarm"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget(scroll);
    // In a maximised window a line of inputs across the whole screen reads badly: the screen
    // keeps to a column.
    body->setMaximumWidth(kBodyMaxWidth);
    scroll->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* layout = new QVBoxLayout(body);

    CheckAlarmOn = new QCheckBox(tr("Alarm on"), body);
    CheckAlarmOn->setObjectName(QStringLiteral("CheckAlarmOn"));
    CheckAlarmOn->setAccessibleName(tr("Alarm on"));
    EditAlarmTime = new TTimeField(body);
    EditAlarmTime->setObjectName(QStringLiteral("EditAlarmTime"));
    // The time is the screen's main figure: large, typed or stepped with the arrow keys and
    // the wheel rather than with small spin arrows.
    EditAlarmTime->setButtonSymbols(QAbstractSpinBox::NoButtons);
    QFont timeFont = EditAlarmTime->font();
    timeFont.setPointSizeF(timeFont.pointSizeF() * 1.6);
    EditAlarmTime->setFont(timeFont);
    EditAlarmTime->setAlignment(Qt::AlignCenter);
    EditAlarmTime->setAccessibleName(tr("Alarm time"));
    ComboAlarmStation = new QComboBox(body);
    ComboAlarmStation->setObjectName(QStringLiteral("ComboAlarmStation"));
    ComboAlarmStation->setAccessibleName(tr("Alarm station"));
    // The width follows the minimum length set below, not the longest station name, which could
    // push the column wider than a narrow window.
    ComboAlarmStation->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    ComboAlarmStation->setMinimumContentsLength(8);
    SliderStartVolume = new QSlider(Qt::Horizontal, body);
    SliderStartVolume->setObjectName(QStringLiteral("SliderStartVolume"));
    SliderStartVolume->setRange(0, 100);
    SliderStartVolume->setAccessibleName(tr("Start volume"));
    LabelStartVolume = WrappedLabel(QStringLiteral("LabelStartVolume"), body);
    CheckKeepAwake = new QCheckBox(tr("Keep awake"), body);
    CheckKeepAwake->setObjectName(QStringLiteral("CheckKeepAwake"));
    CheckKeepAwake->setAccessibleName(tr("Keep the computer from sleeping while the alarm is set"));
    CheckKeepAwake->setToolTip(CheckKeepAwake->accessibleName());
    LabelNextAlarm = WrappedLabel(QStringLiteral("LabelNextAlarm"), body);
    BtnSnooze = new QPushButton(tr("Snooze 10 min"), body);
    BtnSnooze->setObjectName(QStringLiteral("BtnSnooze"));
    BtnStopAlarm = new QPushButton(tr("Stop"), body);
    BtnStopAlarm->setObjectName(QStringLiteral("BtnStopAlarm"));
    BtnStopAlarm->setAccessibleName(tr("Stop the alarm"));
    BtnClose = new QPushButton(tr("Close"), body);
    BtnClose->setObjectName(QStringLiteral("BtnClose"));

    // These two buttons sit near the top, under the next-alarm text. ShowState hides them while
    // nothing rings, and the row then shows nothing.
    auto* ringing = new QHBoxLayout;
    ringing->addWidget(BtnSnooze);
    ringing->addWidget(BtnStopAlarm);
    layout->addWidget(SideScreenHeader(tr("Alarm"), body));
    layout->addWidget(LabelNextAlarm);
    layout->addLayout(ringing);

    QGroupBox* when = SideScreenSection(tr("Time"), body);
    auto* whenLayout = new QVBoxLayout(when);
    whenLayout->addWidget(CheckAlarmOn);
    auto* timeRow = new QHBoxLayout;
    timeRow->addWidget(EditAlarmTime);
    timeRow->addStretch(1);
    whenLayout->addLayout(timeRow);
    // BuildDays also fills BtnDays, so it has to run before the connections below and before the
    // first ShowState.
    whenLayout->addWidget(BuildDays(when));
    LabelAlarmDays = WrappedLabel(QStringLiteral("LabelAlarmDays"), when);
    LabelAlarmDays->setText(tr("No day chosen: the alarm rings once."));
    whenLayout->addWidget(LabelAlarmDays);
    layout->addWidget(when);

    QGroupBox* station = SideScreenSection(tr("Station"), body);
    auto* stationLayout = new QVBoxLayout(station);
    stationLayout->addWidget(ComboAlarmStation);
    stationLayout->addWidget(LabelStartVolume);
    stationLayout->addWidget(SliderStartVolume);
    layout->addWidget(station);

    QGroupBox* sleep = SideScreenSection(tr("Sleep"), body);
    auto* sleepLayout = new QVBoxLayout(sleep);
    sleepLayout->addWidget(CheckKeepAwake);
    layout->addWidget(sleep);
    layout->addWidget(BtnClose);
    layout->addStretch(1);
    scroll->setWidget(body);
    outer->addWidget(scroll);

    // The controls are connected once all of them exist and have their ranges: StorePlan reads
    // every one, and a signal during construction would store a half-built form.
    for (auto* check : {CheckAlarmOn, CheckKeepAwake})
        connect(check, &QCheckBox::toggled, this, &TFrameAlarm::StorePlan);
    for (QPushButton* day : BtnDays)
        connect(day, &QPushButton::toggled, this, &TFrameAlarm::StorePlan);
    connect(EditAlarmTime, &QTimeEdit::timeChanged, this, &TFrameAlarm::StorePlan);
    connect(ComboAlarmStation, &QComboBox::currentIndexChanged, this, &TFrameAlarm::StorePlan);
    connect(SliderStartVolume, &QSlider::valueChanged, this, &TFrameAlarm::StorePlan);
    connect(BtnClose, &QPushButton::clicked, this, [this] { Cancel(); });
    // The clock is called directly and the buttons are not touched here; they follow when
    // RingingChanged reaches ShowState.
    connect(BtnSnooze, &QPushButton::clicked, &FClock, &TAlarmClock::Snooze);
    connect(BtnStopAlarm, &QPushButton::clicked, &FClock, &TAlarmClock::Stop);
    connect(&FClock, &TAlarmClock::RingingChanged, this, &TFrameAlarm::ShowState);
    connect(&FClock, &TAlarmClock::NextChanged, this, &TFrameAlarm::ShowState);
    // A hidden screen skips the change, as Init reads the plan afresh. If the change came from
    // StorePlan itself, ShowPlan runs under FShowing and stores nothing, so the two do not go
    // round in circles.
    connect(&FSettings, &TSettings::Changed, this, [this] {
        if (isVisible())
            ShowPlan();
    });
    // Sets the first texts and button states from the clock, which may be ringing before this
    // screen is built.
    ShowState();
}

QWidget* TFrameAlarm::BuildDays(QWidget* parent) {
    const QString shortNames[] = {tr("Mo"), tr("Tu"), tr("We"), tr("Th"),
                                  tr("Fr"), tr("Sa"), tr("Su")};
    const QString names[] = {tr("Monday"), tr("Tuesday"),  tr("Wednesday"), tr("Thursday"),
                             tr("Friday"), tr("Saturday"), tr("Sunday")};
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("AlarmDays"));
    // Round chips that light up in the accent when chosen, all seven in the narrow window.
    row->setStyleSheet(QStringLiteral("QPushButton { padding: 4px 0; min-width: 34px;"
                                      " min-height: 26px; border-radius: 15px; }"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    // Day 0 is Monday: it is BtnAlarmDay1 by name, BtnDays[0] in the array and bit 0 in the plan's
    // Days. Both name lists have to keep this order, or a button would stand for another day than
    // it shows.
    for (int day = 0; day < 7; ++day) {
        auto* button = new QPushButton(row);
        button->setObjectName(QStringLiteral("BtnAlarmDay%1").arg(day + 1));
        button->setCheckable(true);
        button->setText(shortNames[day]);
        button->setAccessibleName(names[day]);
        button->setToolTip(names[day]);
        layout->addWidget(button);
        BtnDays[std::size_t(day)] = button;
    }
    layout->addStretch(1);
    return row;
}

void TFrameAlarm::Init() {
    ShowPlan();
}

// Rebuilds the list from the library each time. Clearing and adding change the current index and
// so call StorePlan: the caller has to set FShowing first, or the stored station would be lost.
void TFrameAlarm::FillStations(const QString& chosenUuid) {
    ComboAlarmStation->clear();
    const QList<TAlarmStationChoice> stations = AlarmStationChoices(FLibrary.Get().get());
    // The first entry added to an empty box becomes the current one, so a chosen station that is
    // no longer among the choices leaves this prompt selected.
    ComboAlarmStation->addItem(tr("Choose a station"));
    for (const TAlarmStationChoice& station : stations) {
        ComboAlarmStation->addItem(station.Name);
        const int index = ComboAlarmStation->count() - 1;
        ComboAlarmStation->setItemData(index, station.Uuid, kUuidRole);
        ComboAlarmStation->setItemData(index, station.Url, kUrlRole);
        if (station.Uuid == chosenUuid)
            ComboAlarmStation->setCurrentIndex(index);
    }
}

void TFrameAlarm::ShowPlan() {
    const TAlarmPlan plan =
        FSettings.Read([](const TAppCfg& a, const TUserCfg&) { return a.Alarm; });
    // Each setter below may call StorePlan. Without the flag the first change would store a mix of
    // new and old control values over the plan being shown.
    FShowing = true;
    CheckAlarmOn->setChecked(plan.Enabled);
    EditAlarmTime->setTime(plan.Time);
    // One bit a day, Monday lowest: Days 5 is 1 + 4 and checks Monday and Wednesday.
    for (int day = 0; day < 7; ++day)
        BtnDays[std::size_t(day)]->setChecked((plan.Days >> day) & 1);
    FillStations(plan.StationUUID);
    SliderStartVolume->setValue(plan.StartVolume);
    CheckKeepAwake->setChecked(plan.KeepAwake);
    FShowing = false;
    // The next-alarm text depends on the check box and the station too, and StorePlan renews just
    // the hints, so it is brought up to date here.
    ShowState();
}

void TFrameAlarm::StorePlan() {
    // Stands before the FShowing test, so that the volume figure and the day hint also follow
    // while a plan is being loaded.
    ShowHints();
    if (FShowing)
        return;
    // Starts from a fresh plan, not the stored one: a field added to TAlarmPlan has to be set here
    // too, or each change on this screen puts it back to its default.
    TAlarmPlan plan;
    plan.Enabled = CheckAlarmOn->isChecked();
    plan.Time = EditAlarmTime->time();
    // The reverse of ShowPlan's loop: Tuesday and Sunday give 2 + 64, so Days is 66.
    for (int day = 0; day < 7; ++day)
        if (BtnDays[std::size_t(day)]->isChecked())
            plan.Days |= 1 << day;
    const int station = ComboAlarmStation->currentIndex();
    // Index 0 is the prompt and -1 an empty box; in both cases the station fields keep their
    // defaults.
    if (station > 0) {
        plan.StationUUID = ComboAlarmStation->itemData(station, kUuidRole).toString();
        plan.StationName = ComboAlarmStation->itemText(station);
        plan.StationUrl = ComboAlarmStation->itemData(station, kUrlRole).toString();
    }
    plan.StartVolume = SliderStartVolume->value();
    plan.KeepAwake = CheckKeepAwake->isChecked();
    FSettings.Update([plan](TAppCfg& a, TUserCfg&) { a.Alarm = plan; });
}

void TFrameAlarm::ShowHints() {
    LabelStartVolume->setText(tr("Start volume: %1 %").arg(SliderStartVolume->value()));
    // Shown while none of the seven buttons is down. Each entry of BtnDays is dereferenced, so a
    // null one would crash here.
    LabelAlarmDays->setVisible(std::none_of(
        BtnDays.begin(), BtnDays.end(), [](const QPushButton* day) { return day->isChecked(); }));
}

void TFrameAlarm::ShowState() {
    ShowHints();
    const bool ringing = FClock.Ringing();
    BtnSnooze->setVisible(ringing);
    BtnStopAlarm->setVisible(ringing);
    QString text = FClock.NextText();
    // An alarm that is on without a station gets the reminder on a line of its own below the
    // clock's text; with the alarm off the choice can wait.
    if (CheckAlarmOn->isChecked() && ComboAlarmStation->currentIndex() <= 0)
        text += u'\n' + tr("Choose a station for the alarm.");
    LabelNextAlarm->setText(text);
}
