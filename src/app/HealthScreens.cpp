#include "app/HealthScreens.h"

#include "app/VyrentaApp.h"
#include "core/config/Settings.h"
#include "core/health/StationHealthChecker.h"
#include "core/log/VyrDebug.h"
#include "core/player/StationProbe.h"
#include "core/player/StreamPlayer.h"
#include "core/session/TRadioSession.h"
#include "core/util/Http.h"
#include "ui/FrameStand.h"
#include "ui/frames/radio/TFrameRadio.h"
#include "ui/frames/radio/library/TRadioLibrary.h"
#include "ui/frames/radio/library/TStationHealthDelegate.h"
#include "ui/frmMain.h"

#include <QAction>
#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <QUrl>

namespace {

const LogSender kSender{"StationHealth"};
// Well after the first paint, the first play and the directory's server choice.
constexpr int kFirstRoundDelayMs = 3 * 60 * 1000;
// Each round looks only at stations whose last check is old enough, so this is cheap.
constexpr int kRoundEveryMs = 60 * 60 * 1000;
// After a stop, the listener often starts the next station at once.
constexpr int kIdleAfterStopMs = 30 * 1000;

bool PlayerBusy(IStreamPlayer::EState state) {
    return state == IStreamPlayer::EState::Opening || state == IStreamPlayer::EState::Playing ||
           state == IStreamPlayer::EState::Reconnecting;
}

bool CheckWanted(TSettings& settings) {
    return settings.Read([](const TAppCfg&, const TUserCfg& u) { return u.CheckStationHealth; });
}

TStationHealthParts CheckParts(TVyrentaApp& app) {
    TStationHealthParts parts;
    parts.Db = app.UserDbSource();
    parts.Probe = [](const QString& url, const std::atomic<bool>& cancelled) {
        TProbeOptions options;
        options.userAgent = StreamPlayer::DefaultUserAgent();
        options.timeoutMs = health::kProbeTimeoutMs;
        options.cancelled = &cancelled;
        const TProbeResult result = ProbeStation(url, options);
        if (!result.answered && !cancelled)
            LogValue(kSender, QStringLiteral("#no answer: ") + result.reason + QStringLiteral(" "),
                     VyrUtil::MaskedUrl(QUrl(url), {})); // no user info in the log
        return result.answered;
    };
    return parts;
}

// The check stays off the network from the start of a station until a while after it stopped;
// a station that plays answers.
void FollowSession(TStationHealthChecker& checker, TRadioSession& session) {
    auto* idle = new QTimer(&checker);
    idle->setSingleShot(true);
    idle->setInterval(kIdleAfterStopMs);
    QObject::connect(idle, &QTimer::timeout, &checker,
                     [&checker, &session] { checker.SetPlayerBusy(PlayerBusy(session.State())); });
    QObject::connect(&session, &TRadioSession::PlaybackChanged, &checker,
                     [&checker, &session, idle](IStreamPlayer::EState state, const TStationRec&) {
                         if (PlayerBusy(state)) {
                             idle->stop();
                             checker.SetPlayerBusy(true);
                         } else {
                             idle->start();
                         }
                         if (state == IStreamPlayer::EState::Playing)
                             checker.StationPlayed(session.Url());
                     });
}

void ScheduleRounds(TStationHealthChecker& checker, TfrmMain& window, TSettings& settings) {
    checker.SetEnabled(CheckWanted(settings));
    QObject::connect(&settings, &TSettings::Changed, &checker,
                     [&checker, &settings] { checker.SetEnabled(CheckWanted(settings)); });
    auto* rounds = new QTimer(&checker);
    rounds->setInterval(kRoundEveryMs);
    QObject::connect(rounds, &QTimer::timeout, &checker, &TStationHealthChecker::RunNow);
    QObject::connect(&window, &TfrmMain::StartFinished, &checker, [&checker, rounds] {
        checker.ReloadMarks();
        QTimer::singleShot(kFirstRoundDelayMs, &checker, &TStationHealthChecker::RunNow);
        rounds->start();
    });
}

// The marks in the station list, and "Find a replacement" for a marked station: the directory
// search for its name, in the search results the search edit opens.
void WireLibrary(TStationHealthChecker& checker, TRadioLibrary& library) {
    QPointer<TStationHealthChecker> marks(&checker); // the list may outlive the check
    auto* delegate = new TStationHealthDelegate(
        [marks](const QString& url) -> std::optional<health::TStationMark> {
            if (!marks)
                return std::nullopt;
            const auto it = marks->Marks().constFind(url);
            if (it == marks->Marks().cend())
                return std::nullopt;
            return *it;
        });
    library.SetStationDelegate(delegate);
    QObject::connect(&checker, &TStationHealthChecker::MarksChanged, &library,
                     [&library] { library.RepaintStations(); });

    auto* find = new QAction(QCoreApplication::translate("HealthScreens", "Find a replacement"));
    find->setObjectName(QStringLiteral("MenuFindReplacement"));
    library.AddStationMenuEntry(find, [&library, delegate] {
        return delegate->MarkOf(library.CurrentStation()).has_value();
    });
    QObject::connect(find, &QAction::triggered, &library, [&library] {
        const QString name = library.CurrentStation().data(Qt::DisplayRole).toString().trimmed();
        if (!name.isEmpty())
            library.FindStationsNamed(name);
    });
}

} // namespace

std::unique_ptr<TStationHealthChecker> CreateStationHealth(TVyrentaApp& app) {
    auto checker = std::make_unique<TStationHealthChecker>(CheckParts(app));
    checker->setObjectName(QStringLiteral("StationHealth"));
    FollowSession(*checker, app.Session());
    return checker;
}

void WireStationHealth(TVyrentaApp& app, TfrmMain& window) {
    TStationHealthChecker* checker = &app.Health();
    ScheduleRounds(*checker, window, app.AppSettings());
    // The radio screen is not created for this: when it comes later, the start's end wires it.
    auto wired = std::make_shared<bool>(false);
    auto wireRadio = [checker, &window, wired] {
        auto* radio = qobject_cast<TFrameRadio*>(window.FrameStand().Frame(TFrameSlot::Radio));
        if (*wired || !radio || !radio->Library())
            return;
        *wired = true;
        WireLibrary(*checker, *radio->Library());
    };
    wireRadio();
    QObject::connect(&window, &TfrmMain::StartFinished, checker, wireRadio);
}
