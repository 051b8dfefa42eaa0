/*
 * Gathers what requests say about this installation and sends them as JSON. IdentityFrom copies
 * the texts out of the configuration records, CommonMembers turns them into a body to which a
 * caller can add members, and PostJson serialises a finished body and waits for the answer.
 * ServerPresent stands apart: it opens a bare TCP connection and sends no HTTP request.
 */
#include "core/backend/BackendRequest.h"

#include "core/config/AppCfg.h"
#include "core/config/DataDir.h"
#include "core/log/VyrDebug.h"
#include "core/util/VyrSystem.h"

#include <QRegularExpression>
#include <QSysInfo>
#include <QTcpSocket>
#include <QUrl>

namespace Backend {

namespace {
const LogSender kSender{"Backend"};
} // namespace

TBackendIdentity IdentityFrom(const TAppCfg& app, const TUserCfg& user) {
    // The texts are copied, so the result stays usable after the lock on the records is released.
    TBackendIdentity id;
    id.UserAgent = app.Name + u'/' + app.Version;
    id.InstID = app.InstID;
    id.DeviceID = app.DeviceID;
    id.PrgName = app.Name;
    id.PrgVer = app.Version;
    id.OS = ThisPlatform();
    id.OSVer = OsVersion();
    id.Country = VyrUtil::SystemCountry();
    id.UserCountry = user.CountryCode;
    return id;
}

QString ThisPlatform() {
    return PlatformName();
}

QString OsVersion() {
    // Only the leading two numbers are taken: 6.1.0-18 gives 6.1. A kernel version without that
    // form gives an empty text, and CommonMembers then omits OSVER.
    static const QRegularExpression majorMinor(QStringLiteral("^(\\d+)\\.(\\d+)"));
    const auto match = majorMinor.match(QSysInfo::kernelVersion());
    if (!match.hasMatch())
        return {};
    return match.captured(1) + u'.' + match.captured(2);
}

nlohmann::ordered_json CommonMembers(const TBackendIdentity& identity) {
    auto utf8 = [](const QString& text) { return text.toStdString(); };
    // The ordered type keeps the members as assigned; the plain json type would sort them by name.
    nlohmann::ordered_json body;
    body["UserUUID"] = utf8(identity.InstID);
    body["DeviceID"] = utf8(identity.DeviceID);
    body["PrgName"] = utf8(identity.PrgName);
    body["PrgVer"] = utf8(identity.PrgVer);
    body["IsAPK"] = "0";
    body["OS"] = utf8(identity.OS);
    if (!identity.OSVer.isEmpty())
        body["OSVER"] = utf8(identity.OSVer);
    body["Country"] = utf8(identity.Country);
    body["UserCountry"] = utf8(identity.UserCountry);
    return body;
}

VyrUtil::THttpResult PostJson(const QString& url, const nlohmann::ordered_json& body,
                              const TBackendIdentity& identity,
                              std::shared_ptr<const VyrUtil::THttpCancel> cancel) {
    VyrUtil::THttpRequest call;
    call.url = QUrl(url);
    call.method = "POST";
    // Invalid UTF-8 in a member becomes U+FFFD instead of failing the whole request.
    call.body = QByteArray::fromStdString(
        body.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
    call.contentType = "application/json; charset=utf-8";
    call.accept = "application/json";
    call.userAgent = identity.UserAgent.toUtf8();
    call.timeouts = VyrUtil::THttpTimeouts{cRequestTimeoutMs, cRequestTimeoutMs, 0};
    call.maxBodyBytes = cMaxAnswerBytes;
    call.cancel = std::move(cancel);
    return VyrUtil::BlockingHttp(call);
}

bool ServerPresent(const QString& address, int timeoutMs) {
    // Without a scheme QUrl would not find the host in a text such as host:8080, because it would
    // read host as the scheme.
    const QUrl url(address.contains(QStringLiteral("://")) ? address
                                                           : QStringLiteral("http://") + address);
    const int defaultPort =
        url.scheme().compare(QStringLiteral("https"), Qt::CaseInsensitive) == 0 ? 443 : 80;
    const QString host = url.host();
    const int port = url.port(defaultPort);
    if (host.isEmpty()) {
        LogValue(kSender, QStringLiteral("!ServerPresent: no host in "), address);
        return false;
    }
    QTcpSocket socket;
    socket.connectToHost(host, static_cast<quint16>(port));
    // Works without an event loop; the timeout covers the name lookup as well as the connection.
    const bool present = socket.waitForConnected(timeoutMs);
    LogValue(
        kSender, QStringLiteral("ServerPresent "),
        host + u':' + QString::number(port) +
            (present ? QStringLiteral(" = 1") : QStringLiteral(" = 0 ") + socket.errorString()));
    socket.abort();
    return present;
}

} // namespace Backend
