#pragma once

#include <QString>

namespace VyrUtil {

// True when no file exists at the path afterwards.
bool DeleteFileIfExists(const QString& path);

// Deletes the files directly in the folder that match the mask (for example "*.jpg") and were
// created more than the given number of days ago. Sub-folders are left alone. Returns how many
// files went.
int DeleteOldFiles(const QString& folder, const QString& mask, int days);

} // namespace VyrUtil
