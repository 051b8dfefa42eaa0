#pragma once

#include "RadioFakes.h"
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

// A radio screen over fake services, shown offscreen; controls are found by their names.
class RadioFixture : public ::testing::Test {
protected:
    void SetUp() override {
        nowplaying::NowPlayingSettings settings;
        settings.CoverCachePath = CoverCache.path();
        Core.SetSettings(settings);
        MakeFrame([this]() -> std::unique_ptr<IStreamPlayer> {
            auto p = std::make_unique<FakePlayer>();
            LastPlayer = p.get();
            return p;
        });
    }

    void MakeFrame(TStreamPlayerFactory factory) {
        Frame.reset();
        Session.SetPlayerFactory(std::move(factory));
        TFrameRadio::TServices s;
        s.Session = &Session;
        s.Cfg.Share.Homepage = QStringLiteral("https://vyrenta.test");
        s.Host.OpenURL = [this](const QUrl& url) { OpenedUrls.append(url); };
        s.Host.SetWakeLock = [this] { WakeLock = true; };
        s.Host.RemoveWakeLock = [this] { WakeLock = false; };
        s.Host.IsMainWindowMinimized = [this] { return Minimized; };
        s.Host.SelectedCategoryName = [] { return QStringLiteral("Rock"); };
        s.Host.ShowMessage = [this](const QString& text) { Messages.append(text); };
        s.Host.FavouriteCount = [this] { return static_cast<int>(Store.Favourites.size()); };
        Frame = std::make_unique<TFrameRadio>(std::move(s));
        Frame->resize(520, 680);
        Frame->show();
        Frame->Init();
    }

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
        Player().FinishLast(true);
        Deliver();
    }

    QTemporaryDir CoverCache;
    std::shared_ptr<FakeSongStore> Songs = std::make_shared<FakeSongStore>();
    FakeSongStore& Store = *Songs;
    // Lookups still running when the test ends finish on their own: they keep the fake alive.
    std::shared_ptr<FakeDiscogs> SharedDiscogs = std::make_shared<FakeDiscogs>();
    FakeDiscogs& Discogs = *SharedDiscogs;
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
    QList<QUrl> OpenedUrls;
    QStringList Messages;
    bool WakeLock = false;
    bool Minimized = false;
    std::unique_ptr<TFrameRadio> Frame;
};
