// Requests to play something from the desktop: they wait for the start sequence, and a later
// start's message is checked before it plays.
#include "app/OpenRequests.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Records what the opener plays and reports. The two lists are declared before the opener because
// its callbacks write to them: members are destroyed in reverse order, so the lists outlive it.
struct OpenRequestsTest : ::testing::Test {
    QStringList played;
    QStringList errors;
    TOpenRequests opener{[this](const QString& a) { played << a; },
                         [this](const QString& e) { errors << e; }};
};

TEST_F(OpenRequestsTest, ARequestBeforeStartUpWaitsAndOnlyTheLatestPlays) {
    opener.AddArgument("http://127.0.0.1:1/a", QDir::rootPath());
    // Replaces the waiting request /a, so SetReady plays only /b. The second SetReady finds
    // nothing waiting and must not play /b again.
    opener.AddArgument("http://127.0.0.1:1/b", QDir::rootPath());
    EXPECT_TRUE(played.isEmpty());
    opener.SetReady();
    EXPECT_EQ(played, QStringList{"http://127.0.0.1:1/b"});
    opener.SetReady();
    EXPECT_EQ(played.size(), 1);
}

TEST_F(OpenRequestsTest, AfterStartUpARequestPlaysAtOnce) {
    opener.SetReady();
    // The result tells the two kinds of message apart: true for "open", which also turns icy into
    // http before playing, and false for "activate", which plays nothing.
    EXPECT_TRUE(opener.HandleMessage("open", {"icy://127.0.0.1:1/c"}));
    EXPECT_EQ(played, QStringList{"http://127.0.0.1:1/c"});
    EXPECT_FALSE(opener.HandleMessage("activate", {}));
    EXPECT_EQ(played.size(), 1);
}

TEST_F(OpenRequestsTest, AMessageWithARelativePathOrABadAddressPlaysNothing) {
    opener.SetReady();
    // A message carries no folder, so a relative path in it cannot be resolved and is refused.
    // Each of the two entries reports its own error.
    opener.HandleMessage("open", {"radio.pls", "ftp://x/y"});
    EXPECT_TRUE(played.isEmpty());
    EXPECT_EQ(errors.size(), 2);
}

TEST(OpenRequestsMessage, ALaterStartSendsResolvedAddressesOrActivates) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile file(dir.filePath("radio.pls"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    QStringList errors;
    // Of the two names only radio.pls exists. The message is therefore the word "open" plus one
    // address, and the missing file ends up in the error list instead.
    const QStringList message =
        TOpenRequests::MessageFor({"radio.pls", "nothing.m3u"}, dir.path(), &errors);
    ASSERT_EQ(message.size(), 2);
    EXPECT_EQ(message[0], "open");
    EXPECT_TRUE(message[1].startsWith("file:///")) << message[1].toStdString();
    EXPECT_TRUE(message[1].endsWith("/radio.pls"));
    EXPECT_EQ(errors.size(), 1);

    // Without arguments the message is the single word "activate"; the error list is optional and
    // may be null.
    EXPECT_EQ(TOpenRequests::MessageFor({}, dir.path(), nullptr), QStringList{"activate"});
}

} // namespace

namespace {

// A station list file is imported, never played: every one given waits for the start and the
// importer, and a later start's message carries it as an absolute file address.
TEST(OpenRequestsStationList, EveryStationListWaitsForTheStartAndIsImported) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const char* name : {"a.sfm", "b.SFM"}) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QStringList played;
    QStringList imported;
    // Built without the error callback, which is optional.
    TOpenRequests opener([&](const QString& a) { played << a; });
    // The two lists arrive by different routes, one as an argument of this start and one through a
    // later start's message. The second also has its ending in capitals.
    opener.AddArgument("a.sfm", dir.path());
    const QStringList message = TOpenRequests::MessageFor({"b.SFM"}, dir.path(), nullptr);
    ASSERT_EQ(message.size(), 2);
    EXPECT_TRUE(message[1].startsWith("file:///")) << message[1].toStdString();
    // The first entry is the kind of message; mid(1) passes on only the addresses.
    EXPECT_TRUE(opener.HandleMessage(message[0], message.mid(1)));
    // Being ready is not enough for imports: they stay pending until there is an importer. Unlike
    // streams, where the latest request replaces the one before, both are kept.
    opener.SetReady();
    EXPECT_EQ(opener.PendingImports().size(), 2); // no importer yet

    // Setting the importer hands over the waiting files at once, in order of arrival. It gets
    // local paths, although the message carried a file address.
    opener.SetImport([&](const QString& path) { imported << path; });
    EXPECT_EQ(imported, (QStringList{QFileInfo(dir.filePath("a.sfm")).canonicalFilePath(),
                                     QFileInfo(dir.filePath("b.SFM")).canonicalFilePath()}));
    EXPECT_TRUE(played.isEmpty());
    EXPECT_TRUE(opener.PendingImports().isEmpty());
}

} // namespace
