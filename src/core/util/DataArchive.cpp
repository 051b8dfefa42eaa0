/*
 * Installs the application-data archive in stages, so that a bad entry is found before anything in
 * the user folder is replaced. InstallDataFiles lets ExtractToStage unpack into a temporary
 * folder, MoveIntoPlace then renames the files to their places, and MoveToBackup puts the archive
 * away whatever the outcome. Unpacking and moving report by a QString: empty means success, other
 * text is the reason and ends the installation. TStagedExtraction checks the name and type of an
 * entry before writing it and holds the running totals against the limits.
 */
#include "core/util/DataArchive.h"

#include "core/log/VyrDebug.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <archive.h>
#include <archive_entry.h>
#include <filesystem>
#include <memory>
#include <system_error>

namespace Backend {

namespace {

const LogSender kSender{"DM"};

// Lets the unique_ptr free the reader on the early returns of ExtractToStage too;
// archive_read_free also closes the file.
struct ArchiveCloser {
    void operator()(archive* a) const { archive_read_free(a); }
};
using ArchivePtr = std::unique_ptr<archive, ArchiveCloser>;

// The entry's path when it names something below dataFolder, else empty with the reason.
QString CheckedEntryPath(const QString& name, const QString& dataFolder, QString* reason) {
    // A NUL would cut the name short in system calls, and a backslash separates folders on Windows
    // although the split below knows only "/".
    if (name.isEmpty() || name.contains(QChar(0)) || name.contains(u'\\')) {
        *reason = QStringLiteral("unusable name");
        return {};
    }
    // The second test catches drive names such as "C:/x" or "C:x".
    if (name.startsWith(u'/') || (name.size() > 1 && name.at(1) == u':')) {
        *reason = QStringLiteral("absolute path");
        return {};
    }
    QStringList parts;
    // Empty and "." parts are dropped: "./Data//a.txt" becomes "Data/a.txt". A ".." is refused
    // even where it would stay inside the folder, as in "Data/b/../a.txt".
    for (const QString& part : name.split(u'/', Qt::SkipEmptyParts)) {
        if (part == QStringLiteral(".."))
            *reason = QStringLiteral("\"..\" in the path");
        else if (part != QStringLiteral("."))
            parts << part;
    }
    if (!reason->isEmpty())
        return {};
    // The comparison is exact and case-sensitive, so with DataFolder "Data" an entry "data/a.txt"
    // is refused.
    if (parts.isEmpty() || parts.first() != dataFolder) {
        *reason = QStringLiteral("outside the data folder");
        return {};
    }
    return parts.join(u'/');
}

// One pass over one archive. The entry count, byte total and set of names run across all entries,
// and the reader only moves forward, so Run is called once per object. Paths and limits are held
// by reference and must outlive it.
class TStagedExtraction {
public:
    TStagedExtraction(archive* a, const QString& stage, const TDataArchivePaths& paths,
                      const TArchiveLimits& limits, qint64 archiveBytes)
        : FArchive(a), FStage(stage), FPaths(paths), FLimits(limits), FArchiveBytes(archiveBytes) {}

