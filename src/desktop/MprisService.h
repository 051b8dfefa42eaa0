#pragma once

#include <QDBusConnection>
#include <QDBusError>
#include <QObject>
#include <QVariantMap>
#include <functional>

class TDesktopPlayback;

// What the media-player interface needs beyond playback.
struct TMprisHooks {
    std::function<void()> Raise; // bring the window to the front
    std::function<void()> Quit;  // end the program
    // The output volume, 0..1. Empty: the player has no volume of its own yet, so 1.0 is
    // reported and a new value is ignored.
    std::function<double()> Volume;
    std::function<void(double)> SetVolume;
    // Plays an address a remote hands over, as a typed one plays; returns why it cannot,
    // empty when it plays. Empty hook: no address is accepted from outside.
    std::function<QString(const QString& uri)> OpenUri;
};

// The player as desktop media controls see it: org.mpris.MediaPlayer2.vyrentafm on the session
// bus, with its two interfaces at /org/mpris/MediaPlayer2. Every change of what it reports is
// announced with org.freedesktop.DBus.Properties.PropertiesChanged.
class TMprisService : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kServiceName = "org.mpris.MediaPlayer2.vyrentafm";
    static constexpr const char* kObjectPath = "/org/mpris/MediaPlayer2";

    TMprisService(TDesktopPlayback& playback, TMprisHooks hooks, QObject* parent = nullptr);
    ~TMprisService() override;

    // Puts the service on `bus`; false (and one log line) when there is no bus or the name is
    // taken by another program.
    bool Register(QDBusConnection bus);

    TDesktopPlayback& Playback() const { return FPlayback; }
    QDBusConnection Bus() const { return FBus; }
    const TMprisHooks& Hooks() const { return FHooks; }
    // The player interface's properties as they stand.
    QVariantMap PlayerProperties() const;
    QVariantMap Metadata() const;
    // "Playing", "Paused" or "Stopped".
    QString PlaybackStatus() const;
    // The object path naming what plays now in Metadata.
    QString TrackId() const;
    double Volume() const;
    // The volume changed elsewhere (the player's own control): remotes hear of it.
    void VolumeChanged();

private:
    void AnnounceChanges();

    TDesktopPlayback& FPlayback;
    TMprisHooks FHooks;
    QDBusConnection FBus;
    QVariantMap FAnnounced;
    bool FRegistered = false;
};
