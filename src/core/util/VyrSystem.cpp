/*
 * Wraps desktop and system services: opening addresses and files, connectivity, country,
 * clipboard, hardware addresses and thread priority. Programs are started detached, so the caller
 * learns only whether the start worked. The clipboard and the connectivity monitor belong to the
 * application thread, so the code that touches them checks the current thread first.
 */
#include "core/util/VyrSystem.h"

#include "core/log/VyrDebug.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QMetaObject>
#include <QNetworkInformation>
#include <QNetworkInterface>
#include <QProcess>
#include <QThread>
#include <QUrl>
#include <mutex>
#include <sys/resource.h>

namespace VyrUtil {

namespace {

constexpr LogSender kSender{"VyrUtil"};

QStringList ReadMacAddresses() {
    QStringList addresses;
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& adapter : interfaces) {
        // "00:1a:2b:3c:4d:5e" becomes "001A2B3C4D5E", 12 digits or 6 bytes, and is kept. An
        // all-zero address, as the loopback device has, fails the zero test.
        const QString hex = adapter.hardwareAddress().remove(u':').toUpper();
        if (hex.size() / 2 > 3 && !hex.contains(QStringLiteral("00000000")))
            addresses.append(hex);
    }
    // Callers can rely on at least one entry.
    if (addresses.isEmpty())
        addresses.append(QStringLiteral("1234567890AA"));
    return addresses;
}

bool StartOpener(const QString& target) {
    return QProcess::startDetached(QStringLiteral("xdg-open"), {target});
}

} // namespace

bool IsOpenableURL(const QString& url) {
    const QUrl parsed(url.trimmed(), QUrl::StrictMode);
    // Only web and mail addresses pass, since xdg-open would also hand local paths and other
    // schemes to whichever program is registered for them.
    const QString scheme = parsed.scheme().toLower();
    return parsed.isValid() && !parsed.isRelative() &&
           (scheme == QStringLiteral("http") || scheme == QStringLiteral("https") ||
            scheme == QStringLiteral("mailto"));
}

bool OpenURL(const QString& url) {
    if (url.isEmpty())
        return false;
    if (!IsOpenableURL(url)) {
        LogValue(kSender, QStringLiteral("!OpenURL refused - "), url);
        return false;
    }
    return StartOpener(QUrl(url.trimmed()).toString(QUrl::FullyEncoded));
}

bool RunFile(const QString& file, const QStringList& parameters) {
    const QFileInfo info(file);
    if (!info.isFile())
        return false;
    const QString path = info.absoluteFilePath();
    // An executable file is run itself with the parameters; another file goes to its desktop
    // handler by path alone.
    if (info.isExecutable())
        return QProcess::startDetached(path, parameters);
    return StartOpener(path);
}

void PrepareInternetPresent() {
    auto* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread())
        return; // the monitor must live on the application thread
    // The flag comes after the thread check, so a call from a worker does not use up the single
    // attempt to load the backend.
    static std::once_flag loaded;
    std::call_once(loaded, [] {
        QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
    });
}

bool InternetPresent() {
    Log(kSender, QStringLiteral("InternetPresent?"));
    PrepareInternetPresent();
    const QNetworkInformation* information = QNetworkInformation::instance();
    // Without a monitor the answer is yes, as it is for Unknown below, so that a system unable to
    // tell does not count as offline.
    if (!information)
        return true;
    const auto reachability = information->reachability();
    return reachability == QNetworkInformation::Reachability::Online ||
           reachability == QNetworkInformation::Reachability::Unknown;
}

QString SystemCountry() {
    const QLocale locale = QLocale::system();
    QString code = QLocale::territoryToCode(locale.territory()).trimmed().toUpper();
    // A locale named "C" yields a single letter here and so ends at "US"; the result has two
    // characters in every case.
    if (code.size() != 2)
        code = locale.name().section(u'_', 0, 0).trimmed().toUpper(); // language, as a last hint
    return code.size() == 2 ? code : QStringLiteral("US");
}

void CopyToClipboard(const QString& text) {
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app)
        return;
    // The text is captured by value because the queued copy may run after this function has
    // returned.
    auto copy = [text] {
        if (QClipboard* clipboard = QGuiApplication::clipboard())
            clipboard->setText(text);
    };
    if (QThread::currentThread() == app->thread())
        copy();
    else
        QMetaObject::invokeMethod(app, copy, Qt::QueuedConnection);
}

QStringList GetMacAddresses() {
    // An adapter that appears later is not seen until the next start.
    static const QStringList addresses = ReadMacAddresses(); // thread-safe, once per run
    return addresses;
}

void LowerThisThreadsPriority() {
    // An unprivileged process normally cannot lower the value again, so this suits threads that
    // stay in the background.
    constexpr int kBackgroundNice = 10;
    // On Linux each thread has a nice value of its own; 0 names the calling thread.
    if (setpriority(PRIO_PROCESS, 0, kBackgroundNice) != 0)
        Log(LogSender{"VyrSystem"}, QStringLiteral("#Thread priority unchanged"));
}

} // namespace VyrUtil
