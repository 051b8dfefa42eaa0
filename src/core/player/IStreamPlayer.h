#pragma once

#include "core/player/TimeshiftPosition.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

// The stream engine as the rest of the program sees it: StreamPlayer in the application, a
// hand-driven fake in the screen tests. Lives on its owner's thread; every signal arrives there
// and carries the session id that Open handed out, so a listener can drop words of an older
// start.
class IStreamPlayer : public QObject {
    Q_OBJECT
public:
    enum class EState { Stopped, Opening, Playing, Reconnecting, Failed };
    Q_ENUM(EState)

    using QObject::QObject;

    // Opens the audio output; false when no output is ready (every start will then fail).
    virtual bool Init() = 0;
    // Starts opening `url` on the engine's worker and returns the session id that the
    // matching PlayResult carries.
    virtual quint64 Open(const QString& url) = 0;
    // Stops whatever plays or opens.
    virtual void Stop() = 0;
    // Stops the stream of `session` if it is still the one playing or opening.
    virtual void StopSession(quint64 session) = 0;
    virtual EState State() const = 0;
    // Why the latest start failed, for the listener (a refused address, a certificate, no audio
    // in time); empty when it did not fail or the engine cannot tell.
    virtual QString FailReason() const { return {}; }
    // The latest samples the listener heard (16-bit, interleaved), at most 1,024 values; empty
    // while no stream is heard, also while the output plays silence in place of a stalled one.
    virtual std::vector<qint16> LevelData() const = 0;
    // The address the latest start plays once its playlists are followed, and the type its
    // server named (empty when none); both empty until it plays.
    virtual QString PlayedAddress() const { return {}; }
    virtual QString PlayedContentType() const { return {}; }
    // The listener's volume, 0..1; an engine without an output of its own ignores it.
    virtual void SetVolume(double volume) { Q_UNUSED(volume); }
    // Records the playing stream into `folder`, one file per song; false and why when it
    // cannot. An engine that cannot record says so.
    virtual bool StartRecording(const QString& folder, QString* error) {
        Q_UNUSED(folder);
        if (error)
            *error = QStringLiteral("Recording is not available.");
        return false;
    }
    virtual void StopRecording() {}

    // Pause live radio: the sound holds while the stream keeps arriving, and the listener moves
    // within what was kept. False when nothing plays or the engine keeps nothing.
    virtual bool Pause() { return false; }
    virtual bool Resume() { return false; }
    virtual bool GoLive() { return false; }
    // Moves by `deltaMs` (back when negative) within the kept stream.
    virtual bool Seek(qint64 deltaMs) {
        Q_UNUSED(deltaMs);
        return false;
    }
    // The playing stream keeps packets, so Pause and Seek can work.
    virtual bool CanShift() const { return false; }
    virtual TimeshiftPosition Shift() const { return {}; }
    bool IsPaused() const { return CanShift() && Shift().paused; }

    // A stream is on: playing, or holding its place while it reconnects.
    bool IsPlay() const { return State() == EState::Playing || State() == EState::Reconnecting; }
    bool IsOpening() const { return State() == EState::Opening; }
    bool IsReconnecting() const { return State() == EState::Reconnecting; }

Q_SIGNALS:
    // Once per start, unless a newer start or Stop came first.
    void PlayResult(quint64 session, bool ok);
    // `text` is what the player area says about the state ("Connecting", "Reconnecting..."),
    // empty when it says nothing.
    void StateChanged(quint64 session, IStreamPlayer::EState state, const QString& text);
    // The station's own name (the title its playlist gave it, else the stream's icy-name) and
    // "bitrate: <value>", "Unknown" for a missing field; once per start.
    void BroadcastInfo(quint64 session, const QString& name, const QString& bitrate);
    // A new stream title, its bytes as the stream sent them, when the listener hears it.
    void BroadcastMeta(quint64 session, const QByteArray& raw);
    // The listener paused, resumed or jumped within the kept stream.
    void Shifted(quint64 session);
    // Recording stopped by itself (disk full, folder gone); playing goes on.
    void RecordingFailed(const QString& message);
};

// Builds a fresh engine; may return null when there is none.
using TStreamPlayerFactory = std::function<std::unique_ptr<IStreamPlayer>()>;