    // Unpacks every entry into the stage; empty when all came out whole, else the reason.
    QString Run() {
        archive_entry* entry = nullptr;
        int status = ARCHIVE_OK;
        while ((status = archive_read_next_header(FArchive, &entry)) == ARCHIVE_OK) {
            // Counted before the entry is looked at, so folders count too. With MaxEntries 10000
            // the 10001st header ends the run.
            if (++FEntries > FLimits.MaxEntries)
                return QStringLiteral("more than %1 entries").arg(FLimits.MaxEntries);
            const QString reason = Entry(entry);
            if (!reason.isEmpty())
                return reason;
        }
        // Only ARCHIVE_EOF is a proper end. Any other status that leaves the loop, a warning
        // included, refuses the archive.
        if (status != ARCHIVE_EOF)
            return QStringLiteral("damaged archive: ") +
                   QString::fromUtf8(archive_error_string(FArchive));
        return {};
    }

private:
    QString Entry(archive_entry* entry) {
        // The raw name is the fallback when libarchive has no UTF-8 form. If that is null as well,
        // the name becomes empty and CheckedEntryPath refuses it.
        const char* rawName = archive_entry_pathname_utf8(entry);
        if (!rawName)
            rawName = archive_entry_pathname(entry);
        const QString name = QString::fromUtf8(rawName ? rawName : "");
        QString reason;
        const QString path = CheckedEntryPath(name, FPaths.DataFolder, &reason);
        if (path.isEmpty())
            return reason + QStringLiteral(": ") + name;
        // Tested before the type, because a hard link can be reported with the type of a plain
        // file.
        if (archive_entry_hardlink(entry) || archive_entry_symlink(entry))
            return QStringLiteral("link: ") + name;
        const mode_t type = archive_entry_filetype(entry);
        if (type == AE_IFDIR)
            return QDir().mkpath(FStage + u'/' + path) ? QString()
                                                       : QStringLiteral("cannot create ") + path;
        if (type != AE_IFREG)
            return QStringLiteral("not a plain file: ") + name;
        // Compares the normalized path, so "Data/a.txt" and "Data/./a.txt" count as the same name.
        if (FNames.contains(path))
            return QStringLiteral("named twice: ") + name;
        FNames.insert(path);
        return File(path);
    }

    QString File(const QString& path) {
        const QString target = FStage + u'/' + path;
        if (!QDir().mkpath(QFileInfo(target).absolutePath()))
            return QStringLiteral("cannot create the folder of ") + path;
        QFile out(target);
        // NewOnly fails on an existing file. It catches names that differ for FNames but meet on
        // disk, such as "Data/A" and "Data/a" where the file system ignores case.
        if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return QStringLiteral("cannot write ") + path;
        qint64 entryBytes = 0;
        const void* block = nullptr;
        size_t size = 0;
        la_int64_t offset = 0;
        int status = ARCHIVE_OK;
        while ((status = archive_read_data_block(FArchive, &block, &size, &offset)) == ARCHIVE_OK) {
            // Counts the bytes that really come out, not the size the entry's header claims, and
            // checks them before the block is written.
            entryBytes += static_cast<qint64>(size);
            FTotalBytes += static_cast<qint64>(size);
            const QString over = OverLimits(entryBytes);
            if (!over.isEmpty())
                return over + QStringLiteral(": ") + path;
            if (out.write(static_cast<const char*>(block), static_cast<qint64>(size)) !=
                static_cast<qint64>(size))
                return QStringLiteral("cannot write ") + path;
        }
        if (status != ARCHIVE_EOF)
            return QStringLiteral("damaged entry ") + path + QStringLiteral(": ") +
                   QString::fromUtf8(archive_error_string(FArchive));
        // Writes are buffered, so a full disk may show only here; the destructor would close the
        // file without reporting it.
        return out.flush() ? QString() : QStringLiteral("cannot write ") + path;
    }

    QString OverLimits(qint64 entryBytes) const {
        if (entryBytes > FLimits.MaxEntryBytes)
            return QStringLiteral("entry larger than %1 bytes").arg(FLimits.MaxEntryBytes);
        if (FTotalBytes > FLimits.MaxTotalBytes)
            return QStringLiteral("more than %1 bytes in all").arg(FLimits.MaxTotalBytes);
        // With the default limits a 20000-byte archive may unpack to 100 * 20000 = 2000000 bytes.
        // One of 5000 bytes would be held to 500000, but the ratio counts only past 1048576, so it
        // may reach that.
        if (FTotalBytes > FLimits.RatioFloorBytes &&
            FTotalBytes > FLimits.MaxRatio * std::max<qint64>(FArchiveBytes, 1))
            return QStringLiteral("compressed more than %1 to 1").arg(FLimits.MaxRatio);
        return {};
    }

