#pragma once

#include <QString>
#include <QStringList>

namespace VyrUtil {

// Opens a web or mail address in the user's default application (xdg-open, started directly,
// never through a shell). Only http, https and mailto addresses are handed over, since the
// addresses come from station data; returns whether the opener started.
bool OpenURL(const QString& url);
// True for the addresses OpenURL hands to the desktop.
bool IsOpenableURL(const QString& url);

// Starts an executable with its arguments, or lets the desktop open a non-executable file
// (the arguments are then unused). Returns whether a process started.
bool RunFile(const QString& file, const QStringList& parameters);

// The system's own view of the connection (no request is sent). A system that cannot tell
// counts as connected, so that nothing is refused for want of a network monitor.
bool InternetPresent();
// Loads the system's network monitor; call once on the application thread at start. A worker's
// InternetPresent() before that answers "connected".
void PrepareInternetPresent();

// Two-letter upper-case country of the user's locale; "US" when it has none.
QString SystemCountry();

// Puts the text on the clipboard when the process has a GUI application; otherwise nothing.
// May be called from any thread.
void CopyToClipboard(const QString& text);

// Hardware addresses of the network adapters as upper-case hex without separators, computed
// once per run; {"1234567890AA"} when no adapter qualifies.
QStringList GetMacAddresses();

// For a worker thread that works in the background: the calling thread gets a lower CPU
// priority (nice 10), so that the window's thread comes first whenever both want a core. A
// thread cannot raise it again.
void LowerThisThreadsPriority();

} // namespace VyrUtil
