// The result list: pages from the loader, the ban and duplicate rules, play and keys.
#include "ui/frames/search/TFrameSearchResults.h"

#include "core/directory/DirectoryService.h"
#include "core/log/VyrDebug.h"
#include "core/util/StationNames.h"
#include "core/util/VyrText.h"
#include "ui/frames/radio/library/LibraryArt.h"
#include "ui/frames/radio/library/TStationDelegate.h"
#include "ui/frames/radio/library/TStationListModel.h"

#include <QHideEvent>
#include <QLabel>
#include <QListView>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr int kTriggerDistance = 15; // the item this far from the end loads the next page
} // namespace

TFrameSearchResults::TFrameSearchResults(TSearchResultsServices services, QWidget* parent)
    : TSearchResultsFrame(parent), FServices(std::move(services)) {
    setObjectName(QStringLiteral("FrameSearchResults"));
    setAutoFillBackground(true);
    BuildList();
    BuildCategoryPanel();
}

void TFrameSearchResults::BuildList() {
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    TitleLabel = new QLabel(FTitle, this);
    TitleLabel->setObjectName(QStringLiteral("TitleLabel"));
    BtnAdd = new QToolButton(this);
    BtnAdd->setObjectName(QStringLiteral("BtnAdd"));
    BtnAdd->setText(QStringLiteral("Add to Category"));
    BtnAdd->setEnabled(false);
    top->addWidget(TitleLabel, 1);
    top->addWidget(BtnAdd);
    layout->addLayout(top);
    LabelNoFound = new QLabel(NoFoundText, this);
    LabelNoFound->setObjectName(QStringLiteral("LabelNoFound"));
    LabelNoFound->setAlignment(Qt::AlignCenter);
    LabelNoFound->hide();
    layout->addWidget(LabelNoFound);
    lbs = new QListView(this);
    lbs->setObjectName(QStringLiteral("lbs"));
    lbs->setAccessibleName(tr("Search results"));
    FModel = new TStationListModel(this);
    lbs->setModel(FModel);
    lbs->setItemDelegate(new TStationDelegate(lbs));
    lbs->setUniformItemSizes(true);
    // Rows take the list's width and cut long names; they never scroll sideways.
    lbs->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lbs->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lbs->setSelectionMode(QAbstractItemView::SingleSelection);
    layout->addWidget(lbs, 1);
    connect(lbs->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { UpdateAddButton(); });
    connect(lbs, &QListView::doubleClicked, this, [this](const QModelIndex& index) {
        LogPair(this, QStringLiteral("lbsDblClick"), QString::number(index.row()));
        PlayRow(index.row(), false);
    });
    connect(lbs->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { CheckScroll(); });
    connect(BtnAdd, &QToolButton::clicked, this, &TFrameSearchResults::ShowCategoryPanel);
}

TSearchLoader* TFrameSearchResults::Loader() {
    TDirectoryService* service = FServices.Directory ? FServices.Directory() : nullptr;
    if (FLoader && FLoader->parent() == service)
        return FLoader;
    delete FLoader.data();
    if (!service)
        return nullptr;
    TSearchLoader::THooks hooks;
    hooks.Fill = [this](const TRowTable& page, int expected) {
        return FillResults(page, expected);
    };
    hooks.ListCount = [this] { return FModel->rowCount(); };
    FLoader = new TSearchLoader(*service, std::move(hooks), service);
    connect(FLoader, &TSearchLoader::LoadFinished, this, &TFrameSearchResults::OnLoadFinished);
    return FLoader;
}

void TFrameSearchResults::Init() {
    StopSearch();
    ResetList();
}

void TFrameSearchResults::ResetList() {
    FModel->Clear();
    FIndex.Clear();
    FLastTriggerItem = -1;
    PanelCat->hide();
    LabelNoFound->hide();
    UpdateAddButton();
}

