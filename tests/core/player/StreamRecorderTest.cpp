// Recording the playing station from a real icecast2 whose song titles change: one file per song
// in the stream's own format, named after its title, the cut-off first and last songs marked.
#include "core/player/StreamRecorder.h"

#include "IcecastSuite.h"
#include "PulseTestServer.h"
#include "core/player/StreamPlayer.h"
#include "core/session/TRadioSession.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using State = IStreamPlayer::EState;

// One stream format under test: the encoder arguments and container the source sends, and the
// suffix its recorded files must carry.
struct RecordCase {
    const char* mount;
    QStringList codec;
    const char* contentType;
    const char* container;
    const char* suffix;
};

// The file's audio decoded by the ffmpeg command-line tool, as 44,100 Hz stereo 16-bit.
QByteArray DecodeFile(const QString& path) {
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), path,
                  QStringLiteral("-f"), QStringLiteral("s16le"), QStringLiteral("-ac"),
                  QStringLiteral("2"), QStringLiteral("-ar"), QStringLiteral("44100"),
                  QStringLiteral("-")});
    // A failed decode returns no samples; AnalyseTone then reports zeros and the tone checks fail,
    // naming the file.
    if (!ffmpeg.waitForFinished(30000) || ffmpeg.exitCode() != 0)
        return {};
    return ffmpeg.readAllStandardOutput();
}

// QFileInfo gives size 0 for a file that does not exist, so a wait can poll a name before the
// recorder has created it.
qint64 SizeOf(const QDir& dir, const QString& name) {
    return QFileInfo(dir.filePath(name)).size();
}

class Recording : public IcecastSuite<RecordCase> {};

// Runs once per mount. Four titles pass while one recording runs: the one it joins, two complete
// songs and one cut off by Stop. Names are checked for all four, sound only for the two complete
// ones.
TEST_P(Recording, SplitsAtTitlesIntoPlayableFilesNamedAfterThem) {
    ASSERT_TRUE(server_->Ready()) << server_->Error().toStdString();
    const RecordCase& c = GetParam();
    const QString mount = QString::fromLatin1(c.mount);
    const QString suffix = QString::fromLatin1(c.suffix);
    IcecastTestServer::Source source;
    source.mount = mount;
    source.codec = c.codec;
    source.contentType = QString::fromLatin1(c.contentType);
    source.container = QString::fromLatin1(c.container);
    ASSERT_TRUE(server_->StartSource(source));

    QTemporaryDir folder;
    TRadioSession session(TRadioSessionParts{
        [] { return std::make_unique<StreamPlayer>(QStringLiteral("null")); }, {}, {}, {}});
    session.RebuildPlayer();
    session.SetRecordFolder(folder.path());
    QSignalSpy failures(&session, &TRadioSession::RecordingFailed);
    session.Play(TStationRec{}, server_->Url(mount));
    ASSERT_TRUE(QTest::qWaitFor([&] { return session.State() == State::Playing; }, 20000));
    // Recording joins the song the listener hears mid-way.
    QSignalSpy heard(session.Player(), &IStreamPlayer::BroadcastMeta);
    // The spy above exists before the title is sent, so the signal cannot slip by unseen. Waiting
    // for it ensures the session knows this title when recording starts, since the first file must
    // be named after it.
    ASSERT_TRUE(server_->SetTitle(mount, QStringLiteral("Before - Joined Late")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !heard.isEmpty(); }, 20000));
    ASSERT_TRUE(session.SetRecording(true));
    EXPECT_TRUE(session.Recording());

    const QDir dir(folder.path());
    const QString songs[] = {QStringLiteral("Artist One - First/Song"),
                             QStringLiteral("Artist Two - Second Song"),
                             QStringLiteral("Artist Three - Third Song")};
    // The slash in the first title must become a dash, or it would name a subfolder. The last song
    // has no following title to complete it, so it is expected with the partial mark.
    const QString files[] = {QStringLiteral("Artist One - First-Song") + suffix,
                             QStringLiteral("Artist Two - Second Song") + suffix,
                             QStringLiteral("Artist Three - Third Song (partial)") + suffix};
    for (const QString& song : songs) {
        ASSERT_TRUE(server_->SetTitle(mount, song));
        // While a song is being written its file has the plain name, the third one too; its
        // partial mark is expected only after Stop.
        const QString growing = RecordingFileName(song, suffix);
        // Two seconds of audio of each song reach the file before the next title.
        ASSERT_TRUE(QTest::qWaitFor([&] { return SizeOf(dir, growing) > 24000; }, 30000))
            << growing.toStdString();
    }
    // Stopping playback must end the recording as well: SetRecording(false) is never called.
    session.Stop();
    EXPECT_FALSE(session.Recording());
    EXPECT_EQ(failures.count(), 0)
        << (failures.isEmpty() ? std::string() : failures.first().first().toString().toStdString());

    QStringList names = dir.entryList(QDir::Files);
    EXPECT_TRUE(names.contains(QStringLiteral("Before - Joined Late (partial)") + suffix))
        << names.join(u',').toStdString();
    for (const QString& name : files)
        EXPECT_TRUE(names.contains(name))
            << name.toStdString() << " in " << names.join(u',').toStdString();
    for (int complete = 0; complete < 2; ++complete) {
        // DecodeFile delivers 44,100 Hz stereo, matching AnalyseTone's default rate, so both
        // formats are measured alike.
        const ToneCheck tone = AnalyseTone(DecodeFile(dir.filePath(files[complete])));
        EXPECT_NEAR(tone.frequency, 440, 10) << files[complete].toStdString();
        EXPECT_GT(tone.rms, 1000) << files[complete].toStdString();
        // The wait above let more than 24,000 bytes reach each file: 1.5 seconds at 128 kbit/s, 2
        // seconds at 96 kbit/s. One second therefore leaves room for quiet edges and for data lost
        // at the cuts.
        EXPECT_GT(tone.seconds, 1.0) << files[complete].toStdString();
    }
    server_->KillSource(mount);
}

