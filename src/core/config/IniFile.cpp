#include "core/config/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <fcntl.h>
#include <limits>
#include <unistd.h>

namespace {

bool IsCommentLine(const QString& trimmed) {
    return trimmed.startsWith(u';') || trimmed.startsWith(u'#');
}

// The bytes 0x80..0x9F of Windows-1252; the other bytes are Latin-1. The five unassigned bytes
// map to the C1 control of the same value, as Windows does.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Maps one byte to one character, so it cannot fail, which makes it fit as the last resort of
// DecodeLine. Byte 0x80 takes table entry 0, U+20AC; byte 0xE9 lies outside the table's range and
// becomes U+00E9 directly.
QString FromWindows1252(const QByteArray& bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        text[i] = (b >= 0x80 && b < 0xA0) ? QChar(kCp1252High[b - 0x80]) : QChar(b);
    }
    return text;
}

void SyncFolderOf(const QString& fileName) {
    const QByteArray folder = QFile::encodeName(QFileInfo(fileName).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// The encoding is decided line by line, so one Windows-1252 line does not change how the UTF-8
// lines around it are read.
QString DecodeLine(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(bytes);
    return utf8.hasError() ? FromWindows1252(bytes) : text;
}

// Windows INI readers drop one pair of matching quotes around a value.
QString Unquote(const QString& value) {
    // The length check keeps a lone quote from serving as both ends. "" becomes an empty value,
    // while a value that opens with one kind of quote and closes with the other stays as it is.
    if (value.size() >= 2) {
        const QChar first = value.front();
        if ((first == u'"' || first == u'\'') && value.back() == first)
            return value.mid(1, value.size() - 2);
    }
    return value;
}

} // namespace

// The sign is taken off first, so "-0x10" gives -16 and "$1F" gives 31. Trailing text ("12ab"), an
// empty string or a number too large for 64 bits returns false and leaves *value untouched.
bool ParseIniInteger(const QString& text, qint64* value) {
    QString t = text.trimmed();
    bool negative = false;
    if (t.startsWith(u'-') || t.startsWith(u'+')) {
        negative = t.front() == u'-';
        t.remove(0, 1);
    }
    bool ok = false;
    qint64 v = 0;
    if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        v = t.mid(2).toLongLong(&ok, 16);
    else if (t.startsWith(u'$'))
        v = t.mid(1).toLongLong(&ok, 16);
    else if (!t.isEmpty() && t.front().isDigit())
        v = t.toLongLong(&ok, 10);
    if (!ok)
        return false;
    *value = negative ? -v : v;
    return true;
}

// The result of Load is not passed on: after a failure the object simply has no lines, and
// LastError holds the reason.
TIniFile::TIniFile(const QString& fileName) {
    Load(fileName);
}

bool TIniFile::Load(const QString& fileName) {
    // The old content is dropped before any check, so a failed load leaves an empty object that
    // already carries the new name. A missing file counts as success, which lets a first Save
    // create it.
    FFileName = fileName;
    FLines.clear();
    FModified = false;
    QFile file(fileName);
    if (!file.exists())
        return true;
    // A pipe or a device would block the read or never end: settings are regular files only.
    const QFileInfo info(fileName);
    if (!info.isFile()) {
        FLastError = info.isDir() ? QStringLiteral("it is a folder")
                                  : QStringLiteral("it is not a regular file");
        return false;
    }
    if (info.size() > cMaxFileBytes) {
        FLastError = QStringLiteral("it is larger than %1 bytes").arg(cMaxFileBytes);
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        FLastError = file.errorString();
        return false;
    }
    LoadFromBytes(file.readAll());
    return true;
}

void TIniFile::LoadFromBytes(const QByteArray& bytes) {
    QByteArray data = bytes;
    FBom = data.startsWith("\xEF\xBB\xBF");
    if (FBom)
        data.remove(0, 3);
    // A single CRLF anywhere selects CRLF for all lines that ToBytes writes.
    FEol = data.contains("\r\n") ? QStringLiteral("\r\n") : QStringLiteral("\n");
    // "a\r\nb\r\n" splits into "a\r", "b\r" and an empty piece; the steps below turn that into the
    // two lines "a" and "b".
    QList<QByteArray> rawLines = data.split('\n');
    // A final line break ends the last line rather than starting an empty one.
    if (!rawLines.isEmpty() && rawLines.back().isEmpty())
        rawLines.removeLast();
    FLines.clear();
    FLines.reserve(rawLines.size());
    for (QByteArray& raw : rawLines) {
        // The carriage return must go before the bytes are stored, because ToBytes adds the
        // complete line end itself and would otherwise double it.
        if (raw.endsWith('\r'))
            raw.chop(1);
        FLines.append({DecodeLine(raw), raw});
    }
    FModified = false;
}

QByteArray TIniFile::ToBytes() const {
    QByteArray out;
    if (FBom)
        out += "\xEF\xBB\xBF";
    for (const Line& line : FLines) {
        // A null raw marks a line set by SetLine or InsertLine, whose text has to be encoded. A
        // line as read goes out with its own bytes, even if they are not valid UTF-8.
        out += line.raw.isNull() ? line.text.toUtf8() : line.raw;
        out += FEol.toLatin1();
    }
    return out;
}

void TIniFile::SetLine(int index, const QString& text) {
    FLines[index] = {text, QByteArray()};
    FModified = true;
}

// An index equal to the number of lines appends. Indexes found earlier at or behind this position
// are off by one afterwards.
void TIniFile::InsertLine(int index, const QString& text) {
    FLines.insert(index, {text, QByteArray()});
    FModified = true;
}

bool TIniFile::Save(const CommitHook& beforeCommit) {
    return SaveAs(FFileName, beforeCommit);
}

bool TIniFile::SaveAs(const QString& fileName, const CommitHook& beforeCommit) {
    FLastError.clear();
    if (fileName.isEmpty()) {
        FLastError = QStringLiteral("no file name");
        return false;
    }
    QSaveFile file(fileName);
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly)) {
        FLastError = file.errorString();
        return false;
    }
    // Settings files hold the listener's identity and counters: theirs alone, whatever the umask.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QByteArray bytes = ToBytes();
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        FLastError = file.errorString();
        file.cancelWriting();
        return false;
    }
    if (beforeCommit && !beforeCommit()) {
        FLastError = QStringLiteral("save abandoned before commit");
        file.cancelWriting();
        return false;
    }
    // commit() syncs the temporary file to disk and renames it over the old one; the folder's
    // own sync makes the rename itself survive a power loss.
    if (!file.commit()) {
        FLastError = file.errorString();
        return false;
    }
    SyncFolderOf(fileName);
    FFileName = fileName;
    FModified = false;
    return true;
}

