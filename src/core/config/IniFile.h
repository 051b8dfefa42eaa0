#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

// An INI file with the semantics listeners' existing files rely on: sections and keys are found
// without regard to case, values are trimmed and may contain '=', and every line the program
// does not change (comments, unknown keys, stray text) is written back byte for byte, whatever
// its encoding. A line that is not valid UTF-8 (files edited with a Latin-1 editor) is read as
// Windows-1252. The file is held in memory; Save() replaces it on disk atomically.
class TIniFile {
public:
    // Settings files are a few kilobytes; a larger one is no settings file.
    static constexpr qint64 cMaxFileBytes = 4 * 1024 * 1024;

    // Runs after the new content is written and flushed to the temporary file, before it
    // replaces the old file. Returning false abandons the save (the old file stays intact).
    using CommitHook = std::function<bool()>;

    TIniFile() = default;
    explicit TIniFile(const QString& fileName);

    // Reads the file; a missing file reads as empty. Never throws: broken lines are kept
    // as text and ignored for lookups. False (LastError says why) for what cannot be read,
    // and for anything that is not a regular file or is larger than cMaxFileBytes.
    bool Load(const QString& fileName);
    void LoadFromBytes(const QByteArray& bytes);
    QByteArray ToBytes() const;
    // Writes to a temporary file in the same folder, flushes it and renames it over the old
    // file. Returns false (and leaves the old file untouched) when any step fails.
    bool Save(const CommitHook& beforeCommit = {});
    bool SaveAs(const QString& fileName, const CommitHook& beforeCommit = {});
    QString FileName() const { return FFileName; }
    QString LastError() const { return FLastError; }

    bool SectionExists(const QString& section) const;
    bool ValueExists(const QString& section, const QString& key) const;
    QStringList ReadSection(const QString& section) const; // key names in file order
    QStringList Sections() const;

    QString ReadString(const QString& section, const QString& key, const QString& def) const;
    // Decimal, or hexadecimal after "0x"; an unreadable value gives the default.
    qint64 ReadInt64(const QString& section, const QString& key, qint64 def) const;
    int ReadInteger(const QString& section, const QString& key, int def) const;
    // Read as an integer: non-zero is true.
    bool ReadBool(const QString& section, const QString& key, bool def) const;

    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteInteger(const QString& section, const QString& key, qint64 value);
    void WriteBool(const QString& section, const QString& key, bool value); // "1" / "0"

    void DeleteKey(const QString& section, const QString& key);
    void EraseSection(const QString& section);
    bool Modified() const { return FModified; }

private:
    // One line without its line end. Raw holds the bytes as read while the line is unchanged;
    // a changed line has none and is written as UTF-8.
    struct Line {
        QString text;
        QByteArray raw;
    };
    struct KeyLine {
        int index = -1;
        QString key;
        QString value;
    };
    // Line index of the section header, or -1.
    int FindSection(const QString& section) const;
    // [first, end) lines that belong to the section whose header is at headerIndex.
    int SectionEnd(int headerIndex) const;
    KeyLine FindKey(const QString& section, const QString& key) const;
    static bool ParseSectionName(const QString& line, QString* name);
    static bool ParseKeyLine(const QString& line, QString* key, QString* value);

    void SetLine(int index, const QString& text);
    void InsertLine(int index, const QString& text);

    QString FFileName;
    QList<Line> FLines;
    QString FEol = QStringLiteral("\n");
    bool FBom = false;
    bool FModified = false;
    QString FLastError;
};

// Parses an integer the way the INI reader does ("0x" hex, surrounding blanks ignored).
bool ParseIniInteger(const QString& text, qint64* value);
