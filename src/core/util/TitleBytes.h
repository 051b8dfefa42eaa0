#pragma once

#include <QByteArray>
#include <QString>

namespace VyrUtil {

// Stream title bytes as text for people. Valid UTF-8 is decoded as UTF-8; a sequence cut off
// at the very end (servers cut titles byte-wise) is dropped rather than shown as two wrong
// characters. Anything else is read as Windows-1252, which is what single-byte stations send.
QString DecodeTitleBytes(const QByteArray& bytes);

} // namespace VyrUtil
