#pragma once

#include <QString>

namespace Backend {

// What is known when the update question may be asked.
struct TUpdateHintState {
    bool ShowUpdateHint = false;   // [Config] ShowUpdateHint of app_update.ini
    bool WithMsg = false;          // this check may ask the listener (the start's check)
    bool VeryInitialStart = false; // the first run after installation asks nothing
    bool HintShown = false;        // asked already in this run
    QString RemotePrgVer;
    QString RemotePrgVerMinor;
    QString Version; // the running program's
};

// True when the listener is to be asked about RemotePrgVer: the checks in their order (the
// setting, a check that may ask, not the very first run, not asked yet in this run, a newer
// version by CompareVersions), each refusal logged.
bool ShouldAskForUpdate(const TUpdateHintState& state);

// The question: "An Update v<version> is available. Download and install?".
QString UpdateQuestion(const QString& remotePrgVer);

} // namespace Backend
