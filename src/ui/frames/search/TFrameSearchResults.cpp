// The result list: the rows of its model, the page asked for by scrolling, play and keys.
#include "ui/frames/search/TFrameSearchResults.h"

#include "core/config/DM.h"
#include "core/config/Settings.h"
#include "core/log/VyrDebug.h"
#include "core/session/TRadioSession.h"
#include "ui/Desktop.h"
#include "ui/frames/radio/library/TStationDelegate.h"
#include "ui/frames/search/TSearchResultsModel.h"

#include <QHideEvent>
#include <QLabel>
#include <QListView>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

TFrameSearchResults::TFrameSearchResults(const TSettings& settings,
                                         const TServiceSlot<TDirectoryService>& directory,
                                         const TServiceSlot<TDMUser>& userDb,
                                         TRadioSession& session, IDesktop& desktop, QWidget* parent)
    : TSearchResultsFrame(parent), FAppSettings(settings), FDirectory(directory), FUserDb(userDb),
      FSession(session), FDesktop(desktop) {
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
    BtnAdd->setText(tr("Add to Category"));
    BtnAdd->setEnabled(false);
    top->addWidget(TitleLabel, 1);
    top->addWidget(BtnAdd);
    layout->addLayout(top);
    LabelNoFound = new QLabel(tr(NoFoundText), this);
    LabelNoFound->setObjectName(QStringLiteral("LabelNoFound"));
    LabelNoFound->setAlignment(Qt::AlignCenter);
    LabelNoFound->hide();
    layout->addWidget(LabelNoFound);
    lbs = new QListView(this);
    lbs->setObjectName(QStringLiteral("lbs"));
    lbs->setAccessibleName(tr("Search results"));
    FModel = new TSearchResultsModel(this);
    lbs->setModel(FModel);
    lbs->setItemDelegate(new TStationDelegate(lbs));
    // Every row of the delegate has the same height, so the view measures one row instead of all
    // of them.
    lbs->setUniformItemSizes(true);
    // Rows take the list's width and cut long names; they never scroll sideways.
    lbs->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lbs->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lbs->setSelectionMode(QAbstractItemView::SingleSelection);
    layout->addWidget(lbs, 1);
    // The selection model exists only once setModel has run, and a later setModel would replace it
    // and leave this connection behind.
    connect(lbs->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { UpdateAddButton(); });
    connect(lbs, &QListView::doubleClicked, this, [this](const QModelIndex& index) {
        LogPair(this, QStringLiteral("lbsDblClick"), QString::number(index.row()));
        // A double click plays without the home page, whereas PlaySelected passes it on.
        PlayRow(index.row(), false);
    });
    connect(lbs->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { CheckScroll(); });
    connect(BtnAdd, &QToolButton::clicked, this, &TFrameSearchResults::ShowCategoryPanel);
    // Hidden rows stay in the model and keep their numbers, so row numbers in the view and the
    // model still agree.
    connect(FModel, &TSearchResultsModel::RowsHidden, this, [this](const QList<int>& rows) {
        for (int row : rows)
            lbs->setRowHidden(row, true);
    });
    connect(FModel, &TSearchResultsModel::rowsInserted, this, [this] { UpdateAddButton(); });
    connect(FModel, &TSearchResultsModel::LoadFinished, this, &TFrameSearchResults::OnLoadFinished);
    connect(FModel, &TSearchResultsModel::ThumbnailsWanted, this,
            &TFrameSearchResults::ThumbnailsWanted);
}

void TFrameSearchResults::Init() {
    StopSearch();
    ResetList();
}

void TFrameSearchResults::ResetList() {
    FModel->Clear();
    PanelCat->hide();
    LabelNoFound->hide();
    UpdateAddButton();
}

// Starts from an empty list and reads the settings afresh, so a change of country or ban list
// takes effect with the next search. A search still running is ended first.
void TFrameSearchResults::StartSearch(const TSearchRequest& request) {
    StopSearch();
    ResetList();
    FMode = request.Mode;
    FSettings = ReadSettings();
    TSearchRequest run = request;
    run.CountryFirst = FSettings.CountryFirst;
    // These two modes take the country from the user's settings; the others keep what the caller
    // put in the request.
    if (run.Mode == TSearchMode::Combi || run.Mode == TSearchMode::Tag)
        run.Country = FSettings.CountryCode;
    TitleLabel->setText(FTitle);
    TDirectoryService* service = FDirectory.Get().get();
    if (!service) {
        // With no service to ask, the search ends at once as a failed one, and the empty list
        // shows NoAnswerText.
        OnLoadFinished(true);
        return;
    }
    // Set before Start, so that a load finishing during that call can still switch the indicator
    // off.
    SetBusy(true);
    FModel->Start(service, run, TBanList(FSettings.BanList),
                  {FSettings.ImgCachePath, FSettings.ImgSearchCachePath});
}

TResultSettings TFrameSearchResults::ReadSettings() const {
    TResultSettings s = FAppSettings.Read([](const TAppCfg& a, const TUserCfg& u) {
        TResultSettings read;
        read.CountryCode = u.CountryCode;
        read.CountryFirst = u.CountryFirst;
        read.BanList = a.BannList();
        return read;
    });
    // Without a DM both cache paths stay empty.
    if (const TDM* dm = FAppSettings.DM()) {
        s.ImgCachePath = dm->ImgCachePath;
        s.ImgSearchCachePath = dm->ImgSearchCachePath;
    }
    return s;
}

