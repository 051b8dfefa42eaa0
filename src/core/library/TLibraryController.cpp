/*
 * Carries the listener's library actions between the stored database, the list model and the rest
 * of the program, which it reaches through signals. LoadStations gives the model a source that
 * reads pages on demand; each row read passes through ItemFromRow, which queues a missing picture,
 * and AskForPictures then sends the queue out. Moving a station to another category or deleting it
 * is stored first and shown in the model after that succeeded. Storing an order works the other
 * way round: the ids are taken from the model, so every page has to be read before.
 */
#include "core/library/TLibraryController.h"

#include "core/library/TStationListModel.h"
#include "core/log/VyrDebug.h"
#include "core/stationlist/StationListStore.h"
#include "core/store/StoreLibrary.h"
#include "core/store/TDMUser.h"
#include "core/thumbs/StationPictureCache.h"
#include "core/util/StationNames.h"
#include "core/util/VyrText.h"

#include <QFileInfo>
#include <QImage>
#include <QUuid>
#include <algorithm>
#include <memory>
#include <utility>

namespace {

// Only the first four characters are compared, so http and https both pass, in any case.
bool IsWebAddress(const QString& text) {
    return text.left(4).startsWith(QStringLiteral("http"), Qt::CaseInsensitive);
}

} // namespace

TLibraryController::TLibraryController(TLibrarySources sources, QObject* parent)
    : QObject(parent), F(std::move(sources)), FModel(new TStationListModel(this)) {
    setObjectName(QStringLiteral("TFrameRadio"));
    // Covers the later pages only: the model does not emit RowsFetched for the first one, so
    // LoadStations calls AskForPictures itself.
    connect(FModel, &TStationListModel::RowsFetched, this, &TLibraryController::AskForPictures);
}

TLibraryController::FirstView TLibraryController::ReadFirstView(TDMUser& db) {
    // Must read a full model page: SetSource takes fewer than cPageRows rows as the end of the
    // list, so a smaller read here would hide the remaining stations.
    return Store::ReadFirstLibraryView(db, TStationListModel::cPageRows);
}

TDMUser* TLibraryController::Db() const {
    // Looked up anew on each call, so a database that the start sequence opens later is found
    // without telling the controller. A directly given one takes precedence.
    if (F.User)
        return F.User;
    return F.UserDb ? F.UserDb->Get().get() : nullptr;
}

QString TLibraryController::StorageProblem() const {
    const TDMUser* db = Db();
    // Empty also when no database is there yet; HasDatabase tells the two cases apart.
    return db ? db->OpenProblem() : QString();
}

bool TLibraryController::IsPlaying() const {
    return F.Playback && F.Playback->IsPlaying();
}

bool TLibraryController::CancelStart() const {
    return F.Playback && F.Playback->CancelStart();
}

bool TLibraryController::OtherFrameVisible() const {
    return F.Host && F.Host->OtherFrameVisible();
}

QList<Store::CategoryRow> TLibraryController::Categories() {
    // The offer is copied, not taken, because LoadStations still needs its first page of stations.
    // An offer without categories is dropped here, and the next call asks the database.
    if (FOffered) {
        QList<Store::CategoryRow> offered = FOffered->categories;
        if (offered.isEmpty())
            FOffered.reset(); // no first category to load
        return offered;
    }
    return Db() ? Store::Categories::ByListPos(*Db()) : QList<Store::CategoryRow>();
}

void TLibraryController::OfferFirstView(Store::FirstLibraryView view) {
    FOffered = std::move(view);
}

QList<Store::CategoryRow> TLibraryController::MoveTargets() const {
    QList<Store::CategoryRow> targets =
        Db() ? Store::Categories::InStoredOrder(*Db()) : QList<Store::CategoryRow>();
    targets.removeIf([this](const Store::CategoryRow& cat) { return cat.id == FCurCat; });
    return targets;
}

TStationItem TLibraryController::ItemFromRow(const Store::StationRow& row) {
    TStationItem item;
    item.Id = row.id;
    item.UUID = row.uuid;
    item.Title = VyrUtil::TidyStationName(row.name);
    item.Country = row.country.trimmed();
    item.Tags = VyrUtil::TitleCase(row.tags);
    item.URLStream = row.urlStream;
    item.URLHomepage = row.urlHomepage;
    const QString favicon = row.urlFavicon.trimmed();
    // Without a usable web address both Picture and ThumbFile stay empty, and no download is
    // queued.
    if (favicon.isEmpty() || !IsWebAddress(favicon))
        return item;
    item.Picture = favicon;
    item.ThumbFile = StationPictureFile(F.Host ? F.Host->ImgCachePath() : QString(), row.uuid);
    // Queued only when the picture has a place on disk and is not there yet. The queue is a side
    // effect of reading a row; AskForPictures empties it.
    if (!item.ThumbFile.isEmpty() && !QFileInfo::exists(item.ThumbFile))
        FPageRequests.append(row.uuid + QLatin1Char(':') + favicon);
    return item;
}

