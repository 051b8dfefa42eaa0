#include "RadioFixture.h"

#include <QDir>
#include <QPixmap>
#include <cmath>

// Renders the screen in its main states to PNG files when VYRENTA_SHOT_DIR names a folder;
// a look at them is the review of the skin. Without the variable it only checks that the
// screen renders.
class Screenshot : public RadioFixture {
protected:
    void Shoot(const char* name) {
        const QPixmap shot = Frame->grab();
        EXPECT_FALSE(shot.isNull());
        const QString dir = qEnvironmentVariable("VYRENTA_SHOT_DIR");
        if (!dir.isEmpty())
            shot.save(QDir(dir).filePath(QString::fromLatin1(name) + QStringLiteral(".png")));
    }
};

TEST_F(Screenshot, PlayerStates) {
    Frame->resize(440, 520);
    Shoot("radio-stopped");
    Frame->StartPlay(
        PlayedStation(QStringLiteral("Jazz & Blues Lounge"), QStringLiteral("u-1"), {}, {}),
        QStringLiteral("https://stream.example.org/jazz.mp3?token=1"));
    Shoot("radio-connecting");
    Player().FinishLast(true);
    Deliver();
    TDiscogsRec rec;
    rec.Year = QStringLiteral("1959");
    Discogs.Records[QStringLiteral("Miles Davis So What")] = rec;
    Player().Title(QByteArrayLiteral("Miles Davis - So What"));
    SettleLookups();
    std::vector<qint16> wave(1024);
    for (size_t i = 0; i < wave.size(); ++i)
        wave[i] = static_cast<qint16>(26000 * std::sin(static_cast<double>(i) / 70.0));
    Player().Levels = wave;
    Frame->Spectrum()->TimerSpecTimer();
    Shoot("radio-playing");
    Frame->StopPlay();
    Frame->StartPlay(PlayedStation(QStringLiteral("Dead"), {}, {}, {}),
                     QStringLiteral("http://127.0.0.1:1/dead"));
    Player().FinishLast(false);
    Deliver();
    Shoot("radio-failed");
}
