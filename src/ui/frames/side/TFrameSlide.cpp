/*
 * Builds and runs the side menu: a list of entries, a button below it that opens the homepage, and
 * a hidden debug entry that taps unlock. The constructor makes only the widgets; the first Init
 * fills the list and sets the height, and later calls just reset the tap count and refresh the
 * alarm entry. Each entry carries an index into FEntryActions, so a click goes from ItemClicked
 * through that index to a screen, a link or the share text. Addresses are read from the settings
 * on use, while the set of entries is settled by the first Init.
 */
#include "ui/frames/side/TFrameSlide.h"

#include "core/alarm/TAlarmClock.h"
#include "core/config/Settings.h"
#include "core/log/VyrDebug.h"
#include "core/util/VyrSystem.h"
#include "ui/Desktop.h"
#include "ui/widgets/MenuIcons.h"

#include <QEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// AddEntry gives each row this height and Init multiplies by it, so both must use the same value.
constexpr int kEntryHeight = 40;
constexpr int kMenuWidth = 220;
} // namespace

// The four services are kept as references and must outlive the frame.
TFrameSlide::TFrameSlide(ISlideMenuActions& actions, const TSettings& settings,
                         const TAlarmClock& alarm, IDesktop& desktop, QWidget* parent)
    : TSlideFrame(parent), FActions(actions), FSettings(settings), FAlarm(alarm),
      FDesktop(desktop) {
    setObjectName(QStringLiteral("FrameSlide"));
    setAttribute(Qt::WA_StyledBackground); // the skin's panel colour, as the bars have
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    lbslide = new QListWidget(this);
    lbslide->setObjectName(QStringLiteral("lbslide"));
    lbslide->setAccessibleName(tr("Menu"));
    lbslide->setMouseTracking(true); // an entry lights up under the pointer (the skin's #lbslide)
    lbslide->setIconSize(MenuIcons::cSize);
    RectAndroid = new QPushButton(tr("Other Editions"), this);
    RectAndroid->setObjectName(QStringLiteral("RectAndroid"));
    layout->addWidget(lbslide, 1);
    layout->addWidget(RectAndroid);
    // Mouse presses on a list widget go to its viewport, so a filter on the list itself would miss
    // them.
    lbslide->viewport()->installEventFilter(this);
    connect(lbslide, &QListWidget::itemClicked, this, &TFrameSlide::ItemClicked);
    // The project's homepage tells which editions exist.
    connect(RectAndroid, &QPushButton::clicked, this, [this] {
        FActions.CloseMenu();
        const QString home = AppText(&TAppCfg::Homepage);
        // An address that fails the check is passed over without a message, unlike in OpenLink.
        if (VyrUtil::IsOpenableURL(home))
            FDesktop.OpenURL(home);
    });
    // A provisional size; the first Init replaces the height once the entries are known.
    resize(kMenuWidth, 200);
}

void TFrameSlide::Init() {
    FTaps = 0;
    // Runs before the early return so that each opening shows the current alarm. On the first call
    // the entry does not exist yet, and BuildEntries fills it in.
    ShowNextAlarm();
    if (FHasShown)
        return;
    FHasShown = true;
    BuildEntries();
    int height = 0;
    // Hidden entries take no space. Eight visible ones give 8 * 40 = 320, and a button hint of 24
    // plus the margin of 8 makes 352.
    for (int i = 0; i < lbslide->count(); ++i)
        height += lbslide->item(i)->isHidden() ? 0 : kEntryHeight;
    height += RectAndroid->sizeHint().height() + 8;
    if (parentWidget())
        height = qMin(height, parentWidget()->height());
    // The minimum is applied last, so 200 holds even when the parent is lower.
    resize(kMenuWidth, qMax(height, 200));
    LogValue(this, QStringLiteral("Slider.Height = "), QString::number(this->height()));
}

void TFrameSlide::BuildEntries() {
    // The address is read at the click, so a changed setting counts at once.
    auto open = [this](QString TAppCfg::*field) {
        // The member pointer is captured by value because the returned action outlives this call.
        return [this, field] { OpenLink(AppText(field)); };
    };
    // An entry for a screen the application lacks is left out.
    auto screen = [this](TFrameSlot slot) -> std::function<void()> {
        if (!FActions.HasScreen(slot))
            return {};
        return [this, slot] { FActions.ShowScreen(slot); };
    };
    AddEntry(tr("Settings"), MenuIcons::Settings(), 0, screen(TFrameSlot::Settings));
    // Stays null when there is no alarm screen; ShowNextAlarm checks for that.
    FAlarmEntry = AddEntry(tr("Alarm"), MenuIcons::Alarm(), 0, screen(TFrameSlot::Alarm));
    ShowNextAlarm();
    // Read once, so switching the setting later neither adds nor removes the entry in this run.
    const bool frontApi =
        FSettings.Read([](const TAppCfg& a, const TUserCfg&) { return a.UseFrontApi; });
    if (frontApi)
        AddEntry(tr("Account"), MenuIcons::Account(), 0, screen(TFrameSlot::Login));
    AddEntry(tr("Share"), MenuIcons::Share(), 0, [this] { ItemShareClick(); });
    AddEntry(tr("Homepage"), MenuIcons::Homepage(), 0, open(&TAppCfg::Homepage));
    AddEntry(tr("Terms of use"), MenuIcons::Terms(), 0, open(&TAppCfg::URL_TermsEN));
    AddEntry(tr("Version-History"), MenuIcons::VersionHistory(), 0, open(&TAppCfg::URL_History));
    AddEntry(tr("About"), MenuIcons::About(), 0, screen(TFrameSlot::About));
    AddEntry(tr("DebugLog"), MenuIcons::DebugLog(), cDebugTag, screen(TFrameSlot::Debug));
    // Decided once, when the menu is first built.
    if (FActions.ChristmasTime())
        AddEntry(tr("XMAS Gift"), MenuIcons::Gift(), 0, [this] { FActions.ShowXmasGift(); });
}

