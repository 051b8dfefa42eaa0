#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// The per-user base folder. By default the XDG data folder (~/.local/share); the command-line
// option "--data-dir DIR" (or "--data-dir=DIR") or else the environment variable
// VYRENTA_DATA_DIR moves it, and with it every folder of the application, to DIR.
// main() and the tests use this one rule.
struct TDataDirChoice {
    QString HomePath;
    bool Overridden = false; // chosen by option or environment
};

// The option's value (made absolute) or the environment's, empty when neither is given.
QString DataDirOverride(const QStringList& args, const QProcessEnvironment& env);
TDataDirChoice ResolveHomePath(const QStringList& args, const QProcessEnvironment& env);

// True when a debugger or tracer is attached to this process (TracerPid in /proc/self/status).
bool StartedUnderDebugger();

// The running system's name as used in section names: "Linux", "Windows", "macOS", ...
QString PlatformName();
