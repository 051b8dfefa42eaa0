/*
 * Plays one station at a time through a sound output and reports state, start results and titles
 * by signals. PlayAsync retires the old session, raises the session number and starts a
 * StreamSession, whose events are queued to the player and, apart from the end of a session, count
 * only while that session is current. Once opened, its ring feeds the output, and a timer delivers
 * its titles when playback reaches them. Retired sessions stay in a list until their threads have
 * ended, because destroying one joins its worker.
 */
#include "core/player/StreamPlayer.h"

#include "core/log/VyrDebug.h"
#include "core/player/AudioOutput.h"
#include "core/player/IcyMetadata.h"
#include "core/player/PcmRing.h"
#include "core/player/ScopeLevels.h"
#include "core/player/StreamRecorder.h"
#include "core/player/StreamSession.h"
#include "core/player/TimeshiftPlayback.h"

#include <QMetaObject>
#include <QPointer>
#include <algorithm>
#include <cmath>

const QString StreamPlayer::kTextConnecting = QStringLiteral("Connecting");
const QString StreamPlayer::kTextReconnecting = QStringLiteral("Reconnecting...");
const QString StreamPlayer::kTextFailed =
    QStringLiteral("Connection failed, please try again later");
const QString StreamPlayer::kTextNoOutput = QStringLiteral("No sound output available");

StreamPlayer::StreamPlayer(QString outputSpec, QObject* parent)
    : IStreamPlayer(parent), outputSpec_(std::move(outputSpec)), userAgent_(DefaultUserAgent()) {
    // Fires once per start, because DeliverTitles works out each next wait itself.
    titleTimer_.setSingleShot(true);
    connect(&titleTimer_, &QTimer::timeout, this, &StreamPlayer::DeliverTitles);
    recorder_ = std::make_shared<StreamRecorder>();
    QPointer<StreamPlayer> self(this);
    recorder_->SetFailureSink([self](const QString& message) {
        if (!self)
            return;
        // The message goes through the event queue, so RecordingFailed is emitted on the player's
        // thread, whichever thread the recorder reports from.
        QMetaObject::invokeMethod(
            self.data(),
            [self, message] {
                if (self)
                    Q_EMIT self->RecordingFailed(message);
            },
            Qt::QueuedConnection);
    });
}

StreamPlayer::~StreamPlayer() {
    // Nobody listens to a player that is going away.
    blockSignals(true);
    // Blocked signals do not hold back a plain callback, so the result handler is dropped
    // separately.
    pendingResult_ = nullptr;
    Stop();
    if (output_)
        output_->Close();
    retired_.clear(); // joins every worker
    // Stopped last, after the workers that share the recorder have been joined.
    recorder_->Stop();
}

QString StreamPlayer::DefaultUserAgent() {
    return QStringLiteral("VyrentaFM/%1").arg(QStringLiteral(VYRENTA_VERSION));
}

QString StreamPlayer::OutputKind() const {
    return output_ ? output_->Kind() : QString();
}

bool StreamPlayer::Init() {
    return Init(outputSpec_);
}

bool StreamPlayer::Init(const QString& outputSpec) {
    Stop();
    if (output_) {
        output_->Close();
        // While output_ is set, EnsureOutput returns early; without this reset the new spec would
        // be ignored.
        output_.reset();
    }
    outputSpec_ = outputSpec;
    return EnsureOutput();
}

// A new address takes effect at the next PlayAsync; an empty one stops playback at once.
void StreamPlayer::SetStreamURL(const QString& url) {
    url_ = url;
    if (url.isEmpty())
        Stop();
}

