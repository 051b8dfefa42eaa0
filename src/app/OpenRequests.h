#pragma once

#include "core/player/VyrOpenArg.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

// Addresses handed to the player from the desktop: the command line of this start, or a later
// start that passed its argument over the single-instance socket. An address is played as the
// search edit plays a typed one ("New Station", the name asked for afterwards); until the start
// sequence has finished, the latest request waits. A station list file (.sfm) is imported as a
// new first category instead; every one given waits for the start and is imported in turn.
class TOpenRequests : public QObject {
    Q_OBJECT
public:
    using TPlay = std::function<void(const QString& address)>;
    using TReport = std::function<void(const QString& error)>;
    using TImport = std::function<void(const QString& localPath)>;

    explicit TOpenRequests(TPlay play, TReport report = {}, QObject* parent = nullptr);
    // Who imports station list files; until it is set they wait like requests before the start.
    void SetImport(TImport import);

    // An argument of this start (path or address, relative to workingDir).
    void AddArgument(const QString& argument, const QString& workingDir);
    // An address or file a desktop remote hands over, taken like an argument but only in its
    // absolute form (the remote's working folder is unknown). Returns why it cannot be opened,
    // empty when it plays (or waits for the start); the remote hears the error, so no message
    // shows.
    QString AddFromRemote(const QString& address);
    // The start sequence has finished: a waiting address plays now.
    void SetReady();
    bool Ready() const { return FReady; }
    QString Pending() const { return FPending; }
    QStringList PendingImports() const { return FPendingImports; }

    // A message of a later instance. "open" carries resolved addresses; they are checked again
    // here, since anything of this user may write to the socket. True when it was an "open".
    bool HandleMessage(const QString& command, const QStringList& args);

    // The command and arguments a later start sends: "open" with every argument resolved
    // (absolute file addresses), or "activate" when it has none. Unresolvable arguments are
    // left out and their errors appended to errors.
    static QStringList MessageFor(const QStringList& arguments, const QString& workingDir,
                                  QStringList* errors);

private:
    QString Accept(const VyrUtil::TOpenTarget& target);
    void Add(const QString& address);
    void AddImport(const QString& localPath);
    void RunImports();

    TPlay FPlay;
    TReport FReport;
    TImport FImport;
    QStringList FPendingImports;
    bool FReady = false;
    QString FPending;
};
