// A User.sdb with no room left, in the application as BuildApplication assembles it: the songs
// heard meanwhile cannot be kept, the listener is told once, playing goes on and nothing stored
// before is lost.
#include "AppFixture.h"
#include "FakeStreamHost.h"
#include "FullDisk.h"
#include "core/config/DM.h"
#include "core/config/Settings.h"
#include "core/session/TRadioSession.h"
#include "core/store/StoreSongs.h"
#include "core/store/TDMUser.h"
#include "ui/ModuleAdapters.h"
#include "ui/frames/radio/TFrameRadio.h"
#include "ui/widgets/TBadgeButton.h"
#include "ui/widgets/TDisplayLabel.h"

#include <QTest>
#include <QToolButton>
#include <memory>

namespace {

using fakes::FakeStreamHost;

const QStringList kEarlierSongs = {"Earlier Artist - First", "Earlier Artist - Second",
                                   "Earlier Artist - Third"};

// Four songs, one a second of audio, then the last one stays.
FakeStreamHost::Route FourSongStation() {
    FakeStreamHost::Route route;
    std::vector<QByteArray> titles;
    for (int n = 1; n <= 4; ++n)
        titles.push_back("StreamTitle='Full Artist - Song " + QByteArray::number(n) + "';");
    route.body = fakes::InterleaveIcy(fakes::TestToneMp3(), 16000, titles);
    route.headers.emplace_back("icy-metaint", "16000");
    route.bytesPerSecond = 32000;
    return route;
}

class AppDiskFull : public AppFixture {
protected:
    // The library with two favourites and three songs heard earlier, then a file with no room
    // left for another row of either table.
    void StoreLibraryThenFillTheDisk() {
        WriteUpdateConfig({"DiscogsURL=http://127.0.0.1:9"}); // the lookup fails at once
        StoreLibrary("Jazz", Server.Url("/live"), 2);
        QString file;
        {
            TDM dm(Options);
            TSettings settings(&dm);
            auto db = CreateUserDatabase(settings);
            ASSERT_TRUE(db);
            for (const QString& title : kEarlierSongs)
                ASSERT_TRUE(
                    Store::History::Append(*db, title, "1999", cStationUuid, "Loopback FM"));
            file = db->DBFilename();
        }
        Full = std::make_unique<TFullDisk>();
        TFullDisk::FillUp(file, "INSERT INTO RADIO_HISTORY (DATEPLAY, SONGTITLE) VALUES "
                                "(strftime('%Y-%m-%d %H:%M:%f', 'now', 'localtime'), '')");
        TFullDisk::FillUp(file, "INSERT INTO FAV_SONGS (DATEPLAY, SONGTITLE) VALUES "
                                "(strftime('%Y-%m-%d %H:%M:%f', 'now', 'localtime'), '')");
    }

    qint64 Rows(const char* table) const {
        const auto n = Db()->ReadValue("count", QString("SELECT count(*) FROM ") + table);
        return n ? n->toLongLong() : -1;
    }
    qint64 HistoryRowsTitled(const QString& title) const {
        const auto n = Db()->ReadValue(
            "count", "SELECT count(*) FROM RADIO_HISTORY WHERE SONGTITLE = ?", {title});
        return n ? n->toLongLong() : -1;
    }

    FakeStreamHost Server;
    std::unique_ptr<TFullDisk> Full;
};

TEST_F(AppDiskFull, SongsThatCannotBeKeptAreToldOnceAndPlayingGoesOn) {
    Server.Add("/live", FourSongStation());
    StoreLibraryThenFillTheDisk();
    Start();
    const qint64 historyBefore = Rows("RADIO_HISTORY");
    const qint64 favouritesBefore = Rows("FAV_SONGS");
    PlayFirstStation("Full Artist - Song 1");
    auto* song = Find<TDisplayLabel>("LabelSong");
    auto* historyBadge = Find<TBadgeButton>("BtnHistory");
    ASSERT_TRUE(song && historyBadge);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return song->DisplayText() == "Full Artist - Song 4" &&
                   historyBadge->BadgeText() == "4";
        },
        20000))
        << song->DisplayText().toStdString() << " / " << historyBadge->BadgeText().toStdString();
    QTest::qWait(300); // a second message would be on its way by now

    EXPECT_EQ(Messages, QStringList{"The song history could not be saved: the disk is full."});
    EXPECT_EQ(App->Session().State(), IStreamPlayer::EState::Playing);
    EXPECT_EQ(Rows("RADIO_HISTORY"), historyBefore);
    for (const QString& title : kEarlierSongs)
        EXPECT_EQ(HistoryRowsTitled(title), 1) << title.toStdString();
    EXPECT_EQ(HistoryRowsTitled("Full Artist - Song 1"), 0);

    // The favourite the listener asks for cannot be kept either, and is told at the click.
    auto* fav = Find<QToolButton>("BtnFav");
    ASSERT_TRUE(fav && fav->isEnabled());
    QTest::mouseClick(fav, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Messages.size() == 2; }, 5000));
    EXPECT_EQ(Messages.last(), "The song could not be added to the favourites: the disk is full.");
    EXPECT_EQ(Find<TBadgeButton>("BtnFavHistory")->BadgeText(), QString::number(favouritesBefore));
    EXPECT_EQ(Rows("FAV_SONGS"), favouritesBefore);
    EXPECT_EQ(Db()->ReadValue("check", "PRAGMA integrity_check")->toString(), "ok");
    EXPECT_EQ(App->Session().State(), IStreamPlayer::EState::Playing);
    Radio()->StopPlay();
}

} // namespace
