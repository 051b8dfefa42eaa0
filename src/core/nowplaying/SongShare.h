#pragma once

#include "core/util/Http.h"

#include <QString>
#include <optional>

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

// The request that registers the song with the front service ("/song"); none without a front
// address.
std::optional<VyrUtil::THttpRequest> ShareRequest(const ShareSettings& settings,
                                                  const ShareSongInfo& song);
// The song's identifier in the front service's answer, or an empty text when the request failed
// or the answer holds none.
QString ShareIdFromAnswer(const VyrUtil::THttpRequest& request, const VyrUtil::THttpResult& answer);

// The JSON body of that request, members in the order the service expects.
QByteArray ShareRequestBody(const ShareSongInfo& song);

// Whether the share text links the song's own page: UseShareID is on and a song is shown.
bool WantsShareId(const ShareSettings& settings, const QString& labelSong);

// The text put on the clipboard by the share button. labelSong and labelStation are the
// display forms ("&&"); the text carries them with a single "&". shareId is the front
// service's identifier of the song (empty: none, the text links the homepage).
QString BuildShareText(const ShareSettings& settings, const QString& labelSong,
                       const QString& labelStation, const QString& shareId);

// Repairs tags that went through a single-byte code page once too often ("Ã©" -> "é").
QString RepairDoubleEncoding(const QString& text);

} // namespace nowplaying
