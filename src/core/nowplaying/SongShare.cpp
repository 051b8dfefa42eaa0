/*
 * Prepares the registration of a shared song with the front service, reads the answer and builds
 * the clipboard text. Nothing here sends: the caller runs the request from ShareRequest, hands the
 * result to ShareIdFromAnswer and passes that identifier to BuildShareText. A missing address, a
 * failed transfer or an answer without an identifier all end in the same place, a text that links
 * the homepage. The functions keep no state between calls.
 */
#include "core/nowplaying/SongShare.h"

#include "core/log/VyrDebug.h"
#include "core/nowplaying/TitleText.h"
#include "core/util/VyrText.h"

#include <QStringDecoder>
#include <QUrl>
#include <nlohmann/json.hpp>

namespace nowplaying {

namespace {

const LogSender kSender{"TDMRadio"};
const QString kCrLf = QStringLiteral("\r\n");

std::string Utf8(const QString& s) {
    return s.toStdString();
}
std::string Base64Utf8(const QString& s) {
    return s.toUtf8().toBase64().toStdString();
}

// Configured addresses often end in "/"; the service's paths are joined to it once.
QString FrontBase(const ShareSettings& settings) {
    QString base = settings.FrontApiURL;
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base;
}

QString SongIdOf(const QByteArray& body) {
    return VyrUtil::JsonString(QString::fromUtf8(body), QStringLiteral("SongID")).trimmed();
}

} // namespace

// A character above 0xFF cannot stand for one byte, so such a text is returned as it is. Otherwise
// the characters become bytes again and are read as UTF-8: "Ã©" gives C3 A9 and so "é", while a
// correct lone "é" gives E9, which is invalid UTF-8, and stays.
QString RepairDoubleEncoding(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() > 0xFF)
            return text;
    // Stateless makes a sequence cut off at the end count as an error instead of being held back
    // for a next call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString repaired = utf8(text.toLatin1());
    return utf8.hasError() ? text : repaired;
}

QByteArray ShareRequestBody(const ShareSongInfo& song) {
    // ordered_json keeps the order of insertion; the plain json type would sort the members by
    // name.
    nlohmann::ordered_json body;
    body["UserUUID"] = Utf8(song.InstID);
    body["SongTitle"] = Utf8(song.SongTitle);
    body["SongTitle_UTF8"] = Base64Utf8(song.SongTitle);
    body["SongYear"] = Utf8(song.SongYear);
    body["StationName"] = Utf8(song.StationName);
    body["StationName_UTF8"] = Base64Utf8(song.StationName);
    body["StationURL"] = Utf8(song.StationURL);
    body["StationUUID"] = Utf8(song.StationUUID);
    body["StationTags"] = Utf8(RepairDoubleEncoding(song.StationTags));
    return QByteArray::fromStdString(body.dump());
}

std::optional<VyrUtil::THttpRequest> ShareRequest(const ShareSettings& settings,
                                                  const ShareSongInfo& song) {
    if (settings.FrontApiURL.isEmpty())
        return std::nullopt;
    VyrUtil::THttpRequest call;
    call.url = QUrl(FrontBase(settings) + QStringLiteral("/song"));
    call.method = "POST";
    call.body = ShareRequestBody(song);
    call.contentType = "application/json";
    call.userAgent = settings.UserAgent.toUtf8();
    call.timeouts = VyrUtil::TransferTimeouts(settings.TimeoutMs);
    call.maxBodyBytes = 64 * 1024;
    return call;
}

QString ShareIdFromAnswer(const VyrUtil::THttpRequest& call, const VyrUtil::THttpResult& answer) {
    LogValue(kSender, QStringLiteral("ShareReq.Execute on "),
             call.url.toString(QUrl::RemoveUserInfo) + QStringLiteral(" = ") +
                 QString::number(answer.statusCode));
    // Only a transport failure ends here; the status code is logged but does not decide the
    // result.
    if (!answer.transportOk) {
        LogValue(kSender, QStringLiteral("!ShareReq - "), answer.errorText);
        return QString();
    }
    const QString id = SongIdOf(answer.body);
    LogValue(kSender, QStringLiteral("ShareReq SongID = "), id);
    return id;
}

bool WantsShareId(const ShareSettings& settings, const QString& labelSong) {
    return settings.UseShareID && !UndoDoubleAmp(labelSong).trimmed().isEmpty();
}

QString BuildShareText(const ShareSettings& settings, const QString& labelSong,
                       const QString& labelStation, const QString& shareId) {
    const QString song = UndoDoubleAmp(labelSong).trimmed();
    QString text = QStringLiteral("Now playing #NP") + kCrLf + UndoDoubleAmp(labelStation) + kCrLf;
    if (!song.isEmpty())
        text += song + kCrLf;
    // Both tests are needed: an identifier passed in while UseShareID is off, or with a blank song
    // label, must not be linked.
    if (WantsShareId(settings, labelSong) && !shareId.isEmpty())
        text += QStringLiteral("via ") + FrontBase(settings) + QStringLiteral("/song/") +
                VyrUtil::URLEncode(shareId);
    else
        text += QStringLiteral("via ") + settings.Homepage;
    return text;
}

} // namespace nowplaying