// Returns the new session's number at once; the outcome follows through the handler and
// PlayResult. If the start is stopped or replaced before that, its handler is dropped without
// being called.
uint64_t StreamPlayer::PlayAsync(ResultHandler onResult) {
    // Comes before the number is raised, so the Stopped signal still carries the old session's
    // number.
    Stop();
    const uint64_t id = ++sessionId_;
    failReason_.clear();
    played_ = {};
    pendingResult_ = std::move(onResult);
    SetState(EState::Opening, kTextConnecting);
    if (!EnsureOutput() || url_.isEmpty()) {
        // A missing output and an empty address both end here; only the text tells them apart.
        FailSoon(output_ ? kTextFailed : kTextNoOutput);
        return id;
    }
    StreamSession::Config config;
    config.url = url_;
    config.userAgent = userAgent_;
    config.timeoutMs = timeoutMs_;
    config.prebufferMs = prebufferMs_;
    config.reconnectWindowMs = reconnectWindowMs_;
    config.limits = limits_;
    config.recorder = recorder_;
    config.timeshiftMinutes = timeshiftMinutes_;
    // Each session gets its own subfolder, for example timeshift-7 for session 7, so a retired
    // session that is still winding down does not share one with its successor.
    if (!timeshiftFolder_.isEmpty())
        config.timeshiftFolder =
            timeshiftFolder_ + QStringLiteral("/timeshift-%1").arg(QString::number(id));
    QPointer<StreamPlayer> self(this);
    // Everything the event needs is copied into the queued call, because it runs later on the
    // player's thread, when the session may have moved on.
    auto post = [self](uint64_t sid, StreamSession::Event event, const IcyInfo& info,
                       const QString& detail) {
        if (!self)
            return;
        QMetaObject::invokeMethod(
            self.data(),
            [self, sid, event, info, detail] {
                // played_ is updated before the event is handled, so listeners to the state change
                // already find the new details.
                if (self && (event == StreamSession::Event::Opened ||
                             event == StreamSession::Event::Resumed))
                    self->NotePlayed(sid, info);
                if (self)
                    self->OnSessionEvent(sid, static_cast<int>(event), info.name, info.bitrate,
                                         info.present, detail);
            },
            Qt::QueuedConnection);
    };
    current_ = std::make_shared<StreamSession>(id, config, openingLock_, post);
    // These three are held apart from current_, so the counters can still be read after the
    // session has been retired.
    lastBudget_ = current_->Budget();
    lastTitles_ = current_->Titles();
    lastRing_ = current_->Ring();
    current_->Start();
    return id;
}

// The sound server may have come up (or gone) since the last start: a missing output is looked
// for again at every start instead of only when the program starts.
bool StreamPlayer::EnsureOutput() {
    if (output_)
        return true;
    QString error;
    auto output = CreateAudioOutput(
        outputSpec_.isEmpty() ? AudioOutputSpecFromEnvironment() : outputSpec_, &error);
    if (!output || !output->Open(&error)) {
        LogPair(this, QStringLiteral("!Audio output not available"), error);
        return false;
    }
    // Taken over only once it has opened, so a set output_ needs no second check. The remembered
    // volume is applied here because SetVolume may have run while there was no output.
    output_ = std::move(output);
    output_->SetGain(volume_);
    Log(this, QStringLiteral("#Audio output: ") + output_->Kind());
    return true;
}

// Reported like any other failed opening, and never inside the caller's own call.
void StreamPlayer::FailSoon(const QString& text) {
    const uint64_t id = sessionId_;
    QMetaObject::invokeMethod(
        this,
        [this, id, text] {
            // Checked when the queued call runs: a Stop in between changes the state, a new
            // PlayAsync changes the number, and either way this failure is out of date and
            // dropped.
            if (id == sessionId_ && state_ == EState::Opening) {
                SetState(EState::Failed, text);
                Finish(false);
            }
        },
        Qt::QueuedConnection);
}

void StreamPlayer::SetVolume(double volume) {
    // Values outside the range are pulled in, so 1.7 becomes 1.0 and -0.2 becomes 0.0. NaN and
    // infinity become full volume.
    volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0, 1.0) : 1.0;
    if (output_)
        output_->SetGain(volume_);
}

bool StreamPlayer::StartRecording(const QString& folder, QString* error) {
    return recorder_->Start(folder, error);
}

void StreamPlayer::StopRecording() {
    recorder_->Stop();
}

// PlayAsync copies both settings into the session's config, so a change takes effect at the next
// start. Negative minutes count as 0.
void StreamPlayer::SetTimeshift(int minutes, const QString& folder) {
    timeshiftMinutes_ = std::max(minutes, 0);
    timeshiftFolder_ = folder;
}

// The common gate for the timeshift controls: null without a session, while IsPlay() is false, or
// when the session has no timeshift. Pause, Resume, GoLive and Seek then return false and emit
// nothing.
TimeshiftPlayback* StreamPlayer::CurrentShift() const {
    return current_ && IsPlay() ? current_->Timeshift() : nullptr;
}

bool StreamPlayer::CanShift() const {
    return CurrentShift() != nullptr;
}

TimeshiftPosition StreamPlayer::Shift() const {
    TimeshiftPlayback* shift = CurrentShift();
    return shift ? shift->Position(PlayPosition()) : TimeshiftPosition{};
}

// Asks the session directly and not through CurrentShift, so the figures are available even while
// IsPlay() is false.
TimeshiftBuffer::Stats StreamPlayer::TimeshiftStats() const {
    return current_ && current_->Timeshift() ? current_->Timeshift()->Buffer().Statistics()
                                             : TimeshiftBuffer::Stats{};
}

// Without a timeshift there is nothing to wait for, which counts as settled.
bool StreamPlayer::ShiftSettled() const {
    const TimeshiftPlayback* shift = CurrentShift();
    return !shift || shift->Settled();
}

