#pragma once

#include <QString>

// The application-data archive: app_data.zip, left in the user folder (by the setup or by
// hand), is unpacked at start into the data folder and then kept in the backup folder, so it
// is installed once.
namespace Backend {

struct TArchiveLimits {
    int MaxEntries = 10000;
    qint64 MaxEntryBytes = qint64(64) << 20;
    qint64 MaxTotalBytes = qint64(256) << 20;
    // Unpacked bytes per byte of archive; only counted past RatioFloorBytes, so small archives
    // of very compressible text pass.
    qint64 MaxRatio = 100;
    qint64 RatioFloorBytes = qint64(1) << 20;
};

struct TDataArchivePaths {
    QString UserPath;    // holds app_data.zip; entry paths are relative to it
    QString DataFolder;  // the one folder below UserPath entries may name ("Data")
    QString BackupPath;  // where the archive goes afterwards
    QString StagingPath; // a folder on the same file system for the unpacked files (Tmp)
};

constexpr const char* cDataArchiveName = "app_data.zip";

// Installs UserPath/app_data.zip; false when there is none or it was refused. Every entry must
// be a plain file or folder below DataFolder: an absolute path, a ".." part, a link, a device,
// a name given twice, or more entries, bytes or compression than the limits allow refuses the
// whole archive. The entries are unpacked into a staging folder first and moved into place only
// when all of them came out whole, so a refused or broken archive changes nothing in the data
// folder. Installed or refused, the archive then moves to BackupPath (replacing an older
// copy), so it is not tried again. refusal, when given, receives why an archive was refused.
bool InstallDataFiles(const TDataArchivePaths& paths, const TArchiveLimits& limits = {},
                      QString* refusal = nullptr);

} // namespace Backend
