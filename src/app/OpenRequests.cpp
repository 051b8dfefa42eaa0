/*
 * Takes addresses to open from the command line, remotes and other instances, and sends them on to
 * the player or the station list import. Accept resolves the outcome for all of these entry
 * points. Requests that come before SetReady are held: list files queue up, while an address to
 * play replaces the one before it.
 */
#include "app/OpenRequests.h"

#include "core/log/VyrDebug.h"
#include "core/player/VyrOpenArg.h"

#include <QDir>
#include <QUrl>

TOpenRequests::TOpenRequests(TPlay play, TReport report, QObject* parent)
    : QObject(parent), FPlay(std::move(play)), FReport(std::move(report)) {
    setObjectName(QStringLiteral("OpenRequests"));
}

void TOpenRequests::AddArgument(const QString& argument, const QString& workingDir) {
    const QString error = Accept(VyrUtil::ResolveOpenArgument(argument, workingDir));
    if (!error.isEmpty() && FReport)
        FReport(error);
}

// Hands the error back to the caller instead of passing it to FReport.
QString TOpenRequests::AddFromRemote(const QString& address) {
    return Accept(VyrUtil::ResolveOpenArgument(address, QDir::rootPath()));
}

QString TOpenRequests::Accept(const VyrUtil::TOpenTarget& target) {
    if (!target.Ok()) {
        LogValue(this, QStringLiteral("!Open: "), target.Error);
        return target.Error;
    }
    if (target.StationList)
        AddImport(QUrl(target.Address).toLocalFile());
    else
        Add(target.Address);
    return {};
}

void TOpenRequests::SetImport(TImport import) {
    FImport = std::move(import);
    RunImports();
}

void TOpenRequests::AddImport(const QString& localPath) {
    LogValue(this, QStringLiteral("Import "), localPath);
    FPendingImports.append(localPath);
    RunImports();
}

void TOpenRequests::RunImports() {
    // Imports need both the ready state and an importer, which may come in either order; until
    // then the queue is kept.
    if (!FReady || !FImport)
        return;
    // The queue is emptied before the calls, so an import added from within FImport does not
    // change the list being walked.
    for (const QString& path : std::exchange(FPendingImports, QStringList()))
        FImport(path);
}

void TOpenRequests::Add(const QString& address) {
    LogValue(this, QStringLiteral("Open "), address);
    if (!FReady) {
        FPending = address; // one player: only the latest request matters
        return;
    }
    if (FPlay)
        FPlay(address);
}

void TOpenRequests::SetReady() {
    if (FReady)
        return;
    // Set before RunImports, which would otherwise return at once.
    FReady = true;
    RunImports();
    if (FPending.isEmpty())
        return;
    const QString address = std::exchange(FPending, QString());
    if (FPlay)
        FPlay(address);
}

bool TOpenRequests::HandleMessage(const QString& command, const QStringList& args) {
    if (command != QLatin1String("open"))
        return false;
    // Only absolute addresses count here: the sender's working folder is unknown.
    for (const QString& arg : args)
        AddArgument(arg, QDir::rootPath());
    return true;
}

// Relative paths are resolved here, where the working folder is known, because HandleMessage
// resolves against the root.
QStringList TOpenRequests::MessageFor(const QStringList& arguments, const QString& workingDir,
                                      QStringList* errors) {
    QStringList message{QStringLiteral("open")};
    for (const QString& arg : arguments) {
        const VyrUtil::TOpenTarget target = VyrUtil::ResolveOpenArgument(arg, workingDir);
        if (target.Ok())
            message << target.Address;
        else if (errors)
            *errors << target.Error;
    }
    // Only the command word is left, so nothing usable was given.
    if (message.size() == 1)
        message.first() = QStringLiteral("activate");
    return message;
}