bool StreamPlayer::Pause() {
    TimeshiftPlayback* shift = CurrentShift();
    // A second Pause changes nothing: it returns false and sends no Shifted signal.
    if (!shift || shift->Position(PlayPosition()).paused)
        return false;
    shift->Pause();
    Q_EMIT Shifted(sessionId_);
    return true;
}

bool StreamPlayer::Resume() {
    TimeshiftPlayback* shift = CurrentShift();
    if (!shift || !shift->Position(PlayPosition()).paused)
        return false;
    shift->Resume();
    titleTimer_.start(0); // the clock of the waiting titles runs again
    Q_EMIT Shifted(sessionId_);
    return true;
}

bool StreamPlayer::GoLive() {
    TimeshiftPlayback* shift = CurrentShift();
    if (!shift)
        return false;
    shift->GoLive();
    Q_EMIT Shifted(sessionId_);
    return true;
}

bool StreamPlayer::Seek(qint64 deltaMs) {
    TimeshiftPlayback* shift = CurrentShift();
    if (!shift)
        return false;
    shift->SeekBy(deltaMs);
    Q_EMIT Shifted(sessionId_);
    return true;
}

quint64 StreamPlayer::Open(const QString& url) {
    SetStreamURL(url);
    return PlayAsync();
}

// The number guards against late calls: while session 4 plays, a request to stop session 3 is
// ignored.
void StreamPlayer::StopSession(quint64 session) {
    if (session == sessionId_ && state_ != EState::Stopped)
        Stop();
}

// The signal comes last, when the session and its handler are already gone. Stopping a stopped
// player emits nothing.
void StreamPlayer::Stop() {
    RetireCurrent();
    pendingResult_ = nullptr;
    if (state_ != EState::Stopped)
        SetState(EState::Stopped, {});
}

// Ends the session but leaves state_ alone, so the caller sets the state that fits. The session is
// aborted before the output stops, then moved to retired_; destroying it here would make the
// caller wait for its worker to join.
void StreamPlayer::RetireCurrent() {
    if (!current_)
        return;
    current_->Abort();
    if (output_)
        output_->Stop();
    retired_.push_back(std::move(current_));
    current_.reset();
    titleTimer_.stop();
}

void StreamPlayer::SetState(EState state, const QString& text) {
    // Stored before the signal, so a listener that asks the player sees the new state. A listener
    // may also stop or restart the player from inside the signal, so current_ can differ
    // afterwards.
    state_ = state;
    Q_EMIT StateChanged(sessionId_, state, text);
}

void StreamPlayer::Finish(bool ok) {
    // Moved out and cleared before the call, so a handler runs at most once, even if it starts
    // another station itself.
    ResultHandler handler = std::move(pendingResult_);
    pendingResult_ = nullptr;
    if (handler)
        handler(ok);
    Q_EMIT PlayResult(sessionId_, ok);
}

void StreamPlayer::NotePlayed(uint64_t id, const IcyInfo& info) {
    // Details from a retired session, or without an address, leave played_ as it was.
    if (current_ && current_->Id() == id && !info.address.isEmpty())
        played_ = info;
}

void StreamPlayer::OnSessionEvent(uint64_t id, int event, const QString& name,
                                  const QString& bitrate, bool infoPresent, const QString& detail) {
    // Handled before the id check below, which would drop it: a session that ends has often been
    // retired already.
    if (static_cast<StreamSession::Event>(event) == StreamSession::Event::Finished) {
        ReapRetired();
        return;
    }
    // A late word from an older station changes nothing.
    if (!current_ || current_->Id() != id)
        return;
    switch (static_cast<StreamSession::Event>(event)) {
    case StreamSession::Event::Opened:
        if (!output_ || !output_->Start(current_->Ring())) {
            // Opened but nothing can play it: the device went away. The next start looks for it
            // again.
            RetireCurrent();
            if (output_)
                output_->Close();
            output_.reset();
            SetState(EState::Failed, kTextNoOutput);
            Finish(false);
            return;
        }
        SetState(EState::Playing, {});
        Finish(IsPlay());
        if (infoPresent) {
            Q_EMIT BroadcastInfo(id, name, QStringLiteral("bitrate: ") + bitrate);
        }
        LogValue(this, QStringLiteral("#Playing, codec "), detail);
        // Titles found while opening follow the start's own signals.
        if (current_ && current_->Id() == id)
            titleTimer_.start(0);
        break;
    case StreamSession::Event::OpenFailed:
        RetireCurrent();
        // The exact reason is kept in failReason_ while the signal carries the general text. A
        // refusal, further down, sends its reason as the text too.
        failReason_ = detail;
        SetState(EState::Failed, kTextFailed);
        Finish(false);
        break;
    case StreamSession::Event::Reconnecting:
        SetState(EState::Reconnecting, kTextReconnecting);
        break;
    case StreamSession::Event::Resumed:
        SetState(EState::Playing, {});
        // The state signal may have led a listener to stop or restart the player, so the session
        // is checked again before its titles go out.
        if (current_ && current_->Id() == id)
            DeliverTitles();
        break;
    case StreamSession::Event::TitleQueued:
        DeliverTitles();
        break;
    case StreamSession::Event::Finished:
        break;
    // Unlike OpenFailed and Refused, this does not call Finish: no PlayResult goes out, and
    // listeners learn of the failure from the state.
    case StreamSession::Event::Failed:
        RetireCurrent();
        SetState(EState::Failed, kTextFailed);
        break;
    case StreamSession::Event::Refused:
        RetireCurrent();
        failReason_ = detail;
        SetState(EState::Failed, detail);
        Finish(false);
        break;
    case StreamSession::Event::Ended:
        // Everything was played: titles stamped up to the end are heard before the stop.
        DeliverTitles();
        // A listener to the titles may have started another station, which must not be retired in
        // place of the one that ended.
        if (!current_ || current_->Id() != id)
            return;
        RetireCurrent();
        SetState(EState::Stopped, {});
        break;
    }
}