void TFrameSearchResults::StartSearch(const TSearchRequest& request) {
    StopSearch();
    ResetList();
    FMode = request.Mode;
    FSettings = FServices.Settings ? FServices.Settings() : TResultSettings();
    FBans = TBanList(FSettings.BanList);
    TSearchRequest run = request;
    run.CountryFirst = FSettings.CountryFirst;
    if (run.Mode == TSearchMode::Combi || run.Mode == TSearchMode::Tag)
        run.Country = FSettings.CountryCode;
    TitleLabel->setText(FTitle);
    TSearchLoader* loader = Loader();
    if (!loader) {
        OnLoadFinished(true);
        return;
    }
    SetBusy(true);
    FRowsBeforeRun = 0;
    loader->Start(run);
}

void TFrameSearchResults::StopSearch() {
    if (FLoader)
        FLoader->Cancel();
    SetBusy(false);
}

void TFrameSearchResults::SetBusy(bool busy) {
    if (busy == FBusyShown)
        return;
    FBusyShown = busy;
    if (FServices.SetBusy)
        FServices.SetBusy(busy);
}

bool TFrameSearchResults::Loading() const {
    return FLoader && FLoader->Loading();
}

void TFrameSearchResults::hideEvent(QHideEvent* event) {
    // Leaving the screen ends its load: a page arriving later finds no list waiting for it.
    // When the whole window goes, the window's indicator is no longer asked.
    if (FLoader)
        FLoader->Cancel();
    if (!event->spontaneous() && window()->isVisible())
        SetBusy(false);
    TSearchResultsFrame::hideEvent(event);
}

void TFrameSearchResults::OnLoadFinished(bool failed) {
    const int count = FModel->rowCount();
    // A page that only repeated listed stations moves nothing into view, so no scroll would
    // ask for the next one: it is asked for at once.
    if (!failed && count > 0 && count == FRowsBeforeRun && FLoader->LoadMore())
        return;
    FRowsBeforeRun = count;
    SetBusy(false);
    if (count > 0)
        return;
    // Every kind of search says so when it found nothing: an empty list alone looks broken.
    LabelNoFound->setText(failed ? NoAnswerText : NoFoundText);
    LabelNoFound->show();
}

TResultEntry TFrameSearchResults::EntryOf(const TDirRow& row) const {
    TResultEntry e;
    e.Title = VyrUtil::DoFixStationName(row.Text(QStringLiteral("NAME")));
    e.UUID = row.Text(QStringLiteral("STATIONUUID"));
    e.Country = VyrUtil::DoDoubleAmp(row.Text(QStringLiteral("COUNTRY")));
    e.Tags = VyrUtil::TitleCase(VyrUtil::DoDoubleAmp(row.Text(QStringLiteral("TAGS"))));
    e.URL = row.Text(QStringLiteral("URL"));
    e.Favicon = row.Text(QStringLiteral("FAVICON"));
    e.Homepage = row.Text(QStringLiteral("HOMEPAGE"));
    return e;
}

int TFrameSearchResults::FillResults(const TRowTable& page, int expected) {
    LogPair(this, QStringLiteral("FillResults"),
            QStringLiteral("with max. %1 more records").arg(expected));
    TitleLabel->setText(FTitle);
    LabelNoFound->hide();
    if (page.IsEmpty()) {
        Log(this, QStringLiteral("no more results"));
        return 0;
    }
    const int listed = FModel->rowCount();
    QVector<TStationItem> items;
    QList<int> hide;
    QStringList pictures;
    for (int i = 0; i < page.RowCount(); ++i) {
        const TResultEntry e = EntryOf(page.Row(i));
        const auto decision =
            FBans.Bans(e.Title, e.UUID) ? TResultIndex::TDecision{false, -1} : FIndex.Check(e);
        if (!decision.Valid) {
            LogValue(this, QStringLiteral("ignoring duplicate "), page.Text(i, "NAME"));
            continue;
        }
        if (decision.Hide >= 0)
            hide.append(decision.Hide);
        FIndex.Add(e);
        TStationItem item;
        item.UUID = e.UUID;
        item.Title = VyrUtil::UndoDoubleAmp(e.Title);
        item.Country = page.Text(i, QStringLiteral("COUNTRY")).trimmed();
        item.Tags = VyrUtil::TitleCase(page.Text(i, QStringLiteral("TAGS")));
        item.URLStream = e.URL;
        item.URLHomepage = e.Homepage;
        if (!e.Favicon.trimmed().isEmpty())
            pictures << e.UUID + QLatin1Char(':') + e.Favicon.trimmed();
        items.append(item);
    }
    FModel->AppendRows(items);
    if (!pictures.isEmpty())
        Q_EMIT ThumbnailsWanted(pictures);
    for (int row : hide) {
        FModel->SetHidden(row, true);
        lbs->setRowHidden(row, true);
    }
    const int added = int(items.size());
    QStringList titles;
    for (const TStationItem& item : items)
        titles << item.Title;
    LogValue(this, QStringLiteral("Listed: "), titles.join(QStringLiteral(" | ")));
    LogPair(this, QString::number(added),
            QStringLiteral(" added, list now = %1 of %2 listed before")
                .arg(FModel->rowCount())
                .arg(listed));
    UpdateAddButton();
    return added;
}