// The check comes first and short-circuits; either failure ends in the log line and the message.
void TFrameSlide::OpenLink(const QString& url) {
    // An address the desktop would refuse never reaches it; a link the desktop does not take is
    // named to the listener rather than doing nothing.
    if (VyrUtil::IsOpenableURL(url) && FDesktop.OpenURL(url))
        return;
    LogValue(this, QStringLiteral("!Link not opened - "), url);
    FDesktop.ShowMessage(tr(NotOpenedText) + url);
}

QString TFrameSlide::AppText(QString TAppCfg::*field) const {
    return FSettings.App().*field;
}

QListWidgetItem* TFrameSlide::AddEntry(const QString& text, const QIcon& icon, int tag,
                                       std::function<void()> action) {
    // An empty action is how the caller says that the entry has no target. Nothing is stored, so
    // the indexes in FEntryActions stay gapless.
    if (!action)
        return nullptr;
    auto* item = new QListWidgetItem(icon, text, lbslide);
    item->setData(Qt::UserRole, tag);
    // The size before the append is the index this action is about to get: 0 for the first entry,
    // 1 for the next.
    item->setData(Qt::UserRole + 1, int(FEntryActions.size()));
    item->setSizeHint(QSize(kMenuWidth, kEntryHeight));
    FEntryActions.append(std::move(action));
    // Tags 50 to 59 start hidden, which covers cDebugTag; tag 0 stays visible. The view keeps the
    // hidden state, so the item must already be in the list.
    item->setHidden(tag >= 50 && tag <= 59);
    return item;
}

void TFrameSlide::ShowNextAlarm() {
    if (!FAlarmEntry)
        return;
    // Without a valid next alarm, or with an empty text for it, the entry falls back to its plain
    // name.
    const QString next = FAlarm.Next().isValid() ? FAlarm.NextText() : QString();
    FAlarmEntry->setText(next.isEmpty() ? tr("Alarm") : next);
}

void TFrameSlide::ItemClicked(QListWidgetItem* item) {
    const int index = item->data(Qt::UserRole + 1).toInt();
    LogPair(this, QStringLiteral("SlideItemClick"), item->text());
    // The menu is told to close before the action runs, so whatever the action opens comes after
    // that request.
    FActions.CloseMenu();
    if (index >= 0 && index < FEntryActions.size())
        FEntryActions.at(index)();
}

void TFrameSlide::lbslideTap() {
    // With a limit of 8, the seventh tap leaves the count at 7 and returns; the eighth goes on,
    // starts the count afresh and reveals the entry.
    if (++FTaps < cTapsToUnlock)
        return;
    FTaps = 0;
    for (int i = 0; i < lbslide->count(); ++i)
        if (lbslide->item(i)->data(Qt::UserRole).toInt() == cDebugTag)
            lbslide->item(i)->setHidden(false);
}

bool TFrameSlide::eventFilter(QObject* watched, QEvent* event) {
    // Taps below the last entry count towards unlocking the debug log. Quick taps arrive as
    // press, double click, press, double click: each of them is a tap.
    const bool press =
        event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    if (watched == lbslide->viewport() && press &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        const int count = lbslide->count();
        QListWidgetItem* last = nullptr;
        // Searches upwards for the last visible entry, since a hidden one at the end has no place
        // on screen.
        for (int i = count - 1; i >= 0 && !last; --i)
            if (!lbslide->item(i)->isHidden())
                last = lbslide->item(i);
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Both positions are in viewport coordinates. With no visible entry, any left press
        // counts.
        if (!last || mouse->position().y() > lbslide->visualItemRect(last).bottom())
            lbslideTap();
    }
    // The press is only counted, not consumed, so the list still handles it.
    return TSlideFrame::eventFilter(watched, event);
}

QString TFrameSlide::ShareText() const {
    // Both values go into one arg call, which replaces the markers in a single pass; a "%2" inside
    // the name would stay as text.
    return tr("Hello!\r\nI'd like to recommend you a fine Radio Player App\r\nfor "
              "Windows, Android and soon also iOS!\r\nYou can find %1 for infos and download at %2")
        .arg(AppText(&TAppCfg::SuiteName), AppText(&TAppCfg::Homepage));
}

void TFrameSlide::ItemShareClick() {
    const QString text = ShareText();
    FDesktop.CopyToClipboard(text);
    FDesktop.ShowMessage(
        tr("The following text has been copied to clipboard:\r\n\r\n%1").arg(text));
}
