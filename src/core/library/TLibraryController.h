#pragma once

#include "core/player/PlayStats.h"
#include "core/store/StoreLibrary.h"
#include "core/util/ServiceSlot.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <optional>

class QImage;
class TDMUser;
namespace StationList {
struct THeader;
struct TReadResult;
} // namespace StationList
class TStationListModel;
struct TStationItem;
namespace Store {
struct CategoryRow;
struct StationRow;
} // namespace Store

// What the library asks of the player beside it.
class ILibraryPlayback {
public:
    virtual ~ILibraryPlayback() = default;
    virtual bool IsPlaying() const = 0;
    // Takes back a start that is still connecting; false when none is.
    virtual bool CancelStart() = 0;
};

// What the library asks of the application around it.
class ILibraryHost {
public:
    virtual ~ILibraryHost() = default;
    // Another screen lies over the station list.
    virtual bool OtherFrameVisible() const = 0;
    // Changes of the order go to the account as well.
    virtual bool LoggedIn() const = 0;
    // Where station pictures are kept.
    virtual QString ImgCachePath() const = 0;
    virtual bool ShowStationThumbs() const = 0;
};

// What the station library asks of the rest of the program: data sources and answers only.
// Everything it wants done outside is a signal. Each may be empty: no database, nothing plays,
// no other screen, not logged in, no pictures.
struct TLibrarySources {
    TDMUser* User = nullptr; // outlives the library
    // Asked when User is empty: the database the start sequence opened, or none yet.
    const TServiceSlot<TDMUser>* UserDb = nullptr;
    ILibraryPlayback* Playback = nullptr; // outlives the library
    const ILibraryHost* Host = nullptr;   // outlives the library
};

// The listener's own library without its widgets: the current category, the station rows of
// the list, and every change the listener makes, stored through Store::Categories and
// Store::Stations. Rows are addressed by their row in Model(); hidden rows (moved to another
// category) count as gone until the next load.
class TLibraryController : public QObject {
    Q_OBJECT
public:
    using Category = Store::CategoryRow;
    using FirstView = Store::FirstLibraryView;

    // On the start's worker, right after User.sdb opened: the categories and the first page of
    // the first one's stations, for OfferFirstView.
    static FirstView ReadFirstView(TDMUser& db);

    explicit TLibraryController(TLibrarySources sources, QObject* parent = nullptr);

    TStationListModel* Model() const { return FModel; }
    qint64 CurCat() const { return FCurCat; }
    // Missing pictures of the rows of the last load read so far, each "UUID:address".
    const QStringList& ThumbRequests() const { return aURLs; }
    bool HasDatabase() const { return Db() != nullptr; }
    // Why the stored library cannot be shown (User.sdb unreadable); empty when it can.
    QString StorageProblem() const;
    bool IsPlaying() const;
    bool CancelStart() const;
    bool OtherFrameVisible() const;

    QList<Category> Categories(); // in the listed order
    // What the start's worker read for the first sight of the library: the next reading of the
    // categories and of the first category's stations takes it instead of asking User.sdb again
    // on the UI thread. Any other load drops it.
    void OfferFirstView(FirstView view);
    // The categories a station can move to: all but the current one, in stored order.
    QList<Category> MoveTargets() const;

    // The first page of the category's stations; the model reads further pages as the list
    // scrolls towards them.
    void LoadStations(qint64 catId);
    // Every station of the current category in the model (a change that needs the whole list).
    void LoadAllStations();
    void Clear();
    void SetThumbnail(const QString& uuid, const QImage& picture);

    int NextVisibleRow(int from, int step) const;
    int FirstVisibleRow() const { return NextVisibleRow(0, 1); }
    int VisibleCount() const;
    int RowOfStation(qint64 id) const;

    void Play(int row);
    void Stop();
    // Plays an address at once as "New Station"; the UUID it plays under is returned so the
    // station can be stored under it once it has a name.
    QString PlayAddress(const QString& address);

    // Numbers the visible rows 10, 20, 30... as they stand and tells the account when logged in.
    void StoreStationOrder();
    void StoreCategoryOrder(const QList<qint64>& ids);
    // Exchanges the row with its visible neighbour (step -1 up, +1 down) and stores the order.
    // Returns the row that now holds the station; -1 when the first row was moved up (nothing
    // changes then).
    int MoveStation(int row, int step);
    // Moves the row's station into another category and hides its row; returns the row to
    // select next (-1 when none is left), nothing when nothing moved.
    std::optional<int> MoveToCategory(int row, qint64 catId);
    // Deletes the station; returns the row to select in its place (-1 when none is left),
    // nothing when nothing was deleted.
    std::optional<int> DeleteStation(qint64 id);
    bool DeleteCategory(qint64 id);
    // Writes the category with all its stations to a station list file; the error for the
    // listener, or empty.
    QString ExportCategory(qint64 id, const QString& path, const StationList::THeader& header);
    // Stores a read station list as a new category placed first; nothing when it failed (the
    // library is then as it was).
    std::optional<qint64> ImportStationList(const StationList::TReadResult& list);
    // Stores a station the listener typed or opened in the current category, first in place.
    void AddStation(const QString& name, const QString& address, const QString& uuid);
    // A typed address without an http or https scheme is taken as https; that scheme, typed in
    // any case, comes back in lower case.
    static QString AddressWithScheme(const QString& typed);
    static QString NewUuid();

Q_SIGNALS:
    void PlayRequested(const TStationRec& station, const QString& url);
    void StopRequested();
    // The stored order changed while logged in: the account wants the new order.
    void CategoriesChanged();
    void StationsChanged(const QString& catId);
    // Missing pictures of a load, each "UUID:address"; the downloader fetches them and hands
    // each picture to SetThumbnail.
    void ThumbnailsWanted(const QStringList& requests);

private:
    TDMUser* Db() const;
    TStationItem ItemFromRow(const Store::StationRow& row);
    // Asks for the missing pictures of the rows read last.
    void AskForPictures();

    TLibrarySources F;
    TStationListModel* FModel = nullptr;
    qint64 FCurCat = 0;
    QStringList aURLs;
    QStringList FPageRequests;
    std::optional<FirstView> FOffered;
};