INSTANTIATE_TEST_SUITE_P(
    Mounts, Recording,
    ::testing::Values(
        RecordCase{"/rec.mp3", {"-c:a", "libmp3lame", "-b:a", "128k"}, "audio/mpeg", "mp3", ".mp3"},
        RecordCase{"/rec.aac", {"-c:a", "aac", "-b:a", "96k"}, "audio/aac", "adts", ".aac"}),
    [](const ::testing::TestParamInfo<RecordCase>& param) {
        // GoogleTest allows only letters, digits and underscores in these names, so ".mp3" becomes
        // "mp3" without its dot.
        return std::string(param.param.suffix).substr(1);
    });

// Two refusals at two levels: the session refuses because no station plays, the recorder because
// its folder cannot be created. Each must leave a message for the listener.
TEST(RecordingStart, RefusedWhileNothingPlaysOrTheFolderCannotBeMade) {
    QTemporaryDir base;
    // A plain file stands where a parent folder would be needed. Creating a folder below it fails
    // for every user, even root, which removing write permission would not ensure.
    QFile blocker(base.filePath(QStringLiteral("taken")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    TRadioSession session(TRadioSessionParts{
        [] { return std::make_unique<StreamPlayer>(QStringLiteral("null")); }, {}, {}, {}});
    session.RebuildPlayer();
    QString error;
    EXPECT_FALSE(session.SetRecording(true, &error));
    EXPECT_EQ(error, QStringLiteral("Recording starts once a station plays."));

    StreamRecorder recorder;
    const QString underAFile = base.filePath(QStringLiteral("taken/VyrentaFM"));
    EXPECT_FALSE(recorder.Start(underAFile, &error));
    // The message must contain the path as the platform writes it, so the listener can tell which
    // folder failed.
    EXPECT_TRUE(error.contains(QDir::toNativeSeparators(underAFile))) << error.toStdString();
    EXPECT_FALSE(recorder.Active());
}

// Titles come from the station, so they may hold path separators, control characters or nothing at
// all. Each case pairs such a title with the exact file name expected.
TEST(RecordingFileNames, AreSafeShortAndNeverHidden) {
    struct Case {
        QString title;
        QString expected;
    };
    const QString longTitle(300, u'x');
    // Slashes and backslashes become dashes, and leading dots and dashes go: "../../etc/passwd"
    // ends as "etc-passwd". Line breaks turn into spaces, while the bell and the direction
    // override vanish. A blank title falls back to "Recording". The length limit is 180 bytes of
    // UTF-8 before the suffix: 300 times x is cut to 180, but é takes two bytes, so 100 of them
    // (200 bytes) are cut to 90.
    const Case cases[] = {
        {QStringLiteral("Artist - Title"), QStringLiteral("Artist - Title.mp3")},
        {QStringLiteral("AC/DC - Back\\In Black"), QStringLiteral("AC-DC - Back-In Black.mp3")},
        {QStringLiteral("../../etc/passwd"), QStringLiteral("etc-passwd.mp3")},
        {QStringLiteral("...hidden"), QStringLiteral("hidden.mp3")},
        {QStringLiteral("Bell\x07 and\nnew\u2028line\u202e"),
         QStringLiteral("Bell and new line.mp3")},
        {QStringLiteral("What? <Yes>: \"no\" | *"), QStringLiteral("What_ _Yes__ _no_ _ _.mp3")},
        {QStringLiteral("  \t "), QStringLiteral("Recording.mp3")},
        {QStringLiteral("Ends with dots..."), QStringLiteral("Ends with dots.mp3")},
        {longTitle, QString(180, u'x') + QStringLiteral(".mp3")},
        {QString(100, QChar(0x00E9)), QString(90, QChar(0x00E9)) + QStringLiteral(".mp3")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RecordingFileName(c.title, QStringLiteral(".mp3")), c.expected)
            << c.title.toStdString();
}

} // namespace
