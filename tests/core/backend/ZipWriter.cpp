/*
 * Writes a zip archive with libarchive from a list of entries, without checking or changing their
 * names. For each entry it sends a header and then, for files, the content as often as asked. The
 * first failure ends the work with false, and the owning pointers release the handles.
 */
#include "ZipWriter.h"

#include <QFile>
#include <archive.h>
#include <archive_entry.h>
#include <memory>

namespace {
struct WriterCloser {
    void operator()(archive* a) const { archive_write_free(a); }
};
struct EntryCloser {
    void operator()(archive_entry* e) const { archive_entry_free(e); }
};
} // namespace

// A false result can leave an incomplete file behind, as nothing is deleted here.
bool WriteZip(const QString& file, const std::vector<ZipEntry>& entries) {
    std::unique_ptr<archive, WriterCloser> a(archive_write_new());
    archive_write_set_format_zip(a.get());
    if (archive_write_open_filename(a.get(), QFile::encodeName(file).constData()) != ARCHIVE_OK)
        return false;
    for (const ZipEntry& z : entries) {
        std::unique_ptr<archive_entry, EntryCloser> e(archive_entry_new());
        archive_entry_set_pathname(e.get(), z.name.constData());
        archive_entry_set_perm(e.get(), 0644);
        const bool isFile = z.kind == ZipEntry::Kind::File;
        switch (z.kind) {
        case ZipEntry::Kind::File:
            archive_entry_set_filetype(e.get(), AE_IFREG);
            // The full size goes into the header before any data: 65,536 bytes repeated 320 times
            // are announced as 20,971,520 but never held in memory at once.
            archive_entry_set_size(e.get(), z.content.size() * z.repeat);
            break;
        case ZipEntry::Kind::Folder:
            archive_entry_set_filetype(e.get(), AE_IFDIR);
            break;
        case ZipEntry::Kind::Symlink:
            archive_entry_set_filetype(e.get(), AE_IFLNK);
            archive_entry_set_symlink(e.get(), z.content.constData());
            break;
        }
        if (archive_write_header(a.get(), e.get()) != ARCHIVE_OK)
            return false;
        // Folders and links have no data, and a link's content has already been stored as its
        // target.
        for (qint64 i = 0; isFile && i < z.repeat; ++i)
            if (archive_write_data(a.get(), z.content.constData(), z.content.size()) !=
                z.content.size())
                return false;
    }
    // Closing writes the zip directory at the end of the file and can fail. The deleter could not
    // report that, so it is done here explicitly.
    return archive_write_close(a.get()) == ARCHIVE_OK;
}
