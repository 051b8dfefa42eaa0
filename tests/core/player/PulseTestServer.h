#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <memory>

// The PulseAudio that device tests play through: the one scripts/test.sh started (PULSE_SERVER),
// else a private daemon with a null sink started here. Sets PULSE_SERVER for this process, so
// create it before anything touches Qt Multimedia.
class PulseTestServer {
public:
    PulseTestServer();
    ~PulseTestServer();
    bool Ready() const { return ready_; }
    QString Error() const { return error_; }
    // Records what the default sink plays, as 44,100 Hz stereo 16-bit samples.
    void StartRecording();
    // Bytes recorded so far: marks the moment of an action in what StopRecording returns.
    qint64 RecordedBytes() const;
    QByteArray StopRecording();

private:
    QTemporaryDir dir_;
    std::unique_ptr<QProcess> parec_;
    QString recordPath_;
    QString pidFile_;
    bool ready_ = false;
    QString error_;
};

// Strength (RMS) and the dominant frequency (from zero crossings) of the left channel, over the
// stretch between the first and the last clearly audible sample.
struct ToneCheck {
    double rms = 0;
    double frequency = 0;
    double seconds = 0; // length of the audible stretch
};
// The one sound server of this test process (Qt Multimedia connects once per process).
PulseTestServer& SharedPulse();

ToneCheck AnalyseTone(const QByteArray& stereo16, int sampleRate = 44100);
