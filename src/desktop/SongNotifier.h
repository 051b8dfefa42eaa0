#pragma once

#include <QDBusConnection>
#include <QObject>
#include <functional>

class TDesktopPlayback;

// A desktop notification (org.freedesktop.Notifications) for every new song while the window
// is not active: title, station and, once it arrived, the cover. Each one replaces the one
// before, so a long evening leaves one bubble rather than a pile of them.
class TSongNotifier : public QObject {
    Q_OBJECT
public:
    struct THooks {
        std::function<bool()> Enabled;      // the listener's setting
        std::function<bool()> WindowActive; // the listener looks at the player already
    };

    TSongNotifier(TDesktopPlayback& playback, THooks hooks, QDBusConnection bus,
                  QObject* parent = nullptr);

private:
    void OnSong();
    void OnChanged();
    void Send();
    void Sent(quint32 id);

    TDesktopPlayback& FPlayback;
    THooks FHooks;
    QDBusConnection FBus;
    quint32 FLastId = 0;     // the bubble a new one replaces
    quint64 FShownTrack = 0; // the song the last bubble was about; 0: none shown
    QString FShownArt;       // its cover when it was sent
    bool FInFlight = false;  // a Notify waits for its answer (and the id to replace)
    bool FSendAgain = false; // something newer came meanwhile
};