void TLibraryController::LoadStations(qint64 catId) {
    // Both lists are emptied before SetSource, which reads the first page at once and fills
    // FPageRequests through ItemFromRow. Clearing later would lose the requests of that page.
    aURLs.clear();
    FPageRequests.clear();
    FCurCat = catId;
    // Taken out whichever category is loaded, so an offer serves one load at most and cannot bring
    // back old rows later.
    std::optional<Store::FirstLibraryView> offered = std::exchange(FOffered, std::nullopt);
    const bool isOffered =
        offered && !offered->categories.isEmpty() && offered->categories.first().id == catId;
    // Held by a shared pointer because the source is a std::function: the lambda has to be
    // copyable, and its captures are const inside it, yet the rows are to be moved out.
    auto firstPage = std::make_shared<QList<Store::StationRow>>(
        isOffered ? std::move(offered->firstStations) : QList<Store::StationRow>());
    // The start's worker read the first page already; the rest comes from User.sdb as the
    // listener scrolls towards it.
    FModel->SetSource([this, catId, firstPage, isOffered](int offset, int count) {
        const QList<Store::StationRow> rows =
            isOffered && offset == 0 ? std::exchange(*firstPage, {})
            : Db() ? Store::Stations::ByCategory(*Db(), catId, Store::Stations::Which::ActiveOnly,
                                                 offset, count)
                   : QList<Store::StationRow>();
        QVector<TStationItem> items;
        items.reserve(rows.size());
        for (const Store::StationRow& row : rows)
            items.append(ItemFromRow(row));
        return items;
    });
    AskForPictures();
}

void TLibraryController::AskForPictures() {
    // The queue is emptied before the signal goes out, so each request is sent once. aURLs keeps
    // the requests even when pictures are switched off.
    const QStringList requests = std::exchange(FPageRequests, {});
    aURLs += requests;
    if (F.Host && F.Host->ShowStationThumbs() && !requests.isEmpty())
        Q_EMIT ThumbnailsWanted(requests);
}

void TLibraryController::LoadAllStations() {
    FModel->FetchAll();
}

void TLibraryController::Clear() {
    FModel->Clear();
}

void TLibraryController::SetThumbnail(const QString& uuid, const QImage& picture) {
    if (!picture.isNull())
        FModel->SetThumb(uuid, picture);
}

int TLibraryController::NextVisibleRow(int from, int step) const {
    // The starting row itself is tested first, and a start outside the list gives -1. With row 1
    // hidden, from 1 and step 1 lead to row 2. The step must not be 0, or a hidden row would be
    // tested forever.
    for (int i = from; i >= 0 && i < FModel->rowCount(); i += step)
        if (!FModel->Item(i).Hidden)
            return i;
    return -1;
}

int TLibraryController::VisibleCount() const {
    // Counts the rows read so far; stations on pages still to come are not included.
    return int(std::count_if(FModel->Rows().begin(), FModel->Rows().end(),
                             [](const TStationItem& s) { return !s.Hidden; }));
}

int TLibraryController::RowOfStation(qint64 id) const {
    // Searches only the rows already read, so -1 does not mean that the station is missing from
    // the category.
    for (int i = 0; i < FModel->rowCount(); ++i)
        if (FModel->Item(i).Id == id)
            return i;
    return -1;
}

void TLibraryController::Play(int row) {
    if (row < 0 || row >= FModel->rowCount())
        return;
    const TStationItem& s = FModel->Item(row);
    TStationRec station;
    station.Name = s.Title;
    station.UUID = s.UUID;
    station.HP = s.URLHomepage;
    station.Tags = s.Tags;
    station.Picture = s.Picture;
    Q_EMIT PlayRequested(station, s.URLStream);
}

void TLibraryController::Stop() {
    Q_EMIT StopRequested();
}

QString TLibraryController::PlayAddress(const QString& address) {
    if (IsPlaying())
        Stop();
    const QString uuid = NewUuid();
    TStationRec station;
    station.Name = tr("New Station");
    station.UUID = uuid;
    Q_EMIT PlayRequested(station, address);
    return uuid;
}

void TLibraryController::StoreStationOrder() {
    // Rows moved to another category stay hidden until the next load; numbering them here
    // would take away their first place in the new category. Rows not read yet are numbered
    // too, after the ones on screen.
    LoadAllStations();
    QList<qint64> ids;
    for (const TStationItem& s : FModel->Rows())
        if (!s.Hidden)
            ids.append(s.Id);
    if (Db())
        Store::Stations::UpdatePositions(*Db(), ids);
    if (F.Host && F.Host->LoggedIn())
        Q_EMIT StationsChanged(QString::number(FCurCat));
}

