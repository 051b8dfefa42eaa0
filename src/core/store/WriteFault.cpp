#include "core/store/WriteFault.h"

#include <QSqlError>

namespace Store {

namespace {
// SQLite's primary result codes; the driver may report extended ones (code | n << 8).
constexpr int kSqliteFull = 13;
} // namespace

WriteFault FaultOf(const QSqlError& error) {
    if (!error.isValid())
        return WriteFault::None;
    bool numeric = false;
    const int code = error.nativeErrorCode().toInt(&numeric);
    if (numeric && (code & 0xff) == kSqliteFull)
        return WriteFault::DiskFull;
    return WriteFault::NotWritable;
}

} // namespace Store
