#include "FakeStreamHost.h"
#include "RadioFixture.h"
#include "core/player/StreamAddress.h"
#include "core/player/StreamPlayer.h"
#include "ui/widgets/TLedScope.h"

#include <QInputDialog>
#include <QLineEdit>
#include <QTest>

namespace {

using fakes::FakeStreamHost;

FakeStreamHost::Route Station(const QByteArray& title) {
    FakeStreamHost::Route route = fakes::TitledStation(title, 64000);
    route.headers.emplace_back("icy-name", "Loopback FM");
    return route;
}

// The radio screen over the real stream engine (silent output) and a loopback ICY server.
class RadioOnRealEngine : public RadioFixture {
protected:
    void SetUp() override {
        RadioFixture::SetUp();
        MakeFrame([] { return std::make_unique<StreamPlayer>(QStringLiteral("null")); });
    }
    FakeStreamHost Server;
};

} // namespace

TEST_F(RadioOnRealEngine, StreamPlaysWithItsTitleAndLevels) {
    Server.Add("/live", Station("Loopback Artist - Loopback Song"));
    Frame->StartPlay(PlayedStation(QStringLiteral("Loopback FM"), QStringLiteral("u-live"), {}, {}),
                     Server.Url("/live"));
    EXPECT_EQ(Text("LabelConnect"), QStringLiteral("Connecting"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Frame->IsPlaying(); }, 20000));
    EXPECT_TRUE(Shown("RectPlay"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Text("LabelSong").isEmpty(); }, 20000));
    EXPECT_EQ(Text("LabelSong"), QStringLiteral("Loopback Artist - Loopback Song"));

    // The test tone is quiet (peak about -21 dBFS), below one segment of swing: once the
    // engine's samples reach the scope, the cleared columns stand on the zero line.
    auto* scope = Find<TLedScope>("Scope");
    Frame->Spectrum()->NullScope();
    const bool drawn = QTest::qWaitFor(
        [&] {
            Frame->Spectrum()->TimerSpecTimer();
            for (int i = 0; i < scope->ChannelCount(); ++i)
                if (scope->Channel(i).Value != 10)
                    return false;
            return true;
        },
        20000);
    EXPECT_TRUE(drawn) << "the scope never drew the stream's samples";
    Frame->StopPlay();
}

TEST_F(RadioOnRealEngine, DeadAddressEndsInFailedDisplay) {
    FakeStreamHost::Route gone;
    gone.status = 404;
    Server.Add("/gone", gone);
    Frame->StartPlay(PlayedStation(QStringLiteral("Gone FM"), {}, {}, {}), Server.Url("/gone"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Shown("ConIndi"); }, 30000));
    EXPECT_TRUE(Shown("BtnPlay"));
    EXPECT_EQ(Text("LabelConnect"), QStringLiteral("Connection failed, please try again later"));
    EXPECT_FALSE(Frame->IsPlaying());
}

TEST_F(RadioOnRealEngine, QuickSwitchesEndOnTheLastStationOnly) {
    for (int i = 0; i < 8; ++i)
        Server.Add("/s" + std::to_string(i), Station("Artist - Song " + QByteArray::number(i)));
    for (int i = 0; i < 8; ++i)
        Frame->StartPlay(PlayedStation(QStringLiteral("Station %1").arg(i),
                                       QStringLiteral("u-%1").arg(i), {}, {}),
                         Server.Url("/s" + std::to_string(i)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Frame->IsPlaying(); }, 30000));
    EXPECT_EQ(Text("LabelStation"), QStringLiteral("Station 7"));
    EXPECT_EQ(Frame->CurrentStation().UUID, QStringLiteral("u-7"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Server.ActiveStreams() <= 1; }, 20000))
        << "an earlier station kept streaming";
    Frame->StopPlay();
}

// A refused start keeps its message and says why as the message's tool tip: a local file the
// engine will not open, and an address the server does not have.
TEST_F(RadioOnRealEngine, AFailedStartSaysWhyBesideItsMessage) {
    FakeStreamHost::Route gone;
    gone.status = 404;
    Server.Add("/gone", gone);
    const QString file = QStringLiteral("file:///etc/hostname");
    const struct {
        QString url;
        QString reason; // empty: any, as long as there is one
    } cases[] = {
        {file, CheckStreamAddress(file).Error},
        {Server.Url("/gone"), {}},
    };
    auto* label = Find<QLabel>("LabelConnect");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url.toStdString());
        Frame->StartPlay(PlayedStation(QStringLiteral("Refused FM"), {}, {}, {}), c.url);
        EXPECT_TRUE(label->toolTip().isEmpty()) << "a reason shown while connecting";
        ASSERT_TRUE(QTest::qWaitFor([&] { return !Shown("ConIndi"); }, 30000));
        EXPECT_EQ(Text("LabelConnect"),
                  QStringLiteral("Connection failed, please try again later"));
        EXPECT_FALSE(label->toolTip().isEmpty());
        if (!c.reason.isEmpty()) {
            EXPECT_EQ(label->toolTip(), c.reason);
        }
        EXPECT_EQ(label->accessibleDescription(), label->toolTip());
    }
    Frame->StopPlay();
    EXPECT_TRUE(label->toolTip().isEmpty());
}

// A station played by its typed address: the name box proposes what the stream calls it (its
// playlist's title, else its icy-name), and the name given shows on the panel at once.
TEST_F(RadioOnRealEngine, TypedAddressProposesTheStreamsNameAndTheNameGivenShows) {
    Server.Add("/live", Station("Loopback Artist - Loopback Song"));
    FakeStreamHost::Route pls;
    pls.contentType = "audio/x-scpls";
    pls.body = "[playlist]\nNumberOfEntries=1\nFile1=" + Server.Url("/live").toUtf8() +
               "\nTitle1=Playlist FM\n";
    Server.Add("/list.pls", pls);
    struct Case {
        const char* path;
        const char* proposed;
    };
    for (const Case& c : {Case{"/list.pls", "Playlist FM"}, Case{"/live", "Loopback FM"}}) {
        SCOPED_TRACE(c.path);
        auto* edit = Find<QLineEdit>("SearchEdit");
        edit->setFocus();
        edit->setText(Server.Url(c.path));
        QTest::keyClick(edit, Qt::Key_Return);
        QInputDialog* prompt = nullptr;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return (prompt = Frame->window()->findChild<QInputDialog*>("InputDialogName")); },
            5000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return Frame->IsPlaying(); }, 20000));
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return prompt->textValue() == QString::fromUtf8(c.proposed); }, 10000))
            << prompt->textValue().toStdString();
        EXPECT_EQ(Text("LabelStation"), QStringLiteral("New Station"));
        prompt->accept();
        QCoreApplication::processEvents();
        EXPECT_EQ(Text("LabelStation"), QString::fromUtf8(c.proposed));
        Frame->StopPlay();
        QTest::qWait(50);
    }
}