OpenCounters StreamPlayer::Counters() const {
    return lastBudget_ ? lastBudget_->Counters() : OpenCounters{};
}

TitleCounters StreamPlayer::TitleStats() const {
    return lastTitles_ ? lastTitles_->Counters() : TitleCounters{};
}

// The frame the listener hears now: frames read from the ring, less those still waiting in the
// output. With 96000 read and 4800 waiting it is 91200. Without a session or an output it is -1.
int64_t StreamPlayer::PlayPosition() const {
    if (!current_ || !output_)
        return -1;
    return current_->Ring()->ReadFrames() - output_->LatencyFrames();
}

int64_t StreamPlayer::Underruns() const {
    return lastRing_ ? lastRing_->Underruns() : 0;
}

// A retired session's thread has ended: let it go (its join is then immediate).
void StreamPlayer::ReapRetired() {
    std::erase_if(retired_, [](const auto& session) { return session->Finished(); });
}

// Reports the titles the listener now hears and sets the clock for the next one, so the owner
// thread wakes for a title when it is due and not in between.
void StreamPlayer::DeliverTitles() {
    // Stopped first, so every early return below leaves no old wait running.
    titleTimer_.stop();
    if (!current_ || !IsPlay())
        return;
    const uint64_t id = current_->Id();
    for (const QByteArray& raw : current_->TakeTitlesUpTo(PlayPosition())) {
        Q_EMIT BroadcastMeta(id, raw);
        // A listener may have stopped or restarted the player.
        if (!current_ || current_->Id() != id)
            return;
    }
    // With no title waiting the timer stays off; the next TitleQueued event leads back here.
    const std::optional<int64_t> next = current_->Titles()->NextFrame();
    if (!next)
        return;
    // The output's clock may stall (a reconnect) or run ahead (a file): the wait is checked
    // again at the latest after a second.
    constexpr int64_t kMinWaitMs = 50;
    constexpr int64_t kMaxWaitMs = 1000;
    // The division drops fractions, so one millisecond is added to avoid waking just before the
    // title is due. At a rate of 48000, for example, 24000 frames ahead give 501 ms. The clamp
    // then raises a wait of 10 ms to 50 and cuts one of 5000 ms to 1000.
    const int64_t aheadMs = (*next - PlayPosition()) * 1000 / AudioOutput::kSampleRate + 1;
    titleTimer_.start(static_cast<int>(std::clamp(aheadMs, kMinWaitMs, kMaxWaitMs)));
}

// Taken on the output's own clock, which runs on through a gap: once the listener hears the
// silence the output filled in for a stalled stream, there are no levels to show.
bool StreamPlayer::LevelData(int16_t* values) const {
    if (!Heard() || !output_)
        return false;
    const std::shared_ptr<PcmRing> ring = current_->Ring();
    // A held station is silent, even where an output keeps its last block queued.
    if (ring->Paused())
        return false;
    // Uses PlayedFrames where PlayPosition uses ReadFrames: levels follow the output's clock,
    // titles the frames taken from the stream. `values` must have room for ScopeLevels::kValues
    // entries.
    return ring->RecentValues(ring->PlayedFrames() - output_->LatencyFrames(), values,
                              ScopeLevels::kValues);
}

// Gives either the full 1024 values or an empty vector when there are no levels to show, so the
// size alone tells the caller which it is.
std::vector<qint16> StreamPlayer::LevelData() const {
    std::vector<qint16> values(ScopeLevels::kValues);
    if (!LevelData(values.data()))
        values.clear();
    return values;
}
