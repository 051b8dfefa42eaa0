#include "core/log/VyrDebug.h"

#include <QDebug>
#include <QObject>

// Placeholder until the full log lands: writes to stderr so early modules can log.
void Log(const QObject* sender, const QString& text) {
    qInfo().noquote() << (sender ? sender->metaObject()->className() : "") << text;
}
void Log(LogSender sender, const QString& text) { qInfo().noquote() << sender.className << text; }
void Log(const QString& text) { qInfo().noquote() << text; }
void LogPair(const QObject* sender, const QString& title, const QString& detail) {
    Log(sender, title + " - " + detail);
}
void LogPair(LogSender sender, const QString& title, const QString& detail) {
    Log(sender, title + " - " + detail);
}
void LogPair(const QString& title, const QString& detail) { Log(title + " - " + detail); }
void LogPair(const QString& title, const QString& detailA, const QString& detailB) {
    Log(title + " - " + detailA + " - " + detailB);
}

namespace VyrDebug {
void EnableDebugSystem() {}
bool CreateDebugFile(const QString&, const QString&) { return false; }
void SetFileOutput(bool) {}
bool FileOutput() { return false; }
void SetLiveListOn(bool) {}
bool LiveListOn() { return false; }
void SetLogFolder(const QString&) {}
QString LogFolder() { return {}; }
QString LogFileName() { return {}; }
QStringList LiveListCopy() { return {}; }
void ClearLiveList() {}
void StopwatchStart() {}
QString StopwatchText() { return {}; }
} // namespace VyrDebug
