/*
 * Turns blocking SOAP calls and an SSDP search into plain return values. The probe's constructor
 * fetches the device description and keeps two control addresses; the commands and queries then go
 * through Call(), which posts an envelope with Send() and hands a 200 answer to Parse(). An empty
 * map from Call() means failure, and error_ holds the text of the latest one, which a later
 * success does not clear. SearchRendererLocations() stands apart: it uses its own UDP socket and
 * shares no state with the probe.
 */
#include "RendererProbe.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThread>
#include <QTimer>
#include <QUdpSocket>
#include <QXmlStreamReader>

namespace {
const QString kAvTransport = QStringLiteral("urn:schemas-upnp-org:service:AVTransport:1");
const QString kRenderingControl = QStringLiteral("urn:schemas-upnp-org:service:RenderingControl:1");

struct TAnswer {
    int status = 0;
    QByteArray body;
    QString error;
};

// One request, waited for with a deadline; the loop keeps the test's own events running.
TAnswer Send(QNetworkRequest request, const QByteArray& body, int timeoutMs) {
    QNetworkAccessManager manager;
    request.setTransferTimeout(timeoutMs);
    // A null body selects GET, as the constructor's QByteArray() does; an empty but non-null body
    // would be posted.
    QNetworkReply* reply = body.isNull() ? manager.get(request) : manager.post(request, body);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The transfer timeout normally ends the request and emits finished; this timer is the
    // backstop that ends the loop in any case, after 5500 ms for a timeout of 5000.
    QTimer::singleShot(timeoutMs + 500, &loop, &QEventLoop::quit);
    loop.exec();
    TAnswer answer;
    if (!reply->isFinished()) {
        reply->abort();
        answer.error = QStringLiteral("no answer within %1 ms").arg(timeoutMs);
    } else {
        answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // The body is read for HTTP errors too, so Call() can quote a SOAP fault sent with status
        // 500.
        answer.body = reply->readAll();
        if (reply->error() != QNetworkReply::NoError)
            answer.error = reply->errorString();
    }
    delete reply;
    return answer;
}

// Keeps argument text from being read as markup: the ampersand in a URL's ?a=1&b=2 goes out as an
// entity, and metadata that is itself XML travels as plain text.
QString XmlEscaped(const QString& text) {
    return text.toHtmlEscaped();
}
} // namespace

TRendererProbe::TRendererProbe(const QUrl& location, int timeoutMs) : timeoutMs_(timeoutMs) {
    const TAnswer answer = Send(QNetworkRequest(location), QByteArray(), timeoutMs_);
    if (answer.status != 200) {
        error_ = QStringLiteral("device description: %1 %2").arg(answer.status).arg(answer.error);
        return;
    }
    QXmlStreamReader xml(answer.body);
    QString serviceType;
    while (!xml.atEnd()) {
        // False also means an end tag was reached, so the loop carries on to get to the next
        // service. Malformed XML makes atEnd() true, which ends the loop.
        if (!xml.readNextStartElement())
            continue;
        if (xml.name() == QLatin1String("serviceType")) {
            serviceType = xml.readElementText();
        } else if (xml.name() == QLatin1String("controlURL")) {
            // Resolves a relative control path against the description's address. The type read
            // last decides the service, which relies on serviceType standing before controlURL in
            // each entry.
            const QUrl control = location.resolved(QUrl(xml.readElementText()));
            if (serviceType == kAvTransport)
                avTransport_ = control;
            else if (serviceType == kRenderingControl)
                renderingControl_ = control;
        }
    }
    ready_ = avTransport_.isValid() && renderingControl_.isValid();
    if (!ready_)
        error_ = QStringLiteral("the renderer names no AVTransport or RenderingControl");
}

QMap<QString, QString> TRendererProbe::Call(const QString& service, const QString& action,
                                            const QList<std::pair<QString, QString>>& arguments) {
    QString argumentXml;
    // Both strings go into one arg() call, which fills the places in a single pass; with chained
    // calls a %20 in a URL could be taken for a place marker.
    for (const auto& [name, value] : arguments)
        argumentXml += QStringLiteral("<%1>%2</%1>").arg(name, XmlEscaped(value));
    const QString envelope =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                       "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                       "s:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\"><s:Body>"
                       "<u:%1 xmlns:u=\"%2\">%3</u:%1></s:Body></s:Envelope>")
            .arg(action, service, argumentXml);
    // A service other than AVTransport goes to the RenderingControl address.
    QNetworkRequest request(service == kAvTransport ? avTransport_ : renderingControl_);
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QStringLiteral("text/xml; charset=\"utf-8\""));
    request.setRawHeader("SOAPACTION", QStringLiteral("\"%1#%2\"").arg(service, action).toUtf8());
    const TAnswer answer = Send(request, envelope.toUtf8(), timeoutMs_);
    if (answer.status != 200) {
        error_ = QStringLiteral("%1: %2 %3 %4")
                     .arg(action)
                     .arg(answer.status)
                     .arg(answer.error, QString::fromUtf8(answer.body.left(400)));
        return {};
    }
    return Parse(answer.body, action);
}

