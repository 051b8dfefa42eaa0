// Headless player: plays one stream through the core engine and prints one line per event,
// each prefixed with the milliseconds since start. Exit code 0 when the stream played.
#include "audio/DeviceAudioOutput.h"
#include "core/player/IcyMetadata.h"
#include "core/player/StreamPlayer.h"
#include "core/util/TitleBytes.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>

namespace {
// Has to be started before the first Print, because elapsed on a timer that was never started is
// undefined.
QElapsedTimer gClock;

// Station names, titles and failure texts come from servers: never raw to a terminal.
void Print(const QString& line) {
    // Events go to stderr when the audio itself goes to standard output.
    static std::FILE* out = stdout;
    // Looked up at each call, because main sets the variable only after parsing the options. Once
    // switched, out stays on stderr.
    if (qEnvironmentVariable("VYRENTA_PLAY_EVENTS") == u"stderr")
        out = stderr;
    // The line break is added outside the escaped text, so a break inside a title cannot split one
    // event into two lines.
    std::fprintf(out, "%lld %s\n", static_cast<long long>(gClock.elapsed()),
                 EscapeControls(line).toUtf8().constData());
    // Output to a pipe or file is buffered in blocks, so without the flush a reader would see
    // events late.
    std::fflush(out);
}

QString StateWord(IStreamPlayer::EState state) {
    switch (state) {
    case IStreamPlayer::EState::Opening:
        return QStringLiteral("connecting");
    case IStreamPlayer::EState::Playing:
        return QStringLiteral("playing");
    case IStreamPlayer::EState::Reconnecting:
        return QStringLiteral("reconnecting");
    case IStreamPlayer::EState::Failed:
        return QStringLiteral("failed");
    case IStreamPlayer::EState::Stopped:
        // Leaves the switch for the return below, which also gives any value not listed here a
        // word. Without a default, the compiler can warn when a new state is added.
        break;
    }
    return QStringLiteral("stopped");
}
} // namespace

int main(int argc, char* argv[]) {
    gClock.start();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vyrenta-play"));
    RegisterDeviceAudioOutput();

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Plays one radio stream and prints its events."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("URL"),
                                 QStringLiteral("stream or playlist address"));
    const QCommandLineOption outOption(
        QStringLiteral("out"),
        QStringLiteral("device, null, wav:PATH or raw:PATH (raw:- = stdout)"),
        QStringLiteral("output"));
    const QCommandLineOption secondsOption(
        QStringLiteral("seconds"), QStringLiteral("stop after N seconds"), QStringLiteral("N"));
    parser.addOption(outOption);
    parser.addOption(secondsOption);
    parser.process(app);
    // showHelp prints the usage and ends the process with code 2, so the code below can rely on
    // exactly one address.
    if (parser.positionalArguments().size() != 1)
        parser.showHelp(2);
    // Set before the player exists, so that no event line gets mixed into the audio bytes on
    // standard output.
    if (parser.value(outOption) == u"raw:-")
        qputenv("VYRENTA_PLAY_EVENTS", "stderr");

    StreamPlayer player;
    // Set on the first Playing and never cleared. A stream that plays and fails later ends with 0,
    // one that fails without having played ends with 1.
    bool played = false;
    QObject::connect(&player, &IStreamPlayer::StateChanged, &app,
                     [&](quint64, IStreamPlayer::EState state, const QString& text) {
                         // A failure says why: the budget's or the address check's reason.
                         const bool why = state == IStreamPlayer::EState::Failed &&
                                          !text.isEmpty() && text != StreamPlayer::kTextFailed;
                         Print(QStringLiteral("state ") + StateWord(state) +
                               (why ? QStringLiteral(" (") + text + u')' : QString()));
                         if (state == IStreamPlayer::EState::Playing)
                             played = true;
                         if (state == IStreamPlayer::EState::Failed)
                             QCoreApplication::exit(played ? 0 : 1);
                     });
    QObject::connect(&player, &IStreamPlayer::BroadcastInfo, &app,
                     [](quint64, const QString& name, const QString& bitrate) {
                         // Both values go into one arg call, which replaces the markers in a
                         // single pass. A station named "Jazz %2" at "128" prints "info Jazz
                         // %2|128", while two chained calls would put the bitrate into the name.
                         Print(QStringLiteral("info %1|%2").arg(name, bitrate));
                     });
    QObject::connect(&player, &IStreamPlayer::BroadcastMeta, &app,
                     [](quint64, const QByteArray& raw) {
                         Print(QStringLiteral("title ") + VyrUtil::DecodeTitleBytes(raw));
                     });
    // A missing output is reported but does not end the run: the stream is still started.
    if (!player.Init(parser.value(outOption)))
        Print(QStringLiteral("! no audio output"));
    player.SetStreamURL(parser.positionalArguments().first());
    player.PlayAsync();
    if (parser.isSet(secondsOption)) {
        // Fractions count: 2.5 gives 2500 ms. Text that is not a number gives 0, so the run ends
        // as soon as the event loop starts.
        const int ms = static_cast<int>(parser.value(secondsOption).toDouble() * 1000);
        // -1 marks that the time is up. The failure handler exits with 0 or 1, so the two endings
        // stay apart.
        QTimer::singleShot(ms, &app, [] { QCoreApplication::exit(-1); });
    }
    const int rc = app.exec();
    // Times the audio ran out while playing: 0 on a steady stream.
    Print(QStringLiteral("underruns %1").arg(player.Underruns()));
    player.Stop();
    // After a timed stop the result depends on whether the stream ever played, so silence for the
    // whole time gives 1.
    if (rc == -1)
        return played ? 0 : 1;
    return rc;
}
