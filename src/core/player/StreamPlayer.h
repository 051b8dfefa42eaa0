#pragma once

#include "core/player/IStreamPlayer.h"
#include "core/player/IcyMetadata.h"
#include "core/player/OpenBudget.h"
#include "core/player/TimeshiftBuffer.h"
#include "core/player/TitleQueue.h"

#include <QByteArray>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class AudioOutput;
class PcmRing;
class StreamRecorder;
class StreamSession;
class TimeshiftPlayback;

// The one stream player of the application. Lives on its owner's thread (the UI thread); every
// signal arrives there. Opening, decoding and output run on threads of their own.
class StreamPlayer : public IStreamPlayer {
    Q_OBJECT
public:
    using ResultHandler = std::function<void(bool ok)>;

    static const QString kTextConnecting;   // "Connecting"
    static const QString kTextReconnecting; // "Reconnecting..."
    static const QString kTextFailed;       // "Connection failed, please try again later"
    static const QString kTextNoOutput;     // "No sound output available"

    // outputSpec as for CreateAudioOutput, empty = VYRENTA_AUDIO_OUTPUT or the device.
    explicit StreamPlayer(QString outputSpec = {}, QObject* parent = nullptr);
    ~StreamPlayer() override;

    // Opens the audio output given at construction. False when there is no output; a start then
    // tries it again (the sound server may have come up since) and ends Failed with
    // kTextNoOutput when it is still missing.
    bool Init() override;
    // The same with another output (the command-line player picks it per run).
    bool Init(const QString& outputSpec);
    bool IsInitialized() const { return output_ != nullptr; }
    QString OutputKind() const;

    // Records the address without playing; an empty address stops a playing stream.
    void SetStreamURL(const QString& url);
    QString StreamURL() const { return url_; }
    // Starts the recorded address. `onResult` runs once on the owner thread unless a newer start
    // or Stop came first. Returns the session id that every signal of this start carries.
    uint64_t PlayAsync(ResultHandler onResult = {});
    // SetStreamURL and PlayAsync in one.
    quint64 Open(const QString& url) override;
    void Stop() override;
    void StopSession(quint64 session) override;

    EState State() const override { return state_; }
    QString FailReason() const override { return failReason_; }
    QString PlayedAddress() const override { return played_.address; }
    QString PlayedContentType() const override { return played_.contentType; }
    uint64_t SessionId() const { return sessionId_; }

    // The 1,024 most recent sample values (16-bit, stereo interleaved) at the play position.
    // False (and nothing written) when no stream is playing, not enough has been heard, or the
    // listener hears silence the output filled in because the stream sent nothing.
    bool LevelData(int16_t* values) const;
    std::vector<qint16> LevelData() const override;

    // 0..1, kept across outputs and applied to the samples of whichever output plays.
    void SetVolume(double volume) override;
    double Volume() const { return volume_; }
    bool StartRecording(const QString& folder, QString* error) override;
    void StopRecording() override;
    bool Pause() override;
    bool Resume() override;
    bool GoLive() override;
    bool Seek(qint64 deltaMs) override;
    bool CanShift() const override;
    TimeshiftPosition Shift() const override;
    // Minutes of the stream kept for pause and jumps (0: none) and the folder for what memory
    // does not hold; the next start uses them.
    void SetTimeshift(int minutes, const QString& folder);
    // What the kept packets of the latest start occupy, for benchmarks.
    TimeshiftBuffer::Stats TimeshiftStats() const;
    // Whether the last pause, jump or live has been carried out, for benchmarks: the position
    // shows a command at once, the sound follows once this holds.
    bool ShiftSettled() const;

    void SetUserAgent(const QString& agent) { userAgent_ = agent; }
    void SetReconnectWindowMs(int ms) { reconnectWindowMs_ = ms; }
    void SetPrebufferMs(int ms) { prebufferMs_ = ms; }
    void SetTimeoutMs(int ms) { timeoutMs_ = ms; }
    // What one start may spend before audio is heard (deadline, bytes, entries, requests).
    void SetLimits(const StreamLimits& limits) { limits_ = limits; }
    const StreamLimits& Limits() const { return limits_; }
    // What the latest start spent on opening; zeros before the first start.
    OpenCounters Counters() const;
    // What the title path of the latest start carried and reported.
    TitleCounters TitleStats() const;
    // Times the audio of the latest start ran out while it played (see PcmRing::ReadOrSilence).
    int64_t Underruns() const;
    static QString DefaultUserAgent();

private:
    void NotePlayed(uint64_t id, const IcyInfo& info);
    void OnSessionEvent(uint64_t id, int event, const QString& name, const QString& bitrate,
                        bool infoPresent, const QString& detail);
    void SetState(EState state, const QString& text);
    bool Heard() const { return state_ == EState::Playing; }
    void Finish(bool ok);
    void RetireCurrent();
    bool EnsureOutput();
    void FailSoon(const QString& text);
    void DeliverTitles();
    void ReapRetired();
    int64_t PlayPosition() const;
    TimeshiftPlayback* CurrentShift() const;

    std::unique_ptr<AudioOutput> output_;
    std::shared_ptr<StreamSession> current_;
    std::shared_ptr<StreamRecorder> recorder_;
    std::vector<std::shared_ptr<StreamSession>> retired_;
    std::timed_mutex openingLock_;
    // Set for the moment the next waiting title is heard; idle while none waits.
    QTimer titleTimer_;
    ResultHandler pendingResult_;
    QString outputSpec_;
    QString url_;
    QString userAgent_;
    QString failReason_;
    IcyInfo played_; // of the current start, once it plays
    EState state_ = EState::Stopped;
    uint64_t sessionId_ = 0;
    int reconnectWindowMs_ = 30000;
    // The first two or three decoded frames: a station without a burst sends audio only at
    // the pace it plays, and a clocked output needs a frame of slack beyond the one it plays.
    int prebufferMs_ = 50;
    int timeoutMs_ = 10000;
    StreamLimits limits_;
    std::shared_ptr<const OpenBudget> lastBudget_;
    std::shared_ptr<const TitleQueue> lastTitles_;
    std::shared_ptr<const PcmRing> lastRing_;
    double volume_ = 1.0;
    int timeshiftMinutes_ = 30;
    QString timeshiftFolder_;
};
