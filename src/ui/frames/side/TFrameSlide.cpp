#include "ui/frames/side/TFrameSlide.h"

#include "core/log/VyrDebug.h"
#include "ui/widgets/MenuIcons.h"

#include <QEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int kEntryHeight = 40;
constexpr int kMenuWidth = 220;

QString Call(const std::function<QString()>& f) {
    return f ? f() : QString();
}
} // namespace

TFrameSlide::TFrameSlide(TSlideServices services, QWidget* parent)
    : TSlideFrame(parent), FServices(std::move(services)) {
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
    lbslide->viewport()->installEventFilter(this);
    connect(lbslide, &QListWidget::itemClicked, this, &TFrameSlide::ItemClicked);
    // The project's homepage tells which editions exist.
    connect(RectAndroid, &QPushButton::clicked, this, [this] {
        if (FServices.Close)
            FServices.Close();
        const QString home = Call(FServices.Homepage);
        if (FServices.OpenURL && !home.isEmpty())
            FServices.OpenURL(home);
    });
    resize(kMenuWidth, 200);
}

void TFrameSlide::Init() {
    FTaps = 0;
    ShowNextAlarm();
    if (FHasShown)
        return;
    FHasShown = true;
    BuildEntries();
    int height = 0;
    for (int i = 0; i < lbslide->count(); ++i)
        height += lbslide->item(i)->isHidden() ? 0 : kEntryHeight;
    height += RectAndroid->sizeHint().height() + 8;
    if (parentWidget())
        height = qMin(height, parentWidget()->height());
    resize(kMenuWidth, qMax(height, 200));
    LogValue(this, QStringLiteral("Slider.Height = "), QString::number(this->height()));
}

void TFrameSlide::BuildEntries() {
    // A link the desktop does not take is named to the listener rather than doing nothing.
    auto open = [this](const std::function<QString()>& url) {
        return [this, url] {
            const QString u = Call(url);
            if (FServices.OpenURL && !u.isEmpty() && FServices.OpenURL(u))
                return;
            LogValue(this, QStringLiteral("!Link not opened - "), u);
            if (FServices.ShowMessage)
                FServices.ShowMessage(tr(NotOpenedText) + u);
        };
    };
    AddEntry(tr("Settings"), MenuIcons::Settings(), 0, FServices.ShowSettings);
    FAlarmEntry = AddEntry(tr("Alarm"), MenuIcons::Alarm(), 0, FServices.ShowAlarm);
    ShowNextAlarm();
    AddEntry(tr("Account"), MenuIcons::Account(), 0, FServices.ShowAccount);
    AddEntry(tr("Share"), MenuIcons::Share(), 0, [this] { ItemShareClick(); });
    AddEntry(tr("Homepage"), MenuIcons::Homepage(), 0, open(FServices.Homepage));
    AddEntry(tr("Terms of use"), MenuIcons::Terms(), 0, open(FServices.TermsUrl));
    AddEntry(tr("Version-History"), MenuIcons::VersionHistory(), 0, open(FServices.HistoryUrl));
    AddEntry(tr("About"), MenuIcons::About(), 0, FServices.ShowAbout);
    if (FServices.ShowDebug)
        AddEntry(tr("DebugLog"), MenuIcons::DebugLog(), cDebugTag, FServices.ShowDebug);
    // Decided once, when the menu is first built.
    if (FServices.ShowXmas && FServices.ChristmasTime && FServices.ChristmasTime())
        AddEntry(tr("XMAS Gift"), MenuIcons::Gift(), 0, FServices.ShowXmas);
}

QListWidgetItem* TFrameSlide::AddEntry(const QString& text, const QIcon& icon, int tag,
                                       std::function<void()> action) {
    if (!action)
        return nullptr;
    auto* item = new QListWidgetItem(icon, text, lbslide);
    item->setData(Qt::UserRole, tag);
    item->setData(Qt::UserRole + 1, int(FActions.size()));
    item->setSizeHint(QSize(kMenuWidth, kEntryHeight));
    FActions.append(std::move(action));
    item->setHidden(tag >= 50 && tag <= 59);
    return item;
}

void TFrameSlide::ShowNextAlarm() {
    if (!FAlarmEntry)
        return;
    const QString next = Call(FServices.AlarmText);
    FAlarmEntry->setText(next.isEmpty() ? tr("Alarm") : next);
}

void TFrameSlide::ItemClicked(QListWidgetItem* item) {
    const int index = item->data(Qt::UserRole + 1).toInt();
    LogPair(this, QStringLiteral("SlideItemClick"), item->text());
    if (FServices.Close)
        FServices.Close();
    if (index >= 0 && index < FActions.size())
        FActions.at(index)();
}

void TFrameSlide::lbslideTap() {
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
        for (int i = count - 1; i >= 0 && !last; --i)
            if (!lbslide->item(i)->isHidden())
                last = lbslide->item(i);
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (!last || mouse->position().y() > lbslide->visualItemRect(last).bottom())
            lbslideTap();
    }
    return TSlideFrame::eventFilter(watched, event);
}

QString TFrameSlide::ShareText() const {
    return tr("Hello!\r\nI'd like to recommend you a fine Radio Player App\r\nfor "
              "Windows, Android and soon also iOS!\r\nYou can find %1 for infos and download at %2")
        .arg(Call(FServices.SuiteName), Call(FServices.Homepage));
}

void TFrameSlide::ItemShareClick() {
    const QString text = ShareText();
    if (FServices.CopyToClipboard)
        FServices.CopyToClipboard(text);
    if (FServices.ShowMessage)
        FServices.ShowMessage(
            tr("The following text has been copied to clipboard:\r\n\r\n%1").arg(text));
}