void TLibraryController::StoreCategoryOrder(const QList<qint64>& ids) {
    if (Db())
        Store::Categories::UpdatePositions(*Db(), ids);
    if (F.Host && F.Host->LoggedIn())
        Q_EMIT CategoriesChanged();
}

int TLibraryController::MoveStation(int row, int step) {
    if (row < 0 || row >= FModel->rowCount())
        return -1;
    LoadAllStations(); // the last row read may have neighbours still in User.sdb
    int at = row;
    // The search starts one row further on and passes over hidden rows: with row 5 hidden, moving
    // row 4 down exchanges it with row 6.
    const int other = NextVisibleRow(row + step, step);
    if (other >= 0) {
        Log(this, QStringLiteral("Exchange ") + FModel->Item(row).Title + QStringLiteral(" with ") +
                      FModel->Item(other).Title);
        FModel->Exchange(row, other);
        at = other;
    } else if (step < 0) {
        return -1; // the first row stays and nothing is stored
    }
    // The last row moved down arrives here too: nothing was exchanged, the order is stored as it
    // stands and the same row is returned.
    StoreStationOrder();
    return at;
}

std::optional<int> TLibraryController::MoveToCategory(int row, qint64 catId) {
    if (row < 0 || row >= FModel->rowCount() || !Db())
        return std::nullopt;
    const TStationItem& s = FModel->Item(row);
    Log(this, QStringLiteral("moving ") + s.Title + QStringLiteral(" to %1").arg(catId));
    // Stored before the row is hidden, so a failed move leaves the list as it was.
    if (!Store::Stations::MoveToCategory(*Db(), s.Id, catId))
        return std::nullopt;
    // Hidden instead of removed, so the other rows keep their numbers. The model also counts it,
    // which corrects the offset of the next page.
    FModel->SetHidden(row, true);
    // The row below is preferred, then the one above: of rows 0 to 2, moving row 2 away selects
    // row 1.
    const int next = NextVisibleRow(row + 1, 1);
    return next >= 0 ? next : NextVisibleRow(row - 1, -1);
}

std::optional<int> TLibraryController::DeleteStation(qint64 id) {
    if (!Db() || !Store::Stations::Delete(*Db(), id))
        return std::nullopt;
    const int at = RowOfStation(id);
    // The station is deleted, but its row was not read yet, so the model has nothing to remove.
    if (at < 0)
        return -1;
    FModel->RemoveAt(at);
    // The following row has moved up into this number: of rows 0 to 4, deleting 2 starts the
    // search at the former row 3, now 2. Deleting 4 leaves no row there, so the search goes
    // upwards from 3.
    return at < FModel->rowCount() ? NextVisibleRow(at, 1) : NextVisibleRow(at - 1, -1);
}

bool TLibraryController::DeleteCategory(qint64 id) {
    return Db() && Store::Categories::DeleteWithStations(*Db(), id);
}

void TLibraryController::AddStation(const QString& name, const QString& address,
                                    const QString& uuid) {
    if (!Db())
        return;
    LoadAllStations(); // before the new row shifts the pages still to read
    // The new station does not enter the model here, so its id is not among those
    // StoreStationOrder passes on; its row appears with a later load.
    Db()->SaveCustomStation(name, address, uuid, FCurCat);
    StoreStationOrder();
}

QString TLibraryController::ExportCategory(qint64 id, const QString& path,
                                           const StationList::THeader& header) {
    if (!Db())
        return tr("The library is not open yet.");
    const std::optional<QByteArray> doc = StationList::ExportCategory(*Db(), id, header);
    if (!doc)
        return {}; // no such category: nothing to write, as before
    return StationList::SaveFile(path, *doc);
}

std::optional<qint64> TLibraryController::ImportStationList(const StationList::TReadResult& list) {
    if (!Db())
        return std::nullopt;
    return StationList::Import(*Db(), list);
}

QString TLibraryController::AddressWithScheme(const QString& typed) {
    // Trimmed first, so that blanks before a pasted address do not hide its scheme. Empty input
    // comes back empty instead of as a bare scheme.
    QString url = typed.trimmed();
    if (url.isEmpty())
        return url;
    // Schemes are case-insensitive; the stored address carries the lower-case one, which
    // export and import look for. A host that merely begins with "http" still needs one.
    for (const QLatin1String scheme : {QLatin1String("http://"), QLatin1String("https://")})
        if (url.startsWith(scheme, Qt::CaseInsensitive))
            return url.replace(0, scheme.size(), scheme);
    return QStringLiteral("https://") + url;
}

QString TLibraryController::NewUuid() {
    // Gives 36 characters: upper-case hexadecimal digits and hyphens.
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}
