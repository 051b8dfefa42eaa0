#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QVector>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class AudioOutput;
class StreamSession;

// The one stream player of the application. Lives on its owner's thread (the UI thread); every
// callback and signal arrives there. Opening, decoding and output run on threads of their own.
class StreamPlayer : public QObject {
    Q_OBJECT
public:
    enum class State { Stopped, Connecting, Playing, Reconnecting, Failed };
    Q_ENUM(State)

    using ResultHandler = std::function<void(bool ok)>;
    using InfoProc = std::function<void(const QString& name, const QString& bitrate)>;
    using MetaProc = std::function<void(const QString& title)>;

    static const QString kTextConnecting;   // "Connecting"
    static const QString kTextReconnecting; // "Reconnecting..."
    static const QString kTextFailed;       // "Connection failed, please try again later"

    explicit StreamPlayer(QObject* parent = nullptr);
    ~StreamPlayer() override;

    // Opens the audio output: `outputSpec` as for CreateAudioOutput, empty = VYRENTA_AUDIO_OUTPUT
    // or the device. False when there is no output; every start then ends Failed.
    bool Init(const QString& outputSpec = {});
    bool IsInitialized() const { return output_ != nullptr; }
    QString OutputKind() const;

    // Records the address without playing; an empty address stops a playing stream.
    void SetStreamURL(const QString& url);
    QString StreamURL() const { return url_; }
    // Starts the recorded address. `onResult` runs once on the owner thread unless a newer start
    // or Stop came first. Returns the session id that every signal of this start carries.
    uint64_t PlayAsync(ResultHandler onResult = {});
    void Stop();

    bool IsPlay() const { return state_ == State::Playing || state_ == State::Reconnecting; }
    bool IsOpening() const { return state_ == State::Connecting; }
    bool IsPause() const { return false; } // there is no pause: stopping ends the stream
    bool ChannelIsActive() const { return state_ == State::Playing; }
    State CurrentState() const { return state_; }
    uint64_t SessionId() const { return sessionId_; }

    void SetBroadcastInfoProc(InfoProc proc) { infoProc_ = std::move(proc); }
    void SetBroadcastMetaProc(MetaProc proc) { metaProc_ = std::move(proc); }
    void SetKeepPlayChannel(bool keep) { keepPlayChannel_ = keep; }
    bool KeepPlayChannel() const { return keepPlayChannel_; }
    void SetPauseOnIncomingCalls(bool pause) { pauseOnIncomingCalls_ = pause; }
    bool PauseOnIncomingCalls() const { return pauseOnIncomingCalls_; }

    // The 1,024 most recent sample values (16-bit, stereo interleaved) at the play position.
    // False (and nothing written) when no stream is playing or not enough has been heard.
    bool LevelData(int16_t* values) const;
    QVector<qint16> LevelData() const;

    void SetUserAgent(const QString& agent) { userAgent_ = agent; }
    void SetReconnectWindowMs(int ms) { reconnectWindowMs_ = ms; }
    void SetPrebufferMs(int ms) { prebufferMs_ = ms; }
    void SetTimeoutMs(int ms) { timeoutMs_ = ms; }
    static QString DefaultUserAgent();

Q_SIGNALS:
    void StateChanged(StreamPlayer::State state, const QString& text, quint64 session);
    void PlayResult(quint64 session, bool ok);
    // name and "bitrate: <value>", "Unknown" for a missing field; once per start.
    void BroadcastInfo(const QString& name, const QString& bitrate, quint64 session);
    // `title` holds one character per byte of `raw`, as the stream sent it.
    void BroadcastMeta(const QString& title, const QByteArray& raw, quint64 session);

private:
    void OnSessionEvent(uint64_t id, int event, const QString& name, const QString& bitrate,
                        bool infoPresent, const QString& detail);
    void SetState(State state, const QString& text);
    void Finish(bool ok);
    void RetireCurrent();
    void Poll();
    int64_t PlayPosition() const;

    std::unique_ptr<AudioOutput> output_;
    std::shared_ptr<StreamSession> current_;
    std::vector<std::shared_ptr<StreamSession>> retired_;
    std::timed_mutex openingLock_;
    QTimer pollTimer_;
    ResultHandler pendingResult_;
    InfoProc infoProc_;
    MetaProc metaProc_;
    QString url_;
    QString userAgent_;
    State state_ = State::Stopped;
    uint64_t sessionId_ = 0;
    int reconnectWindowMs_ = 30000;
    int prebufferMs_ = 250;
    int timeoutMs_ = 10000;
    bool keepPlayChannel_ = true;
    bool pauseOnIncomingCalls_ = true;
};
