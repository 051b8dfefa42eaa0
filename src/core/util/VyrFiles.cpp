/*
 * Deletes files, either one by its path or those in a folder that match a mask and have passed an
 * age limit.
 */
#include "core/util/VyrFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace VyrUtil {

namespace {

// Not every file system records a birth time; the last write is the closest stand-in.
QDateTime CreationTime(const QFileInfo& info) {
    const QDateTime birth = info.birthTime();
    return birth.isValid() ? birth : info.lastModified();
}

} // namespace

bool DeleteFileIfExists(const QString& path) {
    const QFileInfo info(path);
    // exists() follows links, so a dangling link reports false; the second test makes sure the
    // link itself is still removed.
    if (!info.exists() && !info.isSymLink())
        return true;
    if (info.isDir())
        return false;
    return QFile::remove(path);
}

int DeleteOldFiles(const QString& folder, const QString& mask, int days) {
    if (folder.isEmpty() || mask.isEmpty())
        return 0;
    // With days = 30 a file goes when its creation time lies before this moment 30 days ago.
    const QDateTime limit = QDateTime::currentDateTime().addDays(-days);
    const QFileInfoList files =
        QDir(folder).entryInfoList({mask}, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    int deleted = 0;
    for (const QFileInfo& info : files) {
        if (CreationTime(info) < limit && QFile::remove(info.absoluteFilePath()))
            ++deleted;
    }
    return deleted;
}

} // namespace VyrUtil