    archive* FArchive;
    QString FStage;
    const TDataArchivePaths& FPaths;
    const TArchiveLimits& FLimits;
    qint64 FArchiveBytes;
    int FEntries = 0;
    qint64 FTotalBytes = 0;
    QSet<QString> FNames;
};

// Unpacks the archive into stage; empty when every entry came out whole, else the reason.
QString ExtractToStage(const QString& archivePath, const QString& stage,
                       const TDataArchivePaths& paths, const TArchiveLimits& limits) {
    ArchivePtr a(archive_read_new());
    // Zip is the only format registered, so an archive of another kind is refused whatever its
    // file name says.
    archive_read_support_format_zip(a.get());
    if (archive_read_open_filename(a.get(), QFile::encodeName(archivePath).constData(),
                                   64 * 1024) != ARCHIVE_OK)
        return QStringLiteral("cannot open: ") + QString::fromUtf8(archive_error_string(a.get()));
    TStagedExtraction extraction(a.get(), stage, paths, limits, QFileInfo(archivePath).size());
    return extraction.Run();
}

// Moves every staged file to the same place below the user folder. A target that is a folder
// or a link stops the move before anything was replaced.
QString MoveIntoPlace(const QString& stage, const QString& userPath) {
    // Only files are listed, as paths relative to the stage. Their folders are created during the
    // move, so a folder that is empty in the archive is not installed.
    QStringList files;
    QDirIterator it(stage, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(stage).relativeFilePath(it.next());
    for (const QString& rel : files) {
        const QFileInfo target(userPath + u'/' + rel);
        if (target.isSymLink() || target.isDir())
            return QStringLiteral("in the way: ") + rel;
    }
    for (const QString& rel : files) {
        const QString target = userPath + u'/' + rel;
        if (!QDir().mkpath(QFileInfo(target).absolutePath()))
            return QStringLiteral("cannot create the folder of ") + rel;
        std::error_code error;
        // Replaces an existing target file, which QFile::rename would refuse to do. It cannot
        // cross file systems, hence the rule for StagingPath.
        std::filesystem::rename(QFile::encodeName(stage + u'/' + rel).toStdString(),
                                QFile::encodeName(target).toStdString(), error);
        if (error)
            return QStringLiteral("cannot move ") + rel + QStringLiteral(": ") +
                   QString::fromStdString(error.message());
    }
    return {};
}

void MoveToBackup(const QString& archivePath, const QString& backupPath) {
    const QString backup = backupPath + u'/' + QString::fromLatin1(cDataArchiveName);
    Log(kSender, QStringLiteral("First Time Install - moving to ") + backup);
    QDir().mkpath(backupPath);
    // Neither QFile::rename nor QFile::copy overwrites, so an older backup has to go first.
    QFile::remove(backup);
    Log(kSender, QStringLiteral("deleting ") + archivePath);
    if (QFile::rename(archivePath, backup))
        return;
    QFile::copy(archivePath, backup);
    if (!QFile::remove(archivePath))
        Log(kSender, QStringLiteral("$cannot delete ") + archivePath);
}

} // namespace

bool InstallDataFiles(const TDataArchivePaths& paths, const TArchiveLimits& limits,
                      QString* refusal) {
    const QString archivePath = paths.UserPath + u'/' + QString::fromLatin1(cDataArchiveName);
    const QFileInfo info(archivePath);
    // exists() follows links and is false for a dangling one. The second test keeps such a link
    // from passing as "no archive".
    if (!info.exists() && !info.isSymLink())
        return false;
    LogPair(kSender, QStringLiteral("InstallDataFiles"), archivePath);
    QString reason;
    if (info.isSymLink() || !info.isFile()) {
        reason = QStringLiteral("not a plain file");
    } else {
        QDir().mkpath(paths.StagingPath);
        // The X's are replaced to make a unique name. The folder and whatever is left in it are
        // deleted at the end of this block, so the move has to happen inside it.
        QTemporaryDir stage(paths.StagingPath + QStringLiteral("/app_data-XXXXXX"));
        reason = stage.isValid() ? ExtractToStage(archivePath, stage.path(), paths, limits)
                                 : QStringLiteral("no staging folder");
        if (reason.isEmpty())
            reason = MoveIntoPlace(stage.path(), paths.UserPath);
    }
    if (!reason.isEmpty())
        LogValue(kSender,
                 QStringLiteral("!InstallDataFiles: archive refused, nothing installed - "),
                 reason);
    MoveToBackup(archivePath, paths.BackupPath);
    if (refusal)
        *refusal = reason;
    // After a success refusal holds an empty text; when there was no archive it is left as the
    // caller had it.
    return reason.isEmpty();
}

} // namespace Backend
