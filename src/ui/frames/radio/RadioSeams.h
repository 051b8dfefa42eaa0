#pragma once

// What the radio screen needs around it: the stream engine behind a narrow interface (tests
// drive a fake, the app adapts StreamPlayer), the window's services and the display settings.

#include "core/nowplaying/SongShare.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <vector>

// The stream engine as the radio screen uses it. Signals arrive on the UI thread.
class IStreamPlayer : public QObject {
    Q_OBJECT
public:
    enum class EState { Stopped, Opening, Playing, Reconnecting, Failed };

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
    // The latest decoded samples (16-bit, interleaved), at most 1,024 values.
    virtual std::vector<qint16> LevelData() const = 0;

    bool IsPlay() const { return State() == EState::Playing; }
    bool IsOpening() const { return State() == EState::Opening; }
    bool IsReconnecting() const { return State() == EState::Reconnecting; }

Q_SIGNALS:
    void PlayResult(quint64 session, bool ok);
    void StateChanged(quint64 session, IStreamPlayer::EState state);
    void BroadcastInfoProc(const QString& name, const QString& bitrate);
    // A new stream title: its bytes as the stream sent them (latest session only).
    void BroadcastMetaProc(const QByteArray& raw);
};

using TStreamPlayerFactory = std::function<std::unique_ptr<IStreamPlayer>()>;

// What the radio screen needs from the window around it.
struct TRadioHost {
    std::function<void(const QUrl&)> OpenURL;
    std::function<void()> SetWakeLock;
    std::function<void()> RemoveWakeLock;
    std::function<void()> CheckFrames;
    std::function<void()> CheckAd;
    std::function<void()> FeatureClicked; // cAdFeatureClick += 1
    std::function<bool()> IsMainWindowMinimized;
    std::function<QString()> SelectedCategoryName;
    std::function<int()> FavouriteCount; // favourite songs stored so far
    std::function<void(const QString&)> ShowMessage;
};

// Display settings of the player area.
struct TRadioPanelCfg {
    QColor ColPlayer = QColor(0xFF1E2230);
    bool ShowSpectrum = true;
    QString SpotifySearchBase = QStringLiteral("https://open.spotify.com/search/");
    QString YoutubeBase = QStringLiteral("https://www.youtube.com/");
    nowplaying::ShareSettings Share;
    QString UserUUID; // names this installation to the share service
};
