#pragma once

#include <QString>
#include <functional>

namespace nowplaying {

// What the front service is told about the shared song.
struct ShareSongInfo {
    QString InstID;      // UserUUID
    QString SongTitle;   // LabelSong as shown
    QString SongYear;    // LabelYear
    QString StationName; // FCurStation
    QString StationURL;  // FCurStationHP
    QString StationUUID; // FCurStationUUID
    QString StationTags; // FCurStationTags
};

struct ShareSettings {
    QString FrontApiURL;
    QString Homepage;
    QString UserAgent; // Name "/" Version
    bool UseShareID = false;
    int TimeoutMs = 5000;
};

// Registers the song with the front service ("/song") and returns its identifier, or an
// empty text when the request fails or the answer holds none. Blocks: call it on a worker.
QString Share_Query(const ShareSettings& settings, const ShareSongInfo& song);

// The JSON body of that request, members in the order the service expects.
QByteArray ShareRequestBody(const ShareSongInfo& song);

// The text put on the clipboard by the share button. labelSong and labelStation are the
// display forms ("&&"); the text carries them with a single "&". shareQuery is only called
// when UseShareID is on and a song is shown.
QString BuildShareText(const ShareSettings& settings, const QString& labelSong,
                       const QString& labelStation, const std::function<QString()>& shareQuery);

// Repairs tags that went through a single-byte code page once too often ("Ã©" -> "é").
QString RepairDoubleEncoding(const QString& text);

} // namespace nowplaying