void TFrameSearchResults::StopSearch() {
    FModel->Clear();
    SetBusy(false);
}

void TFrameSearchResults::SetBusy(bool busy) {
    // Init, StopSearch and OnLoadFinished may report a state already shown; BusyChanged goes out
    // only when it differs.
    if (busy == FBusyShown)
        return;
    FBusyShown = busy;
    Q_EMIT BusyChanged(busy);
}

bool TFrameSearchResults::Loading() const {
    return FModel->Loading();
}

// A spontaneous hide comes from the window system, for example when the window is minimised, and
// leaves the search and its rows alone.
void TFrameSearchResults::hideEvent(QHideEvent* event) {
    // Leaving the screen ends its search: a page arriving later finds no list waiting for it,
    // and the rows and their pictures are let go. When the whole window goes, the window's
    // indicator is no longer asked.
    if (!event->spontaneous()) {
        FModel->Clear();
        if (window()->isVisible())
            SetBusy(false);
    }
    TSearchResultsFrame::hideEvent(event);
}

void TFrameSearchResults::OnLoadFinished(bool failed) {
    SetBusy(false);
    UpdateAddButton();
    // If a further page fails, the rows already loaded stay and no message appears.
    if (FModel->rowCount() > 0)
        return;
    // Every kind of search says so when it found nothing: an empty list alone looks broken.
    LabelNoFound->setText(tr(failed ? NoAnswerText : NoFoundText));
    LabelNoFound->show();
}

// The next page once the row 15 from the end has come into view or been scrolled past: a jump
// to the end loads as well.
void TFrameSearchResults::CheckScroll() {
    if (!FModel->canFetchMore({}))
        return;
    // With 100 rows and the distance of 15 this is row 85.
    const int trigger = FModel->rowCount() - TSearchResultsModel::cTriggerDistance;
    const QRect rect = lbs->visualRect(FModel->index(trigger));
    // Only a row still below the visible part stops the load. One scrolled past has a negative top
    // and therefore passes the test, which covers the jump to the end.
    if (!rect.isValid() || rect.top() > lbs->viewport()->rect().bottom())
        return;
    FModel->fetchMore({});
}

int TFrameSearchResults::SelectedRow() const {
    const QModelIndex current = lbs->currentIndex();
    // The view can have a current row that is not selected; that counts as no selection and gives
    // -1.
    return current.isValid() && lbs->selectionModel()->isSelected(current) ? current.row() : -1;
}

void TFrameSearchResults::SelectRow(int row) {
    // Out-of-range rows are ignored, which lets the arrow keys pass row - 1 or row + 1 unchecked.
    // At row 0, Up asks for -1 and the selection stays.
    if (row < 0 || row >= FModel->rowCount())
        return;
    lbs->setCurrentIndex(FModel->index(row));
    lbs->scrollTo(FModel->index(row));
}

void TFrameSearchResults::UpdateAddButton() {
    BtnAdd->setEnabled(SelectedRow() >= 0);
}

void TFrameSearchResults::PlayRow(int row, bool withHomepage) {
    // With nothing selected the first row is selected and played; an empty list falls through to
    // the check below.
    if (row < 0 && FModel->rowCount() > 0) {
        row = 0;
        SelectRow(0);
    }
    if (row < 0 || row >= FModel->rowCount())
        return;
    const TResultRow& item = FModel->Item(row);
    TStationRec station;
    station.Name = item.Title;
    station.UUID = item.UUID();
    station.Tags = item.Tags;
    station.Picture = item.Favicon();
    // The station label opens HP and a shared song names it: the home page alone, never
    // joined to the picture address.
    if (withHomepage)
        station.HP = item.Homepage();
    FSession.Play(station, item.URLStream());
    Q_EMIT StationStarted();
}

void TFrameSearchResults::PlaySelected() {
    LogPair(this, QStringLiteral("StartRadio"), QStringLiteral("Item = %1").arg(SelectedRow()));
    PlayRow(SelectedRow(), true);
}

// Returns true when the key has been dealt with here and false when it is left to others.
bool TFrameSearchResults::FrameKeyDown(int qtKey, Qt::KeyboardModifiers) {
    LogPair(this, QStringLiteral("KeyDown"), QString::number(qtKey));
    switch (qtKey) {
    case Qt::Key_Escape:
        // The first Escape closes an open inner panel; only without one does it leave the screen.
        if (CloseInnerPanel())
            return true;
        Q_EMIT BackRequested();
        return true;
    case Qt::Key_MediaPlay:
    case Qt::Key_MediaTogglePlayPause:
        // Both media keys act as a toggle: they stop whatever the session is playing, even a
        // station not in this list, and otherwise start the selected row.
        if (FSession.IsPlaying())
            FSession.Stop();
        else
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
        // With no selection SelectedRow is -1, so Down selects row 0.
        SelectRow(SelectedRow() + 1);
        return true;
    default:
        return false;
    }
}

void TFrameSearchResults::SetThumbnail(const QString& uuid, const QImage& picture) {
    FModel->SetThumbnail(uuid, picture);
}
