#include "ui/frames/songs/TSongListFrame.h"

#include "core/config/DM.h"
#include "core/config/Settings.h"
#include "core/log/VyrDebug.h"
#include "core/nowplaying/TSongStoreJobs.h"
#include "ui/TabChain.h"
#include "ui/frames/songs/SongIcons.h"
#include "ui/frames/songs/TSongItemDelegate.h"
#include "ui/frames/songs/TSongListModel.h"
#include "ui/widgets/RadioIcons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr int kButtonSide = 48;
constexpr int kButtonStep = 56;  // from one round button to the next, upwards
constexpr int kButtonInset = 22; // from the screen's right edge to the buttons
constexpr int kButtonGap = 8;    // from the rows to the buttons beside them

QToolButton* RoundButton(QWidget* parent, const char* name, const QIcon& icon, const QString& tip) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setIcon(icon);
    b->setToolTip(tip);
    b->setAccessibleName(tip); // an icon alone tells a screen reader nothing
    b->setIconSize({kButtonSide / 2, kButtonSide / 2});
    b->setFixedSize(kButtonSide, kButtonSide);
    b->setStyleSheet(QStringLiteral("QToolButton { border-radius: %1px; background: #3A4055; }")
                         .arg(kButtonSide / 2));
    return b;
}

// The cover folder as the configuration module names it; empty without one.
std::function<QString()> CoverFolder(const TSettings& settings) {
    return [&settings] {
        const TDM* dm = settings.DM();
        return dm ? dm->ImgCoverCachePath : QString();
    };
}
} // namespace

TSongListFrame::TSongListFrame(TSongListKind kind, const TServiceSlot<TDMUser>& userDb,
                               const TSettings& settings, ISongActions& actions, QWidget* parent)
    : TFrameBase(parent), FKind(kind), FActions(actions), FModel(new TSongListModel(this)),
      FJobs(new TSongStoreJobs(
          kind, [&userDb] { return userDb.Get().get(); }, CoverFolder(settings), this)) {
    const bool history = kind == TSongListKind::History;
    setObjectName(history ? QStringLiteral("FrameRadioHistory")
                          : QStringLiteral("FrameRadioFavSongs"));
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    TitleLabel = new QLabel(history ? tr("Playlist History") : tr("Favourite Songs"), this);
    TitleLabel->setObjectName(QStringLiteral("TitleLabel"));
    TitleLabel->setAlignment(Qt::AlignCenter);
    TitleLabel->setMinimumHeight(36);
    layout->addWidget(TitleLabel);
    lb = new QListView(this);
    lb->setObjectName(history ? QStringLiteral("lbhist") : QStringLiteral("lbFav"));
    lb->setAccessibleName(TitleLabel->text());
    lb->setModel(FModel);
    lb->setItemDelegate(new TSongItemDelegate(kind, 0, lb));
    lb->setUniformItemSizes(true);
    lb->setSelectionMode(QAbstractItemView::SingleSelection);
    lb->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lb->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lb->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The round buttons stand in a column beside the rows, never on their text.
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, kButtonGap + kButtonSide + kButtonInset, 0);
    row->addWidget(lb, 1);
    layout->addLayout(row, 1);
    BuildButtons();
    OrderTabStops();
    connect(lb, &QListView::doubleClicked, this, &TSongListFrame::BtnSpotifyClick);
    connect(FJobs, &TSongStoreJobs::Loaded, this, &TSongListFrame::SongsLoaded);
    connect(FJobs, &TSongStoreJobs::Deleted, this, &TSongListFrame::SongDeleted);
    connect(FJobs, &TSongStoreJobs::Cleared, this, &TSongListFrame::ListCleared);
}

TSongListFrame::~TSongListFrame() = default;

void TSongListFrame::BuildButtons() {
    BtnYT = RoundButton(this, "BtnYT", RadioIcons::Youtube(), tr("YouTube"));
    BtnSpotify = RoundButton(this, "BtnSpotify", RadioIcons::Spotify(), tr("Spotify"));
    BtnShare = RoundButton(this, "BtnShare", RadioIcons::Share(), tr("Share"));
    BtnDiscogs = RoundButton(this, "BtnDiscogs", SongIcons::Discogs(), tr("Discogs"));
    BtnClear = RoundButton(this, "BtnClear", SongIcons::Clear(), tr("Clear the list"));
    BtnDel = RoundButton(this, "BtnDel", SongIcons::Delete(), tr("Delete"));
    BtnClose = new QToolButton(this);
    BtnClose->setObjectName(QStringLiteral("BtnClose"));
    BtnClose->setText(tr("Close"));
    BtnClose->hide(); // the window's back button leaves the screen
    connect(BtnYT, &QToolButton::clicked, this, &TSongListFrame::BtnYTClick);
    connect(BtnSpotify, &QToolButton::clicked, this, &TSongListFrame::BtnSpotifyClick);
    connect(BtnShare, &QToolButton::clicked, this, &TSongListFrame::BtnShareClick);
    connect(BtnDiscogs, &QToolButton::clicked, this, &TSongListFrame::BtnDiscogsClick);
    connect(BtnClear, &QToolButton::clicked, this, &TSongListFrame::BtnClearClick);
    connect(BtnDel, &QToolButton::clicked, this, &TSongListFrame::BtnDelClick);
    connect(BtnClose, &QToolButton::clicked, this, &TSongListFrame::BtnCloseClick);
    ShowButtons(false);
}

