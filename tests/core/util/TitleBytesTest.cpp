#include "core/util/TitleBytes.h"

#include <gtest/gtest.h>

// The player's recorder, the now-playing line and the headless player all read stream titles
// through this one function, so they all show the same text for the same bytes.
TEST(TitleBytes, Utf8ElseWindows1252AndACutCharacterIsDropped) {
    const struct {
        QByteArray bytes;
        const char* text;
    } cases[] = {
        {"plain", "plain"},
        {"Beyonc\xC3\xA9 - Halo", "Beyonc\u00E9 - Halo"},                   // UTF-8
        {"Beyonc\xE9 - D\xE9j\xE0 Vu", "Beyonc\u00E9 - D\u00E9j\u00E0 Vu"}, // Latin-1
        {"Caf\xE9 - \x80uro", "Caf\u00E9 - \u20ACuro"},                     // Windows-1252 only
        {"\x93quoted\x94 \x81", "\u201Cquoted\u201D \u0081"}, // a byte 1252 leaves undefined
        {"Beyonc\xC3", "Beyonc"}, // a two-byte character cut after its lead
        {"Abc \xE2\x82", "Abc "}, // a three-byte one cut after two
        {"Caf\xC3\xA9 \xE9t\xE9", "Caf\u00C3\u00A9 \u00E9t\u00E9"}, // mixed: read byte-wise
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VyrUtil::DecodeTitleBytes(c.bytes), QString::fromUtf8(c.text))
            << c.bytes.toHex().data();
}
