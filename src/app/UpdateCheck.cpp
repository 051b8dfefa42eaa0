/*
 * Runs the update check without blocking and, when the outcome allows it, puts one question to the
 * listener. DownloadUpdateInfo starts the check; its callback first runs the hint decision and
 * then reports the result to the caller. The decision works on values copied under the settings
 * lock, and the question is posted to the event loop. FUpdateHintShown limits the question to once
 * per object.
 */
#include "app/UpdateCheck.h"

#include "core/backend/UpdateHint.h"
#include "core/backend/UpdateInfo.h"
#include "core/config/DM.h"
#include "core/config/Settings.h"
#include "core/log/VyrDebug.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QWidget>
#include <utility>

TUpdateChecker::TUpdateChecker(TDM& dm, TSettings& settings, TDesktop desktop)
    : FDM(dm), FSettings(settings), FDesktop(std::move(desktop)),
      FCheck(new Backend::TUpdateInfo(dm, settings, this)) {
    setObjectName(QStringLiteral("UpdateChecker"));
    // A check in flight does not hold up the end of the program.
    if (QCoreApplication::instance())
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this,
                [this] { FCheck->Cancel(); });
}

TUpdateChecker::~TUpdateChecker() = default;

void TUpdateChecker::DownloadUpdateInfo(bool withMsg, TDone done) {
    // Set when a check starts, not when it succeeds; the old value serves the log, which shows 0
    // for the first call and 1 after that.
    const bool before = std::exchange(FHasCheckedUpdates, true);
    LogPair(this, QStringLiteral("FHasCheckedUpdates (initial before updates)"),
            before ? QStringLiteral("1") : QStringLiteral("0"));
    FCheck->DownloadUpdateInfo([this, withMsg, done = std::move(done)](bool installed) {
        if (installed)
            LogPair(this, "FHasCheckedUpdates (via " + FCheck->InstalledVia() + u')',
                    QStringLiteral("1"));
        // Decided after a failed check too, from whatever remote version FDM holds by then.
        ShowWinUpdateHint(withMsg);
        if (done)
            done(installed ? TUpdateCheckResult::Done : TUpdateCheckResult::Failed);
    });
}

void TUpdateChecker::ShowWinUpdateHint(bool withMsg) {
    // The remote versions are filled under the settings lock when app_update.ini is read.
    Backend::TUpdateHintState state = FSettings.Read([this](const TAppCfg& a, const TUserCfg&) {
        Backend::TUpdateHintState read;
        read.ShowUpdateHint = a.ShowUpdateHint;
        read.Version = a.Version;
        read.RemotePrgVer = FDM.RemotePrgVer;
        read.RemotePrgVerMinor = FDM.RemotePrgVerMinor;
        // A new installation checks before its start consumes InitialStart; its first run
        // greets the listener and never asks to update over the welcome screen.
        read.VeryInitialStart = a.InitialStart;
        return read;
    });
    state.WithMsg = withMsg;
    // Either flag alone makes this count as a first run.
    state.VeryInitialStart = state.VeryInitialStart || FDM.VeryInitialStart.load();
    state.HintShown = FUpdateHintShown;
    // The exchange is reached only when asking is allowed, so a refused call leaves the flag false
    // and a later one may still ask. Two allowed calls in a row queue a single question.
    if (!Backend::ShouldAskForUpdate(state) || std::exchange(FUpdateHintShown, true))
        return;
    const QString version = state.RemotePrgVer;
    QMetaObject::invokeMethod(
        this, [this, version] { Ask(version); }, Qt::QueuedConnection);
}

void TUpdateChecker::Ask(const QString& version) {
    QWidget* parent = FDesktop.Window ? FDesktop.Window() : nullptr;
    auto* box = new QMessageBox(QMessageBox::Question, parent ? parent->windowTitle() : QString(),
                                Backend::UpdateQuestion(version),
                                QMessageBox::Yes | QMessageBox::No, parent);
    box->setObjectName(QStringLiteral("UpdateQuestion"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    connect(box, &QMessageBox::finished, this, [this, version](int answer) {
        if (answer != QMessageBox::Yes)
            return;
        // Read at the moment of the answer, so a homepage changed while the box was open is the
        // one used.
        const QString page =
            FSettings.Read([](const TAppCfg& a, const TUserCfg&) { return a.Homepage; });
        LogValue(this, QStringLiteral("Software Update ") + version + QStringLiteral(" - opening "),
                 page);
        if (FDesktop.OpenURL)
            FDesktop.OpenURL(page);
    });
    // Returns at once; the answer arrives through finished, and the box deletes itself on closing.
    box->open();
}
