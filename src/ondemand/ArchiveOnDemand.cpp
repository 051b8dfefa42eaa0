// The data archive's reader (src/core/util/DataArchive) calls libarchive; these definitions
// stand in for the library's own. A start loads neither libarchive nor what it brings (libxml2,
// the compressors, ACLs); an archive to install does. Without the library every call fails as
// libarchive's own do, and the archive is refused.
#include "ondemand/OnDemandLibrary.h"

#include <archive.h>
#include <archive_entry.h>

namespace {

static_assert(ARCHIVE_VERSION_NUMBER >= 3000000 && ARCHIVE_VERSION_NUMBER < 4000000,
              "libarchive.so.13 is libarchive 3");

const TOnDemandLibrary& Archive() {
    static const TOnDemandLibrary library("libarchive.so.13");
    return library;
}

} // namespace

#define VYRENTA_ARCHIVE(name) VYRENTA_ON_DEMAND(Archive(), name)

// Without the library there is no reader, and every call on it fails.
struct archive* archive_read_new(void) {
    VYRENTA_ARCHIVE(archive_read_new);
    return real ? real() : nullptr;
}

int archive_read_free(struct archive* reader) {
    VYRENTA_ARCHIVE(archive_read_free);
    return real ? real(reader) : ARCHIVE_FATAL;
}

int archive_read_support_format_zip(struct archive* reader) {
    VYRENTA_ARCHIVE(archive_read_support_format_zip);
    return real ? real(reader) : ARCHIVE_FATAL;
}

int archive_read_open_filename(struct archive* reader, const char* fileName, size_t blockSize) {
    VYRENTA_ARCHIVE(archive_read_open_filename);
    return real ? real(reader, fileName, blockSize) : ARCHIVE_FATAL;
}

int archive_read_next_header(struct archive* reader, struct archive_entry** entry) {
    VYRENTA_ARCHIVE(archive_read_next_header);
    return real ? real(reader, entry) : ARCHIVE_FATAL;
}

int archive_read_data_block(struct archive* reader, const void** block, size_t* size,
                            la_int64_t* offset) {
    VYRENTA_ARCHIVE(archive_read_data_block);
    return real ? real(reader, block, size, offset) : ARCHIVE_FATAL;
}

const char* archive_error_string(struct archive* reader) {
    VYRENTA_ARCHIVE(archive_error_string);
    return real ? real(reader) : "libarchive.so.13 is not available";
}

const char* archive_entry_pathname(struct archive_entry* entry) {
    VYRENTA_ARCHIVE(archive_entry_pathname);
    return real ? real(entry) : nullptr;
}

const char* archive_entry_pathname_utf8(struct archive_entry* entry) {
    VYRENTA_ARCHIVE(archive_entry_pathname_utf8);
    return real ? real(entry) : nullptr;
}

const char* archive_entry_symlink(struct archive_entry* entry) {
    VYRENTA_ARCHIVE(archive_entry_symlink);
    return real ? real(entry) : nullptr;
}

const char* archive_entry_hardlink(struct archive_entry* entry) {
    VYRENTA_ARCHIVE(archive_entry_hardlink);
    return real ? real(entry) : nullptr;
}

__LA_MODE_T archive_entry_filetype(struct archive_entry* entry) {
    VYRENTA_ARCHIVE(archive_entry_filetype);
    return real ? real(entry) : 0;
}
