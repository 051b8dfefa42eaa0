/*
 * Runs the real radio screen and session with a hand-driven stream engine, an in-memory song store
 * and made-up record lookups and covers. SetUp points the cover cache at a temporary folder, then
 * builds the frame with a factory that remembers the engine it made. A test starts a station
 * through the frame, lets the engine report its result and then runs the event loop so that the
 * screen catches up. The session and the host share one song store, so a favourite added through
 * the session shows in the host's count.
 */
#pragma once

#include "RadioFakes.h"
#include "RecordingDesktop.h"
#include "RecordingRadioHost.h"
#include "core/session/TRadioSession.h"
#include "ui/frames/radio/TFrameRadio.h"
#include "ui/frames/radio/TRadioPlaybackView.h"
#include "ui/frames/radio/TRadioPlayerPanel.h"
#include "ui/frames/radio/TRadioSpectrum.h"
#include "ui/widgets/TBadgeButton.h"
#include "ui/widgets/TDisplayLabel.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtConcurrent>
#include <gtest/gtest.h>
#include <memory>

// The window's favourites are the ones the fake song store holds.
class TStoreRadioHost final : public TRecordingRadioHost {
public:
    explicit TStoreRadioHost(const FakeSongStore& store) : FStore(store) {}
    // Counted afresh on each call, so a favourite added during a test shows at once.
    int FavouriteCount() const override { return static_cast<int>(FStore.Favourites.size()); }

private:
    const FakeSongStore& FStore;
};

// A radio screen over fake services, shown offscreen; controls are found by their names.
class RadioFixture : public ::testing::Test {
protected:
    void SetUp() override {
        nowplaying::NowPlayingSettings settings;
        settings.CoverCachePath = CoverCache.path();
        Core.SetSettings(settings);
        // The engine belongs to whoever takes the returned pointer; LastPlayer only observes it,
        // and is null until the factory has run.
        MakeFrame([this]() -> std::unique_ptr<IStreamPlayer> {
            auto p = std::make_unique<FakePlayer>();
            LastPlayer = p.get();
            return p;
        });
    }

    // A test can call this again with another factory. The old frame goes first, before the
    // session it points to gets the new factory.
    void MakeFrame(TStreamPlayerFactory factory) {
        Frame.reset();
        Session.SetPlayerFactory(std::move(factory));
        TFrameRadio::TServices s;
        s.Session = &Session;
        s.Cfg.Share.Homepage = QStringLiteral("https://vyrenta.test");
        s.Desktop = &Desktop;
        auto host = std::make_unique<TStoreRadioHost>(Store);
        host->Category = QStringLiteral("Rock");
        // Taken before the move, which leaves the local pointer empty. The frame owns the host, so
        // this holds only as long as the frame does.
        Host = host.get();
        s.Host = std::move(host);
        Frame = std::make_unique<TFrameRadio>(std::move(s));
        Frame->resize(520, 680);
        // Shown() asks isVisible, which is false for every control while the window itself is
        // hidden.
        Frame->show();
        Frame->Init();
    }

    // Both the object name and the type must match: a control of that name but another type counts
    // as missing and fails the test.
    template <class T> T* Find(const char* name) const {
        T* w = Frame->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QString Text(const char* name) const { return Find<TDisplayLabel>(name)->DisplayText(); }
    bool Shown(const char* name) const { return Find<QWidget>(name)->isVisible(); }
    FakePlayer& Player() const { return *LastPlayer; }
    static void Deliver() { QCoreApplication::processEvents(); }
    // Lets every lookup and cover download finish and their results reach the screen.
    void SettleLookups() {
        Core.WaitForWorkers();
        // The first round can start more work, such as a cover download once a lookup has
        // answered, so a second wait follows.
        Core.WaitForWorkers();
    }

    // A station as the library or the search results hand it to the radio screen.
    static TStationRec PlayedStation(const QString& name, const QString& uuid = {},
                                     const QString& homepage = {}, const QString& tags = {}) {
        TStationRec station;
        station.Name = name;
        station.UUID = uuid;
        station.HP = homepage;
        station.Tags = tags;
        return station;
    }

    void StartAndPlay(const QString& name = QStringLiteral("Radio One"),
                      const QString& uuid = QStringLiteral("uuid-1")) {
        Frame->StartPlay(
            PlayedStation(name, uuid, QStringLiteral("http://radio.test/"), QStringLiteral("Pop")),
            QStringLiteral("http://127.0.0.1:1/live"));
        // The fake engine only noted the request, so nothing plays until this reports success. The
        // address is never contacted.
        Player().FinishLast(true);
        Deliver();
    }

    // Members are destroyed in reverse order, so the frame goes before the desktop and session it
    // points to, and this folder goes last. Keep new members in line with that.
    QTemporaryDir CoverCache;
    std::shared_ptr<FakeSongStore> Songs = std::make_shared<FakeSongStore>();
    FakeSongStore& Store = *Songs;
    // Lookups still running when the test ends finish on their own: they keep the fake alive.
    std::shared_ptr<FakeDiscogs> SharedDiscogs = std::make_shared<FakeDiscogs>();
    FakeDiscogs& Discogs = *SharedDiscogs;
    // Must come after Songs and SharedDiscogs, which its initialiser copies, and before Core and
    // Stats, which refer into it.
    TRadioSession Session{{{},
                           Songs,
                           // Lookups answer later, from a worker, as the real client's do.
                           [discogs = SharedDiscogs](const QString& plain) {
                               return QtConcurrent::run(
                                   [discogs, plain] { return discogs->Query(plain); });
                           },
                           [](const QString& url) {
                               return QtConcurrent::run([url] { return FakeDiscogs::Cover(url); });
                           }}};
    nowplaying::NowPlaying& Core = Session.NowPlayingCore();
    PlayStats& Stats = Session.Stats();
    FakePlayer* LastPlayer = nullptr;
    TRecordingDesktop Desktop;
    QStringList& OpenedUrls = Desktop.Opened;
    QStringList& Messages = Desktop.Messages;
    TRecordingRadioHost* Host = nullptr; // the frame's
    std::unique_ptr<TFrameRadio> Frame;
};
