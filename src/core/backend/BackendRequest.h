#pragma once

#include "core/util/HttpClient.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>

class QObject;
class TAppCfg;
class TUserCfg;

// The conventions every JSON request to the maker's backend follows: a POST whose body is one
// JSON object of string members in UTF-8, the program's user agent, 5000 ms to connect and
// between bytes, and an answer read as JSON (64 KiB at most).
namespace Backend {

constexpr int cRequestTimeoutMs = 5000;
constexpr qint64 cMaxAnswerBytes = 64 * 1024;

// What the requests say about this installation, taken from the records once per request.
struct TBackendIdentity {
    QString UserAgent;   // Name "/" Version
    QString InstID;      // "UserUUID"
    QString DeviceID;    // "DeviceID"
    QString PrgName;     // "PrgName"
    QString PrgVer;      // "PrgVer"
    QString OS;          // "OS": the running system's name, as in [Info_<OS>]
    QString OSVer;       // "OSVER": major.minor; empty leaves the member out
    QString Country;     // "Country": the system's country
    QString UserCountry; // "UserCountry": the listener's chosen country
};

// Reads the identity from the records; the caller holds CfgLock() or passes snapshots.
TBackendIdentity IdentityFrom(const TAppCfg& app, const TUserCfg& user);

// The running system's name ("Linux"), as the update sections and reports name it.
QString ThisPlatform();
// The running system's version as major.minor ("6.1"); empty when it cannot be read.
QString OsVersion();

// The common body members in their fixed order: UserUUID, DeviceID, PrgName, PrgVer, IsAPK
// ("0"), OS, OSVER (left out when unknown), Country, UserCountry.
nlohmann::ordered_json CommonMembers(const TBackendIdentity& identity);

// POSTs body (an object of strings) to url under the conventions above through the shared
// client; done gets the answer on the receiver's thread (call it there), or never when the
// receiver has gone by then.
VyrUtil::THttpRequestId PostJson(const QString& url, const nlohmann::ordered_json& body,
                                 const TBackendIdentity& identity, QObject* receiver,
                                 VyrUtil::THttpClient::TDone done,
                                 std::shared_ptr<const VyrUtil::THttpCancel> cancel = {});

// Whether a TCP connection to the host and port of address opens within timeoutMs: the
// address's own port, else 443 for https and 80 for anything else. Returns at once; done runs
// on the receiver's thread (call it there) once the connection opened, failed or timed out,
// and never when the receiver has gone first.
constexpr int cServerPresentTimeoutMs = 2000;
void ProbeServer(const QString& address, QObject* receiver, std::function<void(bool present)> done,
                 int timeoutMs = cServerPresentTimeoutMs);

} // namespace Backend
