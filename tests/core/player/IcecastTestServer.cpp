/*
 * Runs a private icecast2 process for tests and feeds it with ffmpeg processes. The constructor
 * writes a configuration into a temporary folder, starts icecast2 on it and polls over HTTP until
 * it answers. Port and passwords are chosen here once and used twice: in the configuration, and by
 * the source, listener and admin requests that follow. Starting a source returns true only after a
 * probe has read data from the mount as a listener would. The destructor ends the sources before
 * the server.
 */
#include "IcecastTestServer.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QThread>
#include <QUrl>
#include <httplib.h>
#include <unistd.h>

namespace {
// Port 0 lets the system pick a free port. The probe socket closes on return, which frees the port
// for icecast2 to bind.
int FreePort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

QString RandomSecret() {
    return QString::number(QRandomGenerator::system()->generate64(), 16);
}
} // namespace

// Does not throw on a failed start: ready_ stays false and error_ holds the reason, so callers
// check Ready() first.
IcecastTestServer::IcecastTestServer()
    : sourcePassword_(RandomSecret()), adminPassword_(RandomSecret()) {
    // icecast drops root for "nobody", which must be able to write its logs here.
    QFile::setPermissions(dir_.path(), QFileDevice::Permissions(0x7777));
    port_ = FreePort();
    // Changing the owner takes root rights, so an ordinary user gets a configuration without that
    // element.
    const QString security =
        geteuid() == 0
            ? QStringLiteral("<security><chroot>0</chroot><changeowner><user>nobody</user>"
                             "<group>nogroup</group></changeowner></security>")
            : QStringLiteral("<security><chroot>0</chroot></security>");
    // The arg() calls fill the lowest markers left: first %1 and %2, then the port as %3, then %4
    // and %5. Reordering them would put values into the wrong elements.
    const QString config =
        QStringLiteral(
            "<icecast><limits><sources>8</sources><burst-size>65536</burst-size></limits>"
            "<authentication><source-password>%1</source-password><admin-user>admin</admin-user>"
            "<admin-password>%2</admin-password></authentication>"
            "<hostname>127.0.0.1</hostname>"
            "<listen-socket><port>%3</port><bind-address>127.0.0.1</bind-address></listen-socket>"
            "<paths><basedir>/usr/share/icecast2</basedir><logdir>%4</logdir>"
            "<webroot>/usr/share/icecast2/web</webroot><adminroot>/usr/share/icecast2/admin</"
            "adminroot></paths>"
            "<logging><errorlog>error.log</errorlog><accesslog>access.log</accesslog><loglevel>2</"
            "loglevel></logging>"
            "%5</icecast>")
            .arg(sourcePassword_, adminPassword_)
            .arg(port_)
            .arg(dir_.path(), security);
    QFile file(dir_.filePath(QStringLiteral("icecast.xml")));
    file.open(QIODevice::WriteOnly);
    file.write(config.toUtf8());
    file.close();
    // Qt spends one hex digit each on owner, user, group and others: here read and write for the
    // first two, read for the rest.
    QFile::setPermissions(file.fileName(), QFileDevice::Permissions(0x6644));
    icecast_ = std::make_unique<QProcess>();
    // Merged, so that the error text below carries what icecast2 wrote to either channel.
    icecast_->setProcessChannelMode(QProcess::MergedChannels);
    icecast_->start(QStringLiteral("icecast2"), {QStringLiteral("-c"), file.fileName()});
    if (!icecast_->waitForStarted(5000)) {
        error_ = QStringLiteral("icecast2 did not start");
        return;
    }
    httplib::Client client("127.0.0.1", port_);
    // A started process may not listen yet. 100 tries with 50 ms pauses give it about five
    // seconds.
    for (int i = 0; i < 100 && !ready_; ++i) {
        const auto response = client.Get("/status-json.xsl");
        ready_ = response && response->status == 200;
        if (!ready_)
            QThread::msleep(50);
    }
    if (!ready_)
        error_ =
            QStringLiteral("icecast2 does not answer: ") + QString::fromUtf8(icecast_->readAll());
}

