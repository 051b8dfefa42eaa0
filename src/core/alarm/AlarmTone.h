#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

class QTcpServer;

// The wake-up chime the alarm falls back on when its station stays silent. It is made here,
// not shipped as a sample: a soft two-note bell, repeated. The stream engine opens only network
// addresses, so the chime is served as an endless WAV stream on the loopback interface and
// plays through the session and its output like any station.
class TAlarmToneServer : public QObject {
    Q_OBJECT
public:
    static constexpr int cSampleRate = 22050;

    explicit TAlarmToneServer(QObject* parent = nullptr);
    ~TAlarmToneServer() override;

    // The address to play; empty when no loopback port could be opened.
    QString Url();
    // One period of the chime as 16-bit mono samples at cSampleRate.
    static QByteArray ChimePcm();
    // A WAV header for a stream without known end.
    static QByteArray StreamHeader();

private:
    void Serve();

    QTcpServer* FServer = nullptr;
    QByteArray FChime;
};
