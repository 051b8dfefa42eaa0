/*
 * Pins down how TIniFile reads, changes and saves INI text. The parsing tests work on bytes in
 * memory and compare the values read or the exact output of ToBytes; the saving tests use a
 * temporary folder to show that a save either puts the complete new file in place or leaves the
 * old one alone. Behind both stands one rule: lines that are not changed go back out byte for
 * byte, whatever their encoding, line ending or meaning.
 */
#include "core/config/IniFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A file that cannot be opened also gives an empty array, so compare the result with content that
// is not empty.
QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A failed ASSERT leaves only this helper, not the calling test, and it needs a function that
// returns void.
void WriteAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The text ends at its first zero byte, so input that contains one has to be built with an
// explicit length instead.
TIniFile FromText(const char* text) {
    TIniFile ini;
    ini.LoadFromBytes(QByteArray(text));
    return ini;
}

} // namespace

TEST(IniFile, FindsSectionsAndKeysWithoutRegardToCase) {
    const TIniFile ini = FromText("[User]\nAccount = bob \n[system]\nLastStopBySaveState=1\n");
    EXPECT_EQ(ini.ReadString("USER", "account", "-"), "bob");
    EXPECT_TRUE(ini.ReadBool("System", "laststopbysavestate", false));
    EXPECT_TRUE(ini.SectionExists("SYSTEM"));
    EXPECT_TRUE(ini.ValueExists("user", "ACCOUNT"));
    EXPECT_FALSE(ini.ValueExists("System", "Account"));
}

TEST(IniFile, ReadsValuesTheWayStoredFilesNeed) {
    const TIniFile ini = FromText("[C]\n"
                                  "url=https://x.test/?a=1&b=2\n"
                                  "quoted=\"two words\"\n"
                                  "empty=\n"
                                  "; Hidden=1\n"
                                  "noequals\n");
    // Only the first equals sign separates key and value; the later ones belong to the value.
    EXPECT_EQ(ini.ReadString("C", "url", ""), "https://x.test/?a=1&b=2");
    EXPECT_EQ(ini.ReadString("C", "quoted", ""), "two words");
    EXPECT_EQ(ini.ReadString("C", "empty", "def"), ""); // present but empty is not missing
    EXPECT_EQ(ini.ReadString("C", "missing", "def"), "def");
    EXPECT_FALSE(ini.ValueExists("C", "; Hidden"));
    // Keys come in file order, without the comment and without the line that has no equals sign.
    EXPECT_EQ(ini.ReadSection("C"), QStringList({"url", "quoted", "empty"}));
}

TEST(IniFile, ReadsIntegersAndBooleans) {
    struct Case {
        const char* value;
        int def;
        int expected;
    } const cases[] = {
        {"42", 7, 42},  {" -5 ", 7, -5},       {"0x1F", 7, 31},       {"0XfF", 7, 255},
        {"$10", 7, 16}, {"0xFFFFFFFF", 7, -1}, {"12abc", 7, 7},       {"", 7, 7},
        {"abc", 7, 7},  {"0x", 7, 7},          {"99999999999", 7, 7}, {"1.5", 7, 7},
    };
    for (const Case& c : cases) {
        TIniFile ini;
        ini.WriteString("S", "K", c.value);
        // A value counts only if all of it is a number: "12abc" gives the default 7 and not 12.
        // Hex may fill all 32 bits, so 0xFFFFFFFF becomes -1, while the decimal 99999999999 does
        // not fit and gives the default.
        EXPECT_EQ(ini.ReadInteger("S", "K", c.def), c.expected) << c.value;
    }
    const TIniFile ini = FromText("[S]\na=1\nb=0\nc=2\nd=yes\n");
    EXPECT_TRUE(ini.ReadBool("S", "a", false));
    EXPECT_FALSE(ini.ReadBool("S", "b", true));
    EXPECT_TRUE(ini.ReadBool("S", "c", false)); // any non-zero number
    EXPECT_TRUE(ini.ReadBool("S", "d", true));  // unreadable: default
    EXPECT_FALSE(ini.ReadBool("S", "d", false));
}