void TFrameSearchResults::CheckScroll() {
    const int count = FModel->rowCount();
    if (!FLoader || FLoader->Loading() || count < kTriggerDistance)
        return;
    const int trigger = count - kTriggerDistance;
    if (trigger == FLastTriggerItem || !FLoader->HasMore())
        return;
    // Come into view or already scrolled past: a jump to the end loads as well.
    const QRect rect = lbs->visualRect(FModel->index(trigger));
    if (!rect.isValid() || rect.top() > lbs->viewport()->rect().bottom())
        return;
    FLastTriggerItem = trigger;
    FRowsBeforeRun = count;
    FLoader->LoadMore();
}

int TFrameSearchResults::SelectedRow() const {
    const QModelIndex current = lbs->currentIndex();
    return current.isValid() && lbs->selectionModel()->isSelected(current) ? current.row() : -1;
}

void TFrameSearchResults::SelectRow(int row) {
    if (row < 0 || row >= FModel->rowCount())
        return;
    lbs->setCurrentIndex(FModel->index(row));
    lbs->scrollTo(FModel->index(row));
}

void TFrameSearchResults::UpdateAddButton() {
    BtnAdd->setEnabled(SelectedRow() >= 0);
}

void TFrameSearchResults::PlayRow(int row, bool withHomepage) {
    if (row < 0 && FModel->rowCount() > 0) {
        row = 0;
        SelectRow(0);
    }
    if (row < 0 || row >= FModel->rowCount() || !FServices.Play)
        return;
    const TStationItem& item = FModel->Item(row);
    TResultPick pick{item.Title, item.URLStream, item.UUID, {}, item.Tags};
    if (withHomepage && row < FIndex.Size())
        pick.Homepage = FIndex.At(row).Homepage + QLatin1Char('|') + FIndex.At(row).Favicon;
    FServices.Play(pick);
}

void TFrameSearchResults::PlaySelected() {
    LogPair(this, QStringLiteral("StartRadio"), QStringLiteral("Item = %1").arg(SelectedRow()));
    PlayRow(SelectedRow(), true);
}

bool TFrameSearchResults::FrameKeyDown(int qtKey, Qt::KeyboardModifiers) {
    LogPair(this, QStringLiteral("KeyDown"), QString::number(qtKey));
    switch (qtKey) {
    case Qt::Key_Escape:
        if (CloseInnerPanel())
            return true;
        if (FServices.Back)
            FServices.Back();
        return true;
    case Qt::Key_MediaPlay:
    case Qt::Key_MediaTogglePlayPause:
        if (FServices.IsPlaying && FServices.IsPlaying()) {
            if (FServices.Stop)
                FServices.Stop();
        } else
            PlaySelected();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The list's own key; a focused edit or button keeps Return for itself.
        if (!lbs->hasFocus())
            return false;
        PlaySelected();
        return true;
    case Qt::Key_Up:
        SelectRow(SelectedRow() - 1);
        return true;
    case Qt::Key_Down:
        SelectRow(SelectedRow() + 1);
        return true;
    default:
        return false;
    }
}

void TFrameSearchResults::SetThumbnail(const QString& uuid, const QImage& picture) {
    if (!picture.isNull())
        FModel->SetThumb(uuid, LibraryArt::ThumbFrom(picture));
}
