#pragma once

#include "core/player/StreamPlayer.h"
#include "ui/frames/radio/RadioSeams.h"

// The application's stream engine seen through the radio screen's IStreamPlayer.
class TStreamPlayerAdapter : public IStreamPlayer {
    Q_OBJECT
public:
    // outputSpec as for StreamPlayer::Init: empty = VYRENTA_AUDIO_OUTPUT or the device.
    explicit TStreamPlayerAdapter(QString outputSpec = {}, QObject* parent = nullptr);

    bool Init() override;
    quint64 Open(const QString& url) override;
    void Stop() override;
    void StopSession(quint64 session) override;
    EState State() const override;
    std::vector<qint16> LevelData() const override;

    StreamPlayer& Engine() { return FEngine; }
    static EState FromEngine(StreamPlayer::State state);

private:
    StreamPlayer FEngine;
    QString FOutputSpec;
};