// The list, then its buttons from the top of their column down. The frame itself is no Tab stop:
// a frame that handed its focus on would send Tab back to the list instead of on to the bars.
void TSongListFrame::OrderTabStops() {
    QList<QWidget*> order{lb};
    const QList<QToolButton*> bottomUp = RoundButtons();
    for (auto b = bottomUp.rbegin(); b != bottomUp.rend(); ++b)
        order.append(*b);
    TabChain::Chain(order);
}

QList<QToolButton*> TSongListFrame::RoundButtons() const {
    // The order is the order on screen, from the bottom up. Placing and showing both run over this
    // list, so a new round button must be added here; BtnClose is left out and stays hidden.
    return {BtnYT, BtnSpotify, BtnShare, BtnDiscogs, BtnClear, BtnDel};
}

// YouTube at the bottom right beside the list, each further button one step above the previous.
void TSongListFrame::PlaceButtons() {
    const QRect list = lb->geometry();
    int y = list.bottom() - kButtonSide - 12;
    const int x = list.right() + 1 + kButtonGap;
    for (QToolButton* b : RoundButtons()) {
        b->move(x, y);
        b->raise();
        y -= kButtonStep;
    }
}

void TSongListFrame::ShowButtons(bool show) {
    for (QToolButton* b : RoundButtons())
        b->setVisible(show);
}

void TSongListFrame::resizeEvent(QResizeEvent* event) {
    TFrameBase::resizeEvent(event);
    PlaceButtons();
}

void TSongListFrame::showEvent(QShowEvent* event) {
    TFrameBase::showEvent(event);
    lb->setFocus(); // the rows read in the background; the keys go to the list at once
    Q_EMIT ArrangeRequested();
}

void TSongListFrame::focusInEvent(QFocusEvent* event) {
    TFrameBase::focusInEvent(event);
    lb->setFocus();
}

void TSongListFrame::hideEvent(QHideEvent* event) {
    FJobs->Drop(); // a list read for a screen no longer shown is not wanted
    TFrameBase::hideEvent(event);
}

void TSongListFrame::Init() {
    PlaceButtons();
    // Buttons left over from an earlier visit go away until SongsLoaded knows whether there are
    // songs.
    ShowButtons(false);
    Reload();
}

void TSongListFrame::Reload() {
    Log(this, FKind == TSongListKind::History ? QStringLiteral("LoadHistory")
                                              : QStringLiteral("LoadFavSongs"));
    FJobs->Load();
}

void TSongListFrame::SongsLoaded(const QList<TSongItem>& songs) {
    // The model comes first, since SelectRow checks the row against its new count. An empty list
    // hides the buttons and selects nothing. ListLoaded is sent last, so its receivers find the
    // selection already made.
    FModel->SetItems(songs);
    ShowButtons(!songs.isEmpty());
    SelectRow(songs.isEmpty() ? -1 : 0);
    lb->setFocus();
    Q_EMIT ListLoaded(int(songs.size()));
}

void TSongListFrame::SelectRow(int row) {
    // A row outside the list, such as the -1 for an empty one, leaves the selection as it is.
    if (row < 0 || row >= FModel->rowCount())
        return;
    const QModelIndex index = FModel->index(row);
    lb->setCurrentIndex(index);
    lb->scrollTo(index);
}

int TSongListFrame::SelectedRow() const {
    const QModelIndexList rows = lb->selectionModel()->selectedIndexes();
    // Single selection allows at most one row, so the first index is the whole answer; -1 means
    // none.
    return rows.isEmpty() ? -1 : rows.first().row();
}

const TSongItem* TSongListFrame::Selected() const {
    const int row = SelectedRow();
    // The pointer leads to an item the model hands out by reference. Use it at once and copy what
    // is needed later, since a reload replaces the items.
    return row < 0 ? nullptr : &FModel->Item(row);
}

void TSongListFrame::WithSelected(const std::function<void(const TSongItem&)>& action) const {
    // Without a selected song or with an empty function nothing happens, so callers can pass a
    // service function on unchecked.
    if (const TSongItem* song = Selected(); song && action)
        action(*song);
}
