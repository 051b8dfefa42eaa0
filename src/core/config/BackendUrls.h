#pragma once

#include <QString>
#include <QStringList>

class TAppCfg;

// Where the maker's backend is reached: the addresses come from the configuration records
// (built-in values overlaid by app_update.ini). Every choice among mirrors gives each entry the
// same chance, so load spreads over them.
namespace Backend {

// One entry of list, each with the same chance; fallback when the list is empty.
QString RandomEntry(const QStringList& list, const QString& fallback);

// Base of the front service (song links, account): a FrontApiServer entry, else the built-in.
QString FrontApiURL(const TAppCfg& cfg);
// Base of the back service (update information): a BackApiServer_v2 entry, else the built-in.
QString BackApiURL(const TAppCfg& cfg);
// The setup program: a Software_<platform> entry, else the built-in address.
QString UpdateSoftwareURL(const TAppCfg& cfg);
// Folder of the plain update file: an InfoURL entry, else the built-in; always ends in "/".
QString InfoBaseURL(const TAppCfg& cfg);

// The text after "://" up to the next "/" (the whole rest when none follows); an address
// without "://" from its start. "https://example.org:8443/x" gives "example.org:8443".
QString HostOf(const QString& url);

} // namespace Backend
