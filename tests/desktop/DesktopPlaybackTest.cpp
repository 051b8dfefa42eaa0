/*
 * Feeds raw stream titles through a playing station and checks the artist and title that come out,
 * then rebuilds the playback object over a directory holding old files to check which ones it
 * deletes. Both tests work on the session and playback the fixture sets up.
 */
#include "DesktopFixture.h"

#include <QFile>

namespace {

class DesktopPlaybackTest : public DesktopFixture {};

struct SplitCase {
    const char* name;
    QByteArray raw;
    const char* artist; // UTF-8
    const char* title;  // UTF-8
};

// Remotes show artist and title apart; the cleaned title splits at its first separator.
const SplitCase kSplitCases[] = {
    {"plain", "Miles Davis - So What", "Miles Davis", "So What"},
    {"second dash stays in the title", "A - B - C", "A", "B - C"},
    {"em dash", "Nina Simone \xE2\x80\x94 Feeling Good", "Nina Simone", "Feeling Good"},
    {"no separator: all title", "Morning show with Anna", "", "Morning show with Anna"},
    {"reference decoded first", "Zo&#235; &amp; Co - Song", "Zo\u00EB & Co", "Song"},
};

TEST_F(DesktopPlaybackTest, SplitsTheCleanedTitleIntoArtistAndTitle) {
    ListenerPlays(0);
    // All cases run on one playing station, so each also proves the former artist is replaced: the
    // fourth must end with an empty artist right after "Nina Simone".
    for (const SplitCase& c : kSplitCases) {
        Title(c.raw);
        EXPECT_EQ(FPlayback->Artist().toStdString(), std::string(c.artist)) << c.name;
        EXPECT_EQ(FPlayback->Title().toStdString(), std::string(c.title)) << c.name;
    }
}

TEST_F(DesktopPlaybackTest, CoversLeftByAnEarlierRunAreRemovedAndOthersStay) {
    const QString left = Covers.filePath(QStringLiteral("playing-123-4.png"));
    const QString favourite = Covers.filePath(QStringLiteral("17.png"));
    for (const QString& file : {left, favourite}) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // Reset first, because make_unique alone would build the new object while the old one still
    // lived.
    FPlayback.reset();
    FPlayback = std::make_unique<TDesktopPlayback>(*FSession, Steps(), Covers.path());
    EXPECT_FALSE(QFile::exists(left));
    EXPECT_TRUE(QFile::exists(favourite));
}

} // namespace