TEST(IniFile, WritesKeepEveryOtherLine) {
    TIniFile ini = FromText("; written by hand\r\n"
                            "[User]\r\n"
                            "InitialStart=1\r\n"
                            "Unknown=keep me\r\n"
                            "\r\n"
                            "[Other]\r\n"
                            "x=1\r\n");
    // The key is found despite its different case, and the file keeps its own spelling,
    // InitialStart.
    ini.WriteBool("user", "initialstart", false);
    // A new key goes after the last key of its section, before the blank line that separates it
    // from [Other].
    ini.WriteString("User", "Account", "bob");
    // A missing section is added at the end after a blank line, with the \r\n endings the file
    // already uses.
    ini.WriteInteger("Metric", "TotalStarts", 3);
    ini.DeleteKey("OTHER", "X");
    EXPECT_EQ(ini.ToBytes(), QByteArray("; written by hand\r\n"
                                        "[User]\r\n"
                                        "InitialStart=0\r\n"
                                        "Unknown=keep me\r\n"
                                        "Account=bob\r\n"
                                        "\r\n"
                                        "[Other]\r\n"
                                        "\r\n"
                                        "[Metric]\r\n"
                                        "TotalStarts=3\r\n"));
}

TEST(IniFile, ValuesCannotInjectLinesOrSections) {
    TIniFile ini;
    ini.WriteString("User", "Account", "bob\n[System]\nLastStopBySaveState=1");
    TIniFile back;
    // The text is parsed again because a line break that got through would only show then, as a
    // [System] section of its own.
    back.LoadFromBytes(ini.ToBytes());
    EXPECT_FALSE(back.SectionExists("System"));
    EXPECT_EQ(back.ReadSection("User"), QStringList({"Account"}));
}

TEST(IniFile, EraseSectionAndMissingFile) {
    TIniFile ini = FromText("[A]\nk=1\n[B]\nk=2\n[a]\nk=3\n");
    // The name matches without regard to case and may occur more than once: both [A] and [a] go,
    // and only [B] is left.
    ini.EraseSection("A");
    EXPECT_EQ(ini.Sections(), QStringList({"B"}));
    QTemporaryDir dir;
    TIniFile missing;
    // A missing file is not an error: Load succeeds and reads then give their defaults.
    EXPECT_TRUE(missing.Load(dir.filePath("none.ini")));
    EXPECT_EQ(missing.ReadInteger("A", "k", 5), 5);
}

TEST(IniFile, BrokenOrBinaryInputReadsWhatItCan) {
    // The text starts with a UTF-8 byte order mark, which must not hide the first section header.
    QByteArray bytes("\xEF\xBB\xBF[User]\nAccount=bob\n");
    // The length of 16 is given because the data starts with a zero byte, where a plain C string
    // would end.
    bytes += QByteArray("\x00\xff\xfe[\n=\n[]\n]]]=x\n", 16);
    // The last line has no line break and must still be read.
    bytes += "[System]\nLastStopBySaveState=1";
    TIniFile ini;
    ini.LoadFromBytes(bytes);
    EXPECT_EQ(ini.ReadString("User", "Account", ""), "bob");
    EXPECT_TRUE(ini.ReadBool("System", "LastStopBySaveState", false));
}

TEST(IniFile, SaveReplacesTheFileAndReadsBack) {
    QTemporaryDir dir;
    const QString path = dir.filePath("app.ini");
    WriteAll(path, "[User]\nOld=1\n");
    TIniFile ini(path);
    ini.WriteString("User", "New", "x=y");
    ASSERT_TRUE(ini.Save()) << ini.LastError().toStdString();
    EXPECT_EQ(ReadAll(path), QByteArray("[User]\nOld=1\nNew=x=y\n"));
    // Once the save is done, no temporary file may remain in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"app.ini"}));
}

