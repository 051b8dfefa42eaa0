// What a screen reader hears while a station plays, from the application as main assembles it:
// the song title and every change of the playback state reach the accessibility layer as
// events. They are read where the platform's bridge would send them on, with the bridge of
// this desktop session switched on by a real AT-SPI bus (without one Qt drops every event).
#include "AppFixture.h"
#include "IcyTestServer.h"
#include "core/util/OutsideText.h"
#include "ui/frames/radio/TRadioPlayerPanel.h"

#include <QAccessible>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QTest>
#include <QToolButton>

namespace {

constexpr int kWaitMs = 30000;
const QString kPanel = QStringLiteral("LayoutControl");
const QString kTitle = QStringLiteral("LabelSong");

// One event as the bridge would have sent it: what happened, to which object, and the
// object's accessible name at that moment.
struct THeard {
    QAccessible::Event Type;
    QString Object;
    QString Name;
};

QList<THeard>& Heard() {
    static QList<THeard> heard;
    return heard;
}

void Record(QAccessibleEvent* event) {
    const QAccessible::Event type = event->type();
    if (type != QAccessible::NameChanged && type != QAccessible::Alert)
        return;
    QAccessibleInterface* face = event->accessibleInterface();
    QObject* object = event->object();
    Heard().append({type, object ? object->objectName() : QString(),
                    face ? face->text(QAccessible::Name) : QString()});
}

class AppAnnouncements : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // The bus a screen reader would start; Qt's bridge switches on once it is there.
        const QDBusReply<void> started =
            QDBusConnection::sessionBus().interface()->startService(QStringLiteral("org.a11y.Bus"));
        ASSERT_TRUE(started.isValid()) << started.error().message().toStdString();
        Heard().clear();
        FPrevious = QAccessible::installUpdateHandler(&Record);
    }
    void TearDown() override {
        QAccessible::installUpdateHandler(FPrevious);
        AppFixture::TearDown();
    }

    void StartWithReader() {
        Start();
        ASSERT_TRUE(QTest::qWaitFor([] { return QAccessible::isActive(); }, kWaitMs))
            << "the accessibility bridge never switched on";
        Heard().clear();
    }

    // Waits until an event of `type` for `object` with accessible name `name` was heard.
    static bool WaitToHear(QAccessible::Event type, const QString& object, const QString& name) {
        return QTest::qWaitFor(
            [&] {
                for (const THeard& h : Heard())
                    if (h.Type == type && h.Object == object && h.Name == name)
                        return true;
                return false;
            },
            kWaitMs);
    }

    // How the panel and the title label show text from outside: set apart from the words
    // around it.
    static QString Shown(const char* outside) {
        return VyrUtil::ShownOutsideText(QString::fromUtf8(outside));
    }

    static QStringList NamesHeard(const QString& object) {
        QStringList names;
        for (const THeard& h : Heard())
            if (h.Type == QAccessible::NameChanged && h.Object == object)
                names.append(h.Name);
        return names;
    }

    QAccessible::UpdateHandler FPrevious = nullptr;
};

TEST_F(AppAnnouncements, TheTitleAndEachPlaybackStateAreAnnouncedOnce) {
    IcyTestServer server;
    server.Add("/live", fakes::TitledStation("Live Artist - Live Song", 64000));
    StoreLibrary("Jazz", server.Url("/live"), 0);
    ASSERT_NO_FATAL_FAILURE(StartWithReader());

    const QString station = Shown("Loopback FM");
    const QStringList states = {"Connecting to " + station, "Playing " + station,
                                "Reconnecting to " + station, "Stopped"};
    DoubleClickStation(0);
    EXPECT_TRUE(WaitToHear(QAccessible::NameChanged, kPanel, states[0]));
    EXPECT_TRUE(WaitToHear(QAccessible::NameChanged, kTitle, Shown("Live Artist - Live Song")));
    EXPECT_TRUE(WaitToHear(QAccessible::NameChanged, kPanel, states[1]));
    server.SetDown(true); // the stream breaks; the player holds its place and reconnects
    EXPECT_TRUE(WaitToHear(QAccessible::NameChanged, kPanel, states[2]));
    QTest::mouseClick(Find<QToolButton>("BtnPause"), Qt::LeftButton);
    EXPECT_TRUE(WaitToHear(QAccessible::NameChanged, kPanel, states[3]));

    // The panel is drawn again on every title and tick; only a new state is heard.
    EXPECT_EQ(NamesHeard(kPanel), states) << NamesHeard(kPanel).join(" | ").toStdString();
    EXPECT_EQ(NamesHeard(kTitle).count(Shown("Live Artist - Live Song")), 1);
}

TEST_F(AppAnnouncements, AFailedStartIsAnnouncedAsAnAlert) {
    StoreLibrary("Jazz", "http://127.0.0.1:9/none", 0);
    ASSERT_NO_FATAL_FAILURE(StartWithReader());

    DoubleClickStation(0);
    EXPECT_TRUE(WaitToHear(QAccessible::NameChanged, kPanel, TRadioPlayerPanel::cConnectionFailed));
    EXPECT_TRUE(WaitToHear(QAccessible::Alert, kPanel, TRadioPlayerPanel::cConnectionFailed))
        << NamesHeard(kPanel).join(" | ").toStdString();
}

} // namespace