// Waits for the processes to end, because icecast2 logs into dir_, which is removed after this
// body.
IcecastTestServer::~IcecastTestServer() {
    for (auto& [mount, process] : sources_) {
        process->kill();
        process->waitForFinished(3000);
    }
    if (icecast_) {
        icecast_->terminate();
        if (!icecast_->waitForFinished(3000)) {
            icecast_->kill();
            icecast_->waitForFinished(3000);
        }
    }
}

QString IcecastTestServer::Url(const QString& mount) const {
    return QStringLiteral("http://127.0.0.1:%1%2").arg(port_).arg(mount);
}

bool IcecastTestServer::MountLive(const QString& mount) const {
    httplib::Client client("127.0.0.1", port_);
    client.set_read_timeout(2, 0);
    bool live = false;
    bool gotData = false;
    // The receiver stops after one chunk, which makes Get() itself report a cancelled request. Its
    // result is therefore ignored and the two flags decide.
    client.Get(
        mount.toStdString().c_str(),
        [&](const httplib::Response& response) {
            live = response.status == 200;
            return live;
        },
        [&](const char*, size_t) {
            gotData = true;
            return false; // one chunk is enough
        });
    return live && gotData;
}

bool IcecastTestServer::StartSource(const Source& source) {
    KillSource(source.mount);
    auto process = std::make_unique<QProcess>();
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The sine has no duration and so runs until the process is killed; -re holds it to real time
    // instead of as fast as it can be encoded.
    QStringList args = {
        QStringLiteral("-nostdin"), QStringLiteral("-loglevel"),
        QStringLiteral("error"),    QStringLiteral("-re"),
        QStringLiteral("-f"),       QStringLiteral("lavfi"),
        QStringLiteral("-i"),       QStringLiteral("sine=frequency=440:sample_rate=44100"),
        QStringLiteral("-ac"),      QStringLiteral("2")};
    args << source.codec << source.extra;
    args << QStringLiteral("-content_type") << source.contentType << QStringLiteral("-ice_name")
         << source.name << QStringLiteral("-f") << source.container
         << QStringLiteral("icecast://source:%1@127.0.0.1:%2%3")
                .arg(sourcePassword_)
                .arg(port_)
                .arg(source.mount);
    process->start(QStringLiteral("ffmpeg"), args);
    if (!process->waitForStarted(5000))
        return false;
    // Stored before the wait: a source that does not come up in time still belongs to sources_,
    // and KillSource() or the destructor ends it.
    sources_[source.mount] = std::move(process);
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 15000) {
        if (MountLive(source.mount))
            return true;
        QThread::msleep(100);
    }
    return false;
}

// An unknown mount is no error, which lets StartSource() call this first every time.
void IcecastTestServer::KillSource(const QString& mount) {
    auto it = sources_.find(mount);
    if (it == sources_.end())
        return;
    it->second->kill();
    it->second->waitForFinished(3000);
    sources_.erase(it);
}

bool IcecastTestServer::SetTitle(const QString& mount, const QString& song) {
    httplib::Client client("127.0.0.1", port_);
    client.set_basic_auth("admin", adminPassword_.toStdString().c_str());
    // Both values go into one arg() call on purpose. "/x.mp3" is encoded as "%2Fx.mp3", and in a
    // chained second call its "%2" would be taken for the title's marker.
    const QString path =
        QStringLiteral("/admin/metadata?mount=%1&mode=updinfo&charset=UTF-8&song=%2")
            .arg(QString::fromLatin1(QUrl::toPercentEncoding(mount)),
                 QString::fromLatin1(QUrl::toPercentEncoding(song)));
    const auto response = client.Get(path.toStdString().c_str());
    return response && response->status == 200;
}