TEST(IniFile, FailedSaveLeavesTheOldFileIntact) {
    QTemporaryDir dir;
    const QString path = dir.filePath("app.ini");
    const QByteArray old("[User]\nInstID=abc\n");
    WriteAll(path, old);
    TIniFile ini(path);
    ini.WriteString("User", "InstID", "new");
    bool reachedCommit = false;
    const bool saved = ini.Save([&] {
        // The new content is written and flushed to the temporary file: fail right here.
        reachedCommit = true;
        return false;
    });
    EXPECT_FALSE(saved);
    EXPECT_TRUE(reachedCommit);
    EXPECT_FALSE(ini.LastError().isEmpty());
    EXPECT_EQ(ReadAll(path), old);
    // A new object reads from disk; the one above still holds "new" in memory and would say
    // nothing about the file.
    EXPECT_EQ(TIniFile(path).ReadString("User", "InstID", ""), "abc");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"app.ini"}));
}

TEST(IniFile, SaveIntoMissingFolderFails) {
    QTemporaryDir dir;
    TIniFile ini;
    ini.WriteString("A", "b", "c");
    // A save does not create missing folders; it fails and leaves a message in LastError.
    EXPECT_FALSE(ini.SaveAs(dir.filePath("no/such/folder/app.ini")));
    EXPECT_FALSE(ini.LastError().isEmpty());
}

// Files edited with a Latin-1 editor: the lines the program does not change go back to disk
// exactly as they were, and their values read as the listener wrote them.
TEST(IniFile, LinesInOtherEncodingsSurviveASaveByteForByte) {
    QTemporaryDir dir;
    const QString path = dir.filePath("app.ini");
    const QByteArray latin1Comment("; Caf\xE9 au lait \x80 5\r\n");
    const QByteArray latin1Value("Favourite=Caf\xE9 \x93quoted\x94\r\n");
    // Neither sequence is valid UTF-8: \xC3 lacks its continuation byte, and \xED\xA0\x80 encodes
    // a surrogate. The line must come back unchanged all the same.
    const QByteArray brokenUtf8("Stray=\xC3\x28 and \xED\xA0\x80\r\n");
    const QByteArray old = latin1Comment + "[User]\r\n" + latin1Value + brokenUtf8 +
                           "Account = \xE9t\xE9\r\n" + "SleepTimer=60\r\n";
    WriteAll(path, old);
    TIniFile ini(path);
    // The bytes \x93 and \x94 are curly quotes in Windows-1252 but control characters in strict
    // Latin-1, so the fallback reads them the Windows way. Unlike straight quotes around a value,
    // they are kept.
    EXPECT_EQ(ini.ReadString("User", "Favourite", ""), QString::fromUtf8("Café “quoted”"));
    EXPECT_EQ(ini.ReadString("User", "Account", ""), QString::fromUtf8("été"));
    ini.WriteString("User", "Account", QString::fromUtf8("été")); // the same value: untouched
    ini.WriteInteger("User", "SleepTimer", 30);
    ASSERT_TRUE(ini.Save()) << ini.LastError().toStdString();
    EXPECT_EQ(ReadAll(path), latin1Comment + "[User]\r\n" + latin1Value + brokenUtf8 +
                                 "Account = \xE9t\xE9\r\n" + "SleepTimer=30\r\n");
}

TEST(IniFile, ChangedLineInOtherEncodingIsWrittenAsUtf8) {
    TIniFile ini = FromText("[User]\nAccount=Jos\xE9\n");
    ini.WriteString("User", "Account", QString::fromUtf8("José María"));
    // The whole line is encoded anew, so the old \xE9 becomes \xC3\xA9 as well and the line does
    // not mix two encodings. The literal is split before the final "a" because that letter would
    // otherwise be taken as another hex digit of \xAD.
    EXPECT_EQ(ini.ToBytes(), QByteArray("[User]\nAccount=Jos\xC3\xA9 Mar\xC3\xAD"
                                        "a\n"));
    TIniFile back;
    back.LoadFromBytes(ini.ToBytes());
    EXPECT_EQ(back.ReadString("User", "Account", ""), QString::fromUtf8("José María"));
}
