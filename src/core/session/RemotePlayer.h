#pragma once

#include "core/player/PlayStats.h"

#include <QObject>
#include <QString>

// A player elsewhere that the radio session hands its station to: a renderer on the network.
// It plays the stream over its own connection; the session keeps its own for the titles.
class IRemotePlayer : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Plays streamUrl (of type mime, empty when unknown) for the station; Playing once it does.
    virtual void Cast(const TStationRec& station, const QString& streamUrl, const QString& mime,
                      const QString& pictureUrl) = 0;
    // Stopped once it has stopped (Lost when it no longer answers).
    virtual void Stop() = 0;
    // 0..100.
    virtual void SetVolume(int percent) = 0;

Q_SIGNALS:
    void Playing();
    // It stopped: asked to, or by itself.
    void Stopped();
    // The cast could not start or broke off; the reason is for the listener.
    void Failed(QString reason);
    // It left the network or stopped answering.
    void Lost();
};