// Text behind the first ']' is ignored: "[ Main ] x" gives "Main". "[]" is a header with an empty
// name and still ends the section before it. *name is left alone when the line is no header.
bool TIniFile::ParseSectionName(const QString& line, QString* name) {
    const QString t = line.trimmed();
    if (!t.startsWith(u'['))
        return false;
    const qsizetype close = t.indexOf(u']');
    if (close < 0)
        return false;
    *name = t.mid(1, close - 1).trimmed();
    return true;
}

bool TIniFile::ParseKeyLine(const QString& line, QString* key, QString* value) {
    const QString t = line.trimmed();
    if (t.isEmpty() || IsCommentLine(t))
        return false;
    // The first '=' splits the line, so "a=b=c" is key "a" with value "b=c". The test below
    // rejects both a line without '=' (-1) and one that starts with it (0).
    const qsizetype eq = t.indexOf(u'=');
    if (eq <= 0)
        return false;
    *key = t.left(eq).trimmed();
    if (key->isEmpty())
        return false;
    *value = Unquote(t.mid(eq + 1).trimmed());
    return true;
}

// With duplicate headers the first one wins; lookups do not continue into a later section of the
// same name.
int TIniFile::FindSection(const QString& section) const {
    QString name;
    for (int i = 0; i < FLines.size(); ++i) {
        if (ParseSectionName(FLines[i].text, &name) &&
            name.compare(section, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// Stops at the next header of whatever name, or at the end of the list. For a section without
// lines the result is headerIndex + 1, an empty range.
int TIniFile::SectionEnd(int headerIndex) const {
    QString name;
    int i = headerIndex + 1;
    while (i < FLines.size() && !ParseSectionName(FLines[i].text, &name))
        ++i;
    return i;
}

// Returns the key as spelled in the file, which WriteString needs to rewrite the line. Of
// duplicate keys the first counts; a missing section or key gives index -1.
TIniFile::KeyLine TIniFile::FindKey(const QString& section, const QString& key) const {
    const int header = FindSection(section);
    if (header < 0)
        return {};
    const int end = SectionEnd(header);
    QString k, v;
    for (int i = header + 1; i < end; ++i) {
        if (ParseKeyLine(FLines[i].text, &k, &v) && k.compare(key, Qt::CaseInsensitive) == 0)
            return {i, k, v};
    }
    return {};
}

bool TIniFile::SectionExists(const QString& section) const {
    return FindSection(section) >= 0;
}

bool TIniFile::ValueExists(const QString& section, const QString& key) const {
    return FindKey(section, key).index >= 0;
}

// Keys come back with the file's spelling, duplicates included; comments and lines without a
// usable '=' are left out.
QStringList TIniFile::ReadSection(const QString& section) const {
    QStringList keys;
    const int header = FindSection(section);
    if (header < 0)
        return keys;
    const int end = SectionEnd(header);
    QString k, v;
    for (int i = header + 1; i < end; ++i) {
        if (ParseKeyLine(FLines[i].text, &k, &v))
            keys << k;
    }
    return keys;
}

QStringList TIniFile::Sections() const {
    QStringList names;
    QString name;
    for (const Line& line : FLines) {
        if (ParseSectionName(line.text, &name))
            names << name;
    }
    return names;
}

QString TIniFile::ReadString(const QString& section, const QString& key, const QString& def) const {
    const KeyLine found = FindKey(section, key);
    return found.index >= 0 ? found.value : def;
}

qint64 TIniFile::ReadInt64(const QString& section, const QString& key, qint64 def) const {
    qint64 value = 0;
    // The empty default makes a missing entry fail the parse, so missing and unreadable entries
    // both end at def.
    return ParseIniInteger(ReadString(section, key, QString()), &value) ? value : def;
}

int TIniFile::ReadInteger(const QString& section, const QString& key, int def) const {
    const qint64 value = ReadInt64(section, key, def);
    // Hexadecimal values up to 0xFFFFFFFF are 32-bit patterns (colours, flags): wrap them.
    const QString text = ReadString(section, key, QString()).trimmed();
    const bool hex =
        text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive) || text.startsWith(u'$');
    // "0xFF000000" is 4278190080, too large for an int, and wraps to -16777216. The same number
    // written in decimal is not taken as a bit pattern and gives def.
    if (hex && value > std::numeric_limits<int>::max() && value <= 0xFFFFFFFFLL)
        return static_cast<int>(static_cast<quint32>(value));
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return def;
    return static_cast<int>(value);
}

// Text that is no number, such as "yes" or "true", gives def rather than false.
bool TIniFile::ReadBool(const QString& section, const QString& key, bool def) const {
    return ReadInt64(section, key, def ? 1 : 0) != 0;
}

void TIniFile::WriteString(const QString& section, const QString& key, const QString& value) {
    // Line breaks would split the entry into lines that read back as something else.
    QString clean = value;
    // Each character is replaced on its own, so "a\r\nb" is stored with two spaces between a and
    // b.
    clean.replace(u'\r', u' ').replace(u'\n', u' ');
    // An existing entry keeps its key's spelling: with "Volume=5" in the file, writing 7 to
    // "volume" gives "Volume=7".
    const KeyLine found = FindKey(section, key);
    if (found.index >= 0) {
        // The same value keeps the listener's line as it is (spacing, quotes, encoding).
        if (found.value != clean)
            SetLine(found.index, found.key + u'=' + clean);
        return;
    }
    const QString line = key + u'=' + clean;
    const int header = FindSection(section);
    if (header < 0) {
        // A blank line sets the new section apart, unless the file is empty or already ends with
        // one. Each insertion below asks for the size again, so header and entry land in order.
        if (!FLines.isEmpty() && !FLines.back().text.trimmed().isEmpty())
            InsertLine(FLines.size(), QString());
        InsertLine(FLines.size(), u'[' + section + u']');
        InsertLine(FLines.size(), line);
        return;
    }
    // Append behind the section's last non-blank line, so blank separators stay in place.
    int insertAt = SectionEnd(header);
    // Stopping at header + 1 puts the entry directly below the header when the section holds
    // nothing but blank lines.
    while (insertAt > header + 1 && FLines[insertAt - 1].text.trimmed().isEmpty())
        --insertAt;
    InsertLine(insertAt, line);
}

void TIniFile::WriteInteger(const QString& section, const QString& key, qint64 value) {
    WriteString(section, key, QString::number(value));
}

void TIniFile::WriteBool(const QString& section, const QString& key, bool value) {
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TIniFile::DeleteKey(const QString& section, const QString& key) {
    // A key may appear twice in a hand-edited file; remove every copy.
    for (KeyLine found = FindKey(section, key); found.index >= 0; found = FindKey(section, key)) {
        // Removal shifts the lines behind it, so the loop searches again each time rather than
        // reusing an index.
        FLines.removeAt(found.index);
        FModified = true;
    }
}

void TIniFile::EraseSection(const QString& section) {
    for (int header = FindSection(section); header >= 0; header = FindSection(section)) {
        const int end = SectionEnd(header);
        FLines.erase(FLines.begin() + header, FLines.begin() + end);
        FModified = true;
    }
}
