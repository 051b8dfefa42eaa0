#pragma once

#include <QString>

namespace VyrUtil {

// True when no file exists at the path afterwards.
bool DeleteFileIfExists(const QString& path);

// Deletes the files directly in the folder that match the mask (for example "*.jpg") and were
// created more than the given number of days ago. Sub-folders are left alone. Returns how many
// files went.
int DeleteOldFiles(const QString& folder, const QString& mask, int days);

// The listener's own files (settings with their identity and secrets, the library, logs,
// backups) are readable by the listener alone, whatever the umask: files 0600, folders 0700.
// A path that does not exist is left alone; false when the mode could not be set.
bool MakeOwnerOnly(const QString& path);
// Creates the folder with its missing parents; the folder itself is made 0700.
bool MakeOwnerOnlyFolder(const QString& folder);
// Every regular file directly in the folder (links are not followed).
void MakeFilesOwnerOnly(const QString& folder);

} // namespace VyrUtil
