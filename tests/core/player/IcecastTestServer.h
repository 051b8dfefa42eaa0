#pragma once

#include <QString>
#include <QTemporaryDir>
#include <map>
#include <memory>

class QProcess;

// A real icecast2 on a free loopback port, fed by the ffmpeg command-line tool with a sine tone.
class IcecastTestServer {
public:
    struct Source {
        QString mount;       // "/x.mp3"
        QStringList codec;   // ffmpeg output options, e.g. {"-c:a", "libmp3lame", "-b:a", "128k"}
        QString contentType; // "audio/mpeg"
        QString container;   // ffmpeg -f value: "mp3", "adts", "ogg"
        QString name = QStringLiteral("Icecast Test");
        QStringList extra; // more ffmpeg output options (metadata)
    };

    IcecastTestServer();
    ~IcecastTestServer();
    bool Ready() const { return ready_; }
    QString Error() const { return error_; }
    QString Url(const QString& mount) const;

    // Starts the source and waits until listeners can connect.
    bool StartSource(const Source& source);
    void KillSource(const QString& mount);
    // Sets the song title of an MP3/AAC mount through the admin interface.
    bool SetTitle(const QString& mount, const QString& song);

private:
    bool MountLive(const QString& mount) const;

    QTemporaryDir dir_;
    std::unique_ptr<QProcess> icecast_;
    std::map<QString, std::unique_ptr<QProcess>> sources_;
    int port_ = 0;
    QString sourcePassword_;
    QString adminPassword_;
    bool ready_ = false;
    QString error_;
};
