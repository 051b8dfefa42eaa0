/*
 * Chooses backend addresses from the configuration and cuts the host out of an address. Each
 * getter passes a copied list and its built-in default to RandomEntry, so an unfilled
 * configuration still yields an address.
 */
#include "core/config/BackendUrls.h"

#include "core/config/AppCfg.h"

#include <QRandomGenerator>

namespace Backend {

QString RandomEntry(const QStringList& list, const QString& fallback) {
    if (list.isEmpty())
        return fallback;
    // bounded(n) gives 0 to n-1, hence the check for an empty list first.
    return list.at(static_cast<qsizetype>(QRandomGenerator::global()->bounded(list.size())));
}

QString FrontApiURL(const TAppCfg& cfg) {
    return RandomEntry(cfg.FrontApiServerList(), cfg.DefaultFrontApiURL);
}

QString BackApiURL(const TAppCfg& cfg) {
    return RandomEntry(cfg.BackApiServerList(), cfg.DefaultBackApiURL);
}

QString UpdateSoftwareURL(const TAppCfg& cfg) {
    return RandomEntry(cfg.SoftwareURL(), cfg.DefaultSoftwareURL);
}

QString InfoBaseURL(const TAppCfg& cfg) {
    QString base = RandomEntry(cfg.InfoURL(), cfg.DefaultInfoURL);
    if (!base.endsWith(u'/'))
        base += u'/';
    return base;
}

QString HostOf(const QString& url) {
    const qsizetype scheme = url.indexOf(QStringLiteral("://"));
    const qsizetype start = scheme < 0 ? 0 : scheme + 3;
    // Searching from start skips the slashes of "://". For "example.org/x" start is 0 and slash is
    // 11.
    const qsizetype slash = url.indexOf(u'/', start);
    return slash < 0 ? url.mid(start) : url.mid(start, slash - start);
}

} // namespace Backend
