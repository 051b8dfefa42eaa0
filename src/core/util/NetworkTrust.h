#pragma once

#include <QString>

namespace VyrUtil {

// The environment variable that names an extra PEM file of trusted certificate authorities.
inline constexpr const char* kExtraCaVariable = "VYRENTA_CA_FILE";

// Adds the CA certificates of the PEM file named by VYRENTA_CA_FILE to the process-wide default
// TLS configuration, next to the system's own roots. Certificate checking always stays on; a
// missing, unreadable or empty file changes nothing and is logged. Call once at start, before
// the first request. Returns the number of certificates added.
int InstallExtraCaFromEnvironment();
// The same for a given file (tests, private mirrors).
int InstallExtraCaFile(const QString& path);

} // namespace VyrUtil
