/*
 * Removes files and narrows access rights. The deleting functions work on a path or on a folder's
 * matching files; the others build on MakeOwnerOnly, which changes a mode only where it differs
 * from the wanted one.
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
    // exists() follows links and is false for a dangling one, so the link itself is checked too
    // and gets removed.
    if (!info.exists() && !info.isSymLink())
        return true;
    if (info.isDir())
        return false;
    return QFile::remove(path);
}

int DeleteOldFiles(const QString& folder, const QString& mask, int days) {
    if (folder.isEmpty() || mask.isEmpty())
        return 0;
    // With days 7, a file made eight days ago goes and one made six days ago stays.
    const QDateTime limit = QDateTime::currentDateTime().addDays(-days);
    const QFileInfoList files =
        QDir(folder).entryInfoList({mask}, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    int deleted = 0;
    for (const QFileInfo& info : files) {
        // A file that cannot be removed is not counted, and the loop goes on.
        if (CreationTime(info) < limit && QFile::remove(info.absoluteFilePath()))
            ++deleted;
    }
    return deleted;
}

} // namespace VyrUtil

namespace VyrUtil {

namespace {
constexpr QFileDevice::Permissions kOwnerFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
// A folder needs the execute bit to be entered.
constexpr QFileDevice::Permissions kOwnerFolder = kOwnerFile | QFileDevice::ExeOwner;
} // namespace

bool MakeOwnerOnly(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists() || info.isSymLink()) // a link is not followed to another's file
        return true;
    const QFileDevice::Permissions wanted = info.isDir() ? kOwnerFolder : kOwnerFile;
    // Compare the owner's and the others' bits alone: Qt also reports the "user" bits.
    const QFileDevice::Permissions mask =
        kOwnerFolder | QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
        QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    // A file with 0644 differs from 0600 and is changed; one already at 0600 is not touched.
    if ((info.permissions() & mask) == wanted)
        return true;
    return QFile::setPermissions(path, wanted);
}

bool MakeOwnerOnlyFolder(const QString& folder) {
    // mkpath also succeeds for an existing folder, so its mode is then corrected.
    return QDir().mkpath(folder) && MakeOwnerOnly(folder);
}

void MakeFilesOwnerOnly(const QString& folder) {
    const QFileInfoList files =
        QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QFileInfo& file : files)
        MakeOwnerOnly(file.absoluteFilePath());
}

} // namespace VyrUtil
