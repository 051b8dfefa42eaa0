#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

class QObject;

// Names the class a log line comes from when the caller is not a QObject.
struct LogSender {
    const char* className;
};

// Application-wide debug log. The first character of a text part may select a level:
// "!" warning, "#" note, "$" error, "@" reminder. Safe to call from any thread. One call writes
// at most one line: control characters of every part are escaped ("\n", "\x1b").
// Never pass passwords, tokens or other secrets: lines go to the debug screen and the log file.
void Log(const QObject* sender, const QString& text);
void Log(LogSender sender, const QString& text);
void Log(const QString& text);
void LogPair(const QObject* sender, const QString& title, const QString& detail);
void LogPair(LogSender sender, const QString& title, const QString& detail);
void LogPair(const QString& title, const QString& detail);
void LogPair(const QString& title, const QString& detailA, const QString& detailB);

// Text from outside the program (stream titles, station names, addresses, server answers):
// `text` is the program's own and is read as by Log (level marker, split at " - "); `value` is
// appended to it as data, cut like Log's text, never split and never selecting a level.
void LogValue(const QObject* sender, const QString& text, const QString& value);
void LogValue(LogSender sender, const QString& text, const QString& value);
void LogValue(const QString& text, const QString& value);

namespace VyrDebug {
// Lines per wall-clock second above which further lines of that second are dropped.
constexpr int kFloodLimit = 100;
constexpr int kLiveListMaximum = 2000;
constexpr int kLiveListTrim = 501;
constexpr int kRetentionDays = 7;
constexpr int kMaxTextLength = 8192;

// `text` with every control character (C0, DEL, C1) and the line, paragraph and direction
// controls of Unicode written as an escape: "\n", "\r", "\t", "\x1b", "\u2028".
QString EscapeControls(const QString& text);

// Switches the log on. VYRENTA_LOG_FILE=1 in the environment switches the file output on first.
void EnableDebugSystem();
// The program's switch-on: the live list on, the file as VYRENTA_LOG_FILE says, then enabled.
// Later calls only switch the live list on again (and return false): the file stays, with the
// lines of what was built before the window (the configuration module).
bool SwitchOnForRun();
bool CreateDebugFile(const QString& folder, const QString& name);
void SetFileOutput(bool on);
bool FileOutput();
void SetLiveListOn(bool on);
bool LiveListOn();
void SetLogFolder(const QString& folder);
QString LogFolder();
QString LogFileName();
QStringList LiveListCopy();
void ClearLiveList();
void StopwatchStart();
QString StopwatchText();

// Observer of every line that reached a sink (the text as shown in the live list). It runs on
// the logging thread, outside the log's lock, so it may log itself; a widget must queue the
// line to its own thread. An empty function removes the observer.
using LineObserver = std::function<void(const QString& line)>;
void SetLineObserver(LineObserver observer);
// Observers of the lines added to the live list (the debug screen), called like the line
// observer above. Returns an id for RemoveLiveObserver.
int AddLiveObserver(LineObserver observer);
void RemoveLiveObserver(int id);

// Time sources, replaceable in tests. The clock gives the local date-time (flood second, time
// of day, file names, retention); the counter gives a monotonic value in nanoseconds
// (stopwatch). An empty function restores the real source.
void SetClock(std::function<QDateTime()> clock);
void SetCounter(std::function<std::int64_t()> nanoseconds);

// Returns the module to its state at process start (closes the file, empties the live list,
// real time sources). For tests.
void ResetForTests();
} // namespace VyrDebug
