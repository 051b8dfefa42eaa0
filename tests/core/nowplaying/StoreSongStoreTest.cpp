/*
 * Runs the now-playing logic against a real user database in a temporary directory, sending one
 * title twice and marking it as a favourite each time. The rows are then read back through the
 * store's own queries, and both the history and the favourites must hold a single entry.
 */
#include "core/nowplaying/StoreSongStore.h"

#include "core/nowplaying/NowPlaying.h"
#include "core/store/StoreSongs.h"
#include "core/store/TDMUser.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace nowplaying;

// The real database: titles keep their display form, a favourite is stored once, and a quote
// in a title is data, not SQL.
TEST(StoreSongStore, HistoryAndFavouritesInUserDatabase) {
    QTemporaryDir dir;
    TDMUserOptions options;
    options.localFilesPath = dir.path();
    TDMUser user(options);
    user.DataModuleCreate();
    ASSERT_TRUE(user.Connected());
    StoreSongStore store(user);
    TDiscogsRec rec;
    rec.Year = "1977";
    // The lookup is replaced by one that is already finished, so the year "1977" in the history
    // can only come from this record.
    NowPlaying np(
        store, [rec](const QString&) { return QtFuture::makeReadyFuture(rec); }, nullptr);
    np.SetStation("Rock & Co", "uuid-7");

    for (const QByteArray title : {"Tom & Jerry - Don't Stop", "Tom & Jerry - Don't Stop"}) {
        np.BroadcastMetaProc(title);
        // Background work must be done before the click and before the rows are read.
        np.WaitForWorkers();
        np.BtnFavClick("Rock", QImage());
        np.WaitForWorkers();
    }
    const auto history = Store::History::Recent(user);
    ASSERT_EQ(history.size(), 1);
    EXPECT_EQ(history[0].songTitle, "Tom && Jerry - Don't Stop");
    EXPECT_EQ(history[0].songYear, "1977");
    EXPECT_EQ(history[0].stationName, "Rock & Co");
    const auto favs = Store::Favourites::NewestFirst(user);
    ASSERT_EQ(favs.size(), 1);
    EXPECT_EQ(favs[0].songTitle, "Tom && Jerry - Don't Stop");
    EXPECT_EQ(favs[0].categoryName, "Rock");
    EXPECT_EQ(np.FavBadge(), 1);
}