// Collects the elements after the action's response element by name. xml.name() leaves out the
// prefix, so u:PlayResponse matches PlayResponse. For Play the map may hold just the empty key,
// which is enough for Play() to return true; a 200 answer without the response element gives an
// empty map and sets error_.
QMap<QString, QString> TRendererProbe::Parse(const QByteArray& body, const QString& action) {
    QMap<QString, QString> values;
    QXmlStreamReader xml(body);
    const QString responseName = action + QStringLiteral("Response");
    bool inResponse = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == responseName) {
            inResponse = true;
            values.insert(QString(), QString()); // an answer with no arguments still counts
        } else if (inResponse) {
            values.insert(xml.name().toString(), xml.readElementText());
        }
    }
    if (!inResponse)
        error_ = QStringLiteral("%1: no response element in %2")
                     .arg(action, QString::fromUtf8(body.left(400)));
    return values;
}

QString TRendererProbe::TransportState() {
    return Call(kAvTransport, QStringLiteral("GetTransportInfo"), {{"InstanceID", "0"}})
        .value(QStringLiteral("CurrentTransportState"));
}

QString TRendererProbe::CurrentUri() {
    return Call(kAvTransport, QStringLiteral("GetMediaInfo"), {{"InstanceID", "0"}})
        .value(QStringLiteral("CurrentURI"));
}

QString TRendererProbe::CurrentUriMetaData() {
    return Call(kAvTransport, QStringLiteral("GetMediaInfo"), {{"InstanceID", "0"}})
        .value(QStringLiteral("CurrentURIMetaData"));
}

std::optional<int> TRendererProbe::Volume() {
    const auto values = Call(kRenderingControl, QStringLiteral("GetVolume"),
                             {{"InstanceID", "0"}, {"Channel", "Master"}});
    // toInt() clears ok when the value is missing or no number, so a failed call gives nullopt
    // while a volume of 0 is still reported as 0.
    bool ok = false;
    const int volume = values.value(QStringLiteral("CurrentVolume")).toInt(&ok);
    return ok ? std::optional<int>(volume) : std::nullopt;
}

bool TRendererProbe::WaitForState(const QString& state, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    // The deadline is checked only between polls. One TransportState() call can itself block for
    // timeoutMs_ plus 500 ms, so the wait can overrun by about that much.
    while (clock.elapsed() < timeoutMs) {
        if (TransportState() == state)
            return true;
        QEventLoop loop;
        QTimer::singleShot(100, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return false;
}

bool TRendererProbe::SetUri(const QString& uri, const QString& metaData) {
    return !Call(kAvTransport, QStringLiteral("SetAVTransportURI"),
                 {{"InstanceID", "0"}, {"CurrentURI", uri}, {"CurrentURIMetaData", metaData}})
                .isEmpty();
}

bool TRendererProbe::Play() {
    return !Call(kAvTransport, QStringLiteral("Play"), {{"InstanceID", "0"}, {"Speed", "1"}})
                .isEmpty();
}

bool TRendererProbe::Stop() {
    return !Call(kAvTransport, QStringLiteral("Stop"), {{"InstanceID", "0"}}).isEmpty();
}

// Sends the number as given, with no range check.
bool TRendererProbe::SetVolume(int percent) {
    return !Call(kRenderingControl, QStringLiteral("SetVolume"),
                 {{"InstanceID", "0"},
                  {"Channel", "Master"},
                  {"DesiredVolume", QString::number(percent)}})
                .isEmpty();
}

QList<QUrl> SearchRendererLocations(int waitMs) {
    QUdpSocket socket;
    const QNetworkInterface link =
        QNetworkInterface::interfaceFromName(qEnvironmentVariable("VYRENTA_CAST_RIG_PLAYER_IF"));
    QHostAddress own;
    for (const QNetworkAddressEntry& entry : link.addressEntries())
        if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol)
            own = entry.ip();
    // An unknown interface has no address entries, so own stays null and the search finds nothing.
    // Port 0 takes any free port, and the answers come back to it.
    if (own.isNull() || !socket.bind(own, 0))
        return {};
    // Needs the socket already bound. Without this call the system's routes would choose the link
    // the multicast leaves by.
    socket.setMulticastInterface(link);
    // MX: 1 lets devices delay their answer by up to a second, so waitMs should be well above
    // 1000.
    const QByteArray search = "M-SEARCH * HTTP/1.1\r\nHOST: 239.255.255.250:1900\r\n"
                              "MAN: \"ssdp:discover\"\r\nMX: 1\r\n"
                              "ST: urn:schemas-upnp-org:device:MediaRenderer:1\r\n\r\n";
    socket.writeDatagram(search, QHostAddress(QStringLiteral("239.255.255.250")), 1900);
    QList<QUrl> locations;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < waitMs) {
        // Short waits let the deadline be checked. The search runs its full waitMs even after an
        // answer, since more renderers may follow.
        if (!socket.waitForReadyRead(100))
            continue;
        while (socket.hasPendingDatagrams()) {
            const QByteArray answer = socket.receiveDatagram().data();
            for (const QByteArray& line : answer.split('\n')) {
                if (!line.toLower().startsWith("location:"))
                    continue;
                // Nine is the length of the header name with its colon; trimmed() drops the
                // carriage return that splitting at the newline leaves behind.
                const QUrl location(QString::fromLatin1(line.mid(9).trimmed()));
                if (!locations.contains(location))
                    locations.append(location);
            }
        }
    }
    return locations;
}
