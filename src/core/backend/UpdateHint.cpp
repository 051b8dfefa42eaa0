/*
 * Decides whether to raise the update question and words it. ShouldAskForUpdate changes nothing in
 * the state it gets, so the caller has to set HintShown once the question was put.
 */
#include "core/backend/UpdateHint.h"

#include "core/log/VyrDebug.h"
#include "core/util/VyrText.h"

#include <QCoreApplication>

namespace Backend {

namespace {
const LogSender kSender{"TfrmMain"};
} // namespace

bool ShouldAskForUpdate(const TUpdateHintState& s) {
    LogValue(kSender, QStringLiteral("ShowUpdateHint? "),
             QStringLiteral("IsAPK = 0 HintShown = ") + QString::number(s.HintShown ? 1 : 0) +
                 QStringLiteral(" RemotePrgVer =") + s.RemotePrgVer +
                 QStringLiteral(" RemotePrgVerMinor = ") + s.RemotePrgVerMinor);
    if (!s.ShowUpdateHint) {
        Log(kSender, QStringLiteral("AppCfg.ShowUpdateHint = 0, exit"));
        return false;
    }
    if (!s.WithMsg) {
        Log(kSender, QStringLiteral("DM.FUpdCheckWithMsg = 0, exit"));
        return false;
    }
    if (s.VeryInitialStart) {
        Log(kSender, QStringLiteral("DM.VeryIntialStart = 1, exit"));
        return false;
    }
    // A refusal from here on has no log line of its own; the values logged at the top show
    // HintShown and the remote version. An empty RemotePrgVer is ruled out before CompareVersions
    // sees it, and an equal version raises no question.
    return !s.HintShown && !s.RemotePrgVer.isEmpty() &&
           VyrUtil::CompareVersions(s.RemotePrgVer, s.Version) > 0;
}

QString UpdateQuestion(const QString& remotePrgVer) {
    return QCoreApplication::translate("Backend",
                                       "An Update v%1 is available. Download and install?")
        .arg(remotePrgVer);
}

} // namespace Backend
