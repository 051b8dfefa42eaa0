#pragma once

#include "../ui/radiopanel/RadioFakes.h"
#include "core/session/TRadioSession.h"
#include "desktop/DesktopPlayback.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// A radio session over the fake engine, which answers every opening at once as a station that
// plays, and three stations in one category for next and previous. No screen: the remotes
// command the session themselves.
class DesktopFixture : public ::testing::Test {
protected:
    void SetUp() override {
        TRadioSessionParts parts;
        parts.Players = [this]() -> std::unique_ptr<IStreamPlayer> {
            auto player = std::make_unique<FakePlayer>();
            FPlayer = player.get();
            return player;
        };
        FSession = std::make_unique<TRadioSession>(std::move(parts));
        ASSERT_NE(FSession->RebuildPlayer(), nullptr);
        QObject::connect(FSession.get(), &TRadioSession::PlaybackChanged, FSession.get(),
                         [this](IStreamPlayer::EState state) {
                             if (state == IStreamPlayer::EState::Opening)
                                 FPlayer->FinishLast(true);
                         });
        for (const char* name : {"Alpha FM", "Beta FM", "Gamma FM"}) {
            TStationChoice c;
            c.Station.Name = QString::fromLatin1(name);
            c.Station.UUID = QStringLiteral("uuid-") + c.Station.Name.left(1);
            c.Url = QStringLiteral("http://127.0.0.1:1/") + c.Station.Name.left(1);
            Stations.push_back(c);
        }
        FPlayback = std::make_unique<TDesktopPlayback>(*FSession, Steps(), Covers.path());
    }
    void TearDown() override {
        FPlayback.reset();
        FSession.reset();
    }

    // The listener starts a station; the engine's answer has arrived when this returns.
    void StartAsListener(const TStationRec& station, const QString& url) {
        FSession->Play(station, url);
        QCoreApplication::processEvents();
    }
    void ListenerPlays(int index) { StartAsListener(Stations[index].Station, Stations[index].Url); }
    // The engine hears a title of the playing station.
    void Title(const QByteArray& raw) { FPlayer->Title(raw); }

    TStationStepFn Steps() {
        return [this](const TStationRec& current, int step) -> std::optional<TStationChoice> {
            for (size_t i = 0; i < Stations.size(); ++i)
                if (Stations[i].Station.UUID == current.UUID)
                    return Stations[(i + Stations.size() + step) % Stations.size()];
            return std::nullopt;
        };
    }
    QString LastOpened() const { return FPlayer->OpenedUrls.value(FPlayer->OpenedUrls.size() - 1); }

    QTemporaryDir Covers;
    std::vector<TStationChoice> Stations;
    std::unique_ptr<TRadioSession> FSession;
    FakePlayer* FPlayer = nullptr;
    std::unique_ptr<TDesktopPlayback> FPlayback;
};
