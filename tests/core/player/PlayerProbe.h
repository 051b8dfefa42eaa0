/*
 * Helpers for tests that drive a real StreamPlayer: a probe that turns its signals into plain
 * vectors, and a bundle of player and probe on a chosen output. A test starts the player, spins
 * the event loop until the vectors or the state show what it waits for, then checks what was
 * collected. The vectors only grow, so a second start on the same player adds to the records of
 * the first.
 */
#pragma once

#include "core/player/IcyMetadata.h"
#include "core/player/StreamPlayer.h"

#include <QElapsedTimer>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

// Records what a player reports, in order; tests wait on it with QTest::qWaitFor.
struct PlayerProbe {
    struct Title {
        QByteArray raw;
        quint64 session;
        qint64 atMs;
    };
    std::vector<IStreamPlayer::EState> states;
    std::vector<QString> stateTexts;
    // Session number and whether that start succeeded.
    std::vector<std::pair<quint64, bool>> results;
    std::vector<std::pair<QString, QString>> infos;
    std::vector<quint64> infoSessions;
    std::vector<Title> titles;
    QElapsedTimer clock;
    // Declared last, so it is destroyed first and the connections are gone before the vectors they
    // fill.
    QObject context; // connections end with the probe

    // The slots run in the thread that created the probe. Signals sent from another thread are
    // queued, so nothing is recorded until the test runs its event loop.
    explicit PlayerProbe(StreamPlayer& player) {
        clock.start();
        QObject::connect(&player, &IStreamPlayer::StateChanged, &context,
                         [this](quint64, IStreamPlayer::EState state, const QString& text) {
                             states.push_back(state);
                             // Pushed together with the state, so equal indexes belong together.
                             stateTexts.push_back(text);
                         });
        QObject::connect(&player, &StreamPlayer::PlayResult, &context,
                         [this](quint64 session, bool ok) { results.emplace_back(session, ok); });
        QObject::connect(&player, &IStreamPlayer::BroadcastInfo, &context,
                         [this](quint64 session, const QString& name, const QString& rate) {
                             infos.emplace_back(name, rate);
                             infoSessions.push_back(session);
                         });
        QObject::connect(&player, &IStreamPlayer::BroadcastMeta, &context,
                         [this](quint64 session, const QByteArray& raw) {
                             titles.push_back({raw, session, clock.elapsed()});
                         });
    }

    bool Saw(IStreamPlayer::EState state) const {
        return std::find(states.begin(), states.end(), state) != states.end();
    }
    // The stream played and then ended (the stop before a start does not count).
    bool EndedAfterPlaying() const {
        const auto played = std::find(states.begin(), states.end(), IStreamPlayer::EState::Playing);
        // If the stream never played, this searches an empty range and the result is false.
        return std::find(played, states.end(), IStreamPlayer::EState::Stopped) != states.end();
    }
    std::vector<QByteArray> TitleBytes() const {
        std::vector<QByteArray> out;
        for (const auto& t : titles)
            out.push_back(t.raw);
        return out;
    }
};

// A player on an output ("null": silent, no device) with a probe on it.
struct ProbedPlayer {
    StreamPlayer player;
    // Declared after the player because it connects to it on construction.
    PlayerProbe probe{player};

    explicit ProbedPlayer(const QString& output = QStringLiteral("null")) {
        // EXPECT and not ASSERT, since a fatal assertion returns from the function, which a
        // constructor does not allow.
        EXPECT_TRUE(player.Init(output));
    }
    void Play(const QString& url) {
        player.SetStreamURL(url);
        player.PlayAsync();
    }
    // Until the start reported whether it plays.
    bool WaitForResult(int timeoutMs = 20000) {
        // Any earlier result satisfies this at once, so it suits the first start only.
        return QTest::qWaitFor([this] { return !probe.results.empty(); }, timeoutMs);
    }
};
