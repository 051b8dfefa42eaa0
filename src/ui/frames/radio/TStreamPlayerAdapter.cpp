/*
 * Wraps a StreamPlayer engine in the terms of IStreamPlayer: calls go down to the engine, and its
 * signals come back up with the engine's states turned into EState values. Open returns the
 * engine's session number, which also travels with StateChanged, so a listener can match a state
 * to the stream it started. The kept output choice reaches the engine in Init, not in the
 * constructor.
 */
#include "ui/frames/radio/TStreamPlayerAdapter.h"

TStreamPlayerAdapter::TStreamPlayerAdapter(QString outputSpec, QObject* parent)
    : IStreamPlayer(parent), FOutputSpec(std::move(outputSpec)) {
    FEngine.SetPauseOnIncomingCalls(true);
    FEngine.SetKeepPlayChannel(true);
    connect(&FEngine, &StreamPlayer::PlayResult, this, &IStreamPlayer::PlayResult);
    connect(&FEngine, &StreamPlayer::StateChanged, this,
            [this](StreamPlayer::State state, const QString&, quint64 session) {
                Q_EMIT StateChanged(session, FromEngine(state));
            });
    // The engine already drops words of older sessions; checking again costs nothing.
    connect(&FEngine, &StreamPlayer::BroadcastInfo, this,
            [this](const QString& name, const QString& bitrate, quint64 session) {
                if (session == FEngine.SessionId())
                    Q_EMIT BroadcastInfoProc(name, bitrate);
            });
    connect(&FEngine, &StreamPlayer::BroadcastMeta, this,
            [this](const QString&, const QByteArray& raw, quint64 session) {
                if (session == FEngine.SessionId())
                    Q_EMIT BroadcastMetaProc(raw);
            });
}

bool TStreamPlayerAdapter::Init() {
    return FEngine.Init(FOutputSpec);
}

quint64 TStreamPlayerAdapter::Open(const QString& url) {
    // Stop clears this flag, so each Open sets it again before playback starts.
    FEngine.SetKeepPlayChannel(true);
    FEngine.SetStreamURL(url);
    return FEngine.PlayAsync();
}

void TStreamPlayerAdapter::Stop() {
    FEngine.SetKeepPlayChannel(false);
    FEngine.Stop();
}

void TStreamPlayerAdapter::StopSession(quint64 session) {
    // A late request for an older session does nothing: with the engine at session 8,
    // StopSession(7) leaves the new stream alone. Unlike Stop, this leaves the keep-channel flag
    // as it is.
    if (session == FEngine.SessionId() && FEngine.CurrentState() != StreamPlayer::State::Stopped)
        FEngine.Stop();
}

IStreamPlayer::EState TStreamPlayerAdapter::FromEngine(StreamPlayer::State state) {
    switch (state) {
    case StreamPlayer::State::Connecting:
        return EState::Opening;
    case StreamPlayer::State::Playing:
        return EState::Playing;
    case StreamPlayer::State::Reconnecting:
        return EState::Reconnecting;
    case StreamPlayer::State::Failed:
        return EState::Failed;
    case StreamPlayer::State::Stopped:
        break;
    }
    return EState::Stopped;
}

IStreamPlayer::EState TStreamPlayerAdapter::State() const {
    return FromEngine(FEngine.CurrentState());
}

std::vector<qint16> TStreamPlayerAdapter::LevelData() const {
    const QVector<qint16> values = FEngine.LevelData();
    return {values.cbegin(), values.cend()};
}
