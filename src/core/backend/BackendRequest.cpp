/*
 * Sends JSON POSTs to the backend and tests whether a server accepts TCP connections. IdentityFrom
 * gathers what a request says about the installation, CommonMembers lays it out as JSON, and
 * PostJson takes a finished body, using the identity only for the user agent. ProbeServer works
 * out host and port and leaves the waiting to a probe object that deletes itself; whichever of
 * connection, error or time-out comes first settles the answer.
 */
#include "core/backend/BackendRequest.h"

#include "core/config/AppCfg.h"
#include "core/config/DataDir.h"
#include "core/log/VyrDebug.h"
#include "core/util/VyrSystem.h"

#include <QRegularExpression>
#include <QSysInfo>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

namespace Backend {

namespace {
const LogSender kSender{"Backend"};

// One connection attempt; a child of the receiver, so a receiver that goes takes the attempt
// with it and done never runs.
class TServerProbe final : public QObject {
public:
    TServerProbe(QString host, int port, std::function<void(bool)> done, QObject* parent)
        : QObject(parent), FHost(std::move(host)), FPort(port), FDone(std::move(done)) {}

    void Start(int timeoutMs) {
        connect(&FSocket, &QTcpSocket::connected, this, [this] { Finish(true); });
        connect(&FSocket, &QTcpSocket::errorOccurred, this, [this] { Finish(false); });
        FTimer.setSingleShot(true);
        connect(&FTimer, &QTimer::timeout, this, [this] { Finish(false); });
        // Started before the connection attempt, so the time-out also covers looking up the host
        // name.
        FTimer.start(timeoutMs);
        FSocket.connectToHost(FHost, static_cast<quint16>(FPort));
    }

private:
    void Finish(bool present) {
        if (!FDone)
            return; // the socket's abort reports once more
        FTimer.stop();
        LogValue(kSender, QStringLiteral("ServerPresent "),
                 FHost + u':' + QString::number(FPort) +
                     (present ? QStringLiteral(" = 1")
                              : QStringLiteral(" = 0 ") + FSocket.errorString()));
        // FDone also marks the probe as unsettled. It is emptied before the abort because that can
        // re-enter Finish, and explicitly, since a moved-from std::function need not be empty.
        auto done = std::move(FDone);
        FDone = nullptr;
        FSocket.abort();
        // Finish runs inside a signal of the probe's own socket or timer, so deletion has to wait
        // for the event loop.
        deleteLater();
        done(present);
    }

    QString FHost;
    int FPort;
    std::function<void(bool)> FDone;
    QTcpSocket FSocket;
    QTimer FTimer;
};

} // namespace

TBackendIdentity IdentityFrom(const TAppCfg& app, const TUserCfg& user) {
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
    // A kernel version such as "6.1.0-13-amd64" yields "6.1"; text that does not start with two
    // dotted numbers yields an empty string.
    static const QRegularExpression majorMinor(QStringLiteral("^(\\d+)\\.(\\d+)"));
    const auto match = majorMinor.match(QSysInfo::kernelVersion());
    if (!match.hasMatch())
        return {};
    return match.captured(1) + u'.' + match.captured(2);
}

nlohmann::ordered_json CommonMembers(const TBackendIdentity& identity) {
    auto utf8 = [](const QString& text) { return text.toStdString(); };
    // ordered_json keeps members in the order they are added, where plain json would sort them by
    // name.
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

VyrUtil::THttpRequestId PostJson(const QString& url, const nlohmann::ordered_json& body,
                                 const TBackendIdentity& identity, QObject* receiver,
                                 VyrUtil::THttpClient::TDone done,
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
    // In order: connecting, waiting for the next bytes, and the whole transfer, which is left at 0
    // here.
    call.timeouts = VyrUtil::THttpTimeouts{cRequestTimeoutMs, cRequestTimeoutMs, 0};
    call.maxBodyBytes = cMaxAnswerBytes;
    call.cancel = std::move(cancel);
    return VyrUtil::THttpClient::Shared().Send(std::move(call), receiver, std::move(done));
}

void ProbeServer(const QString& address, QObject* receiver, std::function<void(bool)> done,
                 int timeoutMs) {
    const QUrl url(address.contains(QStringLiteral("://")) ? address
                                                           : QStringLiteral("http://") + address);
    const int defaultPort =
        url.scheme().compare(QStringLiteral("https"), Qt::CaseInsensitive) == 0 ? 443 : 80;
    const QString host = url.host();
    if (host.isEmpty()) {
        LogValue(kSender, QStringLiteral("!ServerPresent: no host in "), address);
        // Goes by way of the receiver rather than calling done here, so a bad address is answered
        // the same way as a failed connection.
        VyrUtil::PostToReceiver(receiver, [done = std::move(done)] { done(false); });
        return;
    }
    // The receiver becomes the probe's parent, and Qt requires parent and child to live in the
    // same thread.
    auto* probe = new TServerProbe(host, url.port(defaultPort), std::move(done), receiver);
    probe->Start(timeoutMs);
}

} // namespace Backend
