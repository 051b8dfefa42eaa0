#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Station name and bit rate from the ICY header fields of a stream.
struct IcyInfo {
    bool present = false; // the stream sent at least one icy-* field
    QString name;         // "Unknown" when missing
    QString bitrate;      // "Unknown" when missing
    // The address that plays once playlists are followed, and the type its server gave it
    // (empty when none): what another player is handed to play the same stream.
    QString address;
    QString contentType;
};

// `headers` holds "Name: value" lines as the HTTP layer collected them.
IcyInfo ParseIcyHeaders(const QByteArray& headers);

// The title of an ICY metadata block ("StreamTitle='...';StreamUrl='...';"): the bytes after
// the opening quote up to the closing "';". Titles may themselves contain ' and ; so the value
// ends at the first "';" (or at the last quote when the block is cut short). No value when the
// block holds no StreamTitle. A NUL byte ends the block: servers pad blocks with NULs, and the
// HTTP layer keeps nothing after the first one, so whatever follows it is not the station's.
std::optional<QByteArray> ExtractStreamTitle(const QByteArray& block);

// One character per byte (U+0000..U+00FF), so no byte is lost or guessed at.
QString TitleBytesAsChars(const QByteArray& bytes);

// The text with every control character (C0, DEL, C1) and the backslash written as \xNN or
// \\, so a server's text cannot drive a terminal (ESC sequences, BEL) or forge a line.
QString EscapeControls(const QString& text);
