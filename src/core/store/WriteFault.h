#pragma once

class QSqlError;

namespace Store {

// Why a write did not reach User.sdb, as far as the listener needs to know: a full disk asks
// for room, a file that cannot be written for another fix.
enum class WriteFault {
    None,        // written, or not tried
    DiskFull,    // the disk (or the file's size limit) left no room
    NotWritable, // the file, its folder or the disk refused the write, or it is not open
};

WriteFault FaultOf(const QSqlError& error);

} // namespace Store
