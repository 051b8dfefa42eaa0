// Feeds arbitrary bytes to the ICY header parser and the metadata block title extraction, and
// checks that the title is a slice of the block (up to its first NUL) and that decoding keeps every
// byte accounted for.
#include "core/player/IcyMetadata.h"
#include "core/util/TitleBytes.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    const IcyInfo info = ParseIcyHeaders(bytes);
    if (info.name.isEmpty() || info.bitrate.isEmpty())
        std::abort();

    // A metadata block ends at its first NUL byte: only what stands before it counts.
    const qsizetype nul = bytes.indexOf('\0');
    const QByteArray block = nul < 0 ? bytes : bytes.left(nul);
    const std::optional<QByteArray> title = ExtractStreamTitle(bytes);
    if (title) {
        if (title->size() > block.size() || (!title->isEmpty() && !block.contains(*title)))
            std::abort();
        if (!block.contains("StreamTitle="))
            std::abort();
        if (TitleBytesAsChars(*title).size() != title->size())
            std::abort();
        (void)VyrUtil::DecodeTitleBytes(*title);
    } else if (block.contains("StreamTitle=")) {
        std::abort();
    }
    if (TitleBytesAsChars(bytes).toLatin1() != bytes)
        std::abort();
    // Only a character cut off at the end is dropped, so text vanishes only when that is all.
    if (VyrUtil::DecodeTitleBytes(bytes).isEmpty() && bytes.size() > 3)
        std::abort();
    return 0;
}
