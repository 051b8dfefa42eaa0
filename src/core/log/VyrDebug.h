#pragma once

#include <QString>
#include <QStringList>

class QObject;

// Names the class a log line comes from when the caller is not a QObject.
struct LogSender {
    const char* className;
};

// Application-wide debug log. The first character of a text part may select a level:
// "!" warning, "#" note, "$" error, "@" reminder. Safe to call from any thread.
void Log(const QObject* sender, const QString& text);
void Log(LogSender sender, const QString& text);
void Log(const QString& text);
void LogPair(const QObject* sender, const QString& title, const QString& detail);
void LogPair(LogSender sender, const QString& title, const QString& detail);
void LogPair(const QString& title, const QString& detail);
void LogPair(const QString& title, const QString& detailA, const QString& detailB);

namespace VyrDebug {
void EnableDebugSystem();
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
} // namespace VyrDebug
