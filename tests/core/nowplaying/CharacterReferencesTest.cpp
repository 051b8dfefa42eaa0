/*
 * Checks the decoding of HTML character references, first alone and then as part of title
 * processing. One table feeds text straight to DecodeCharacterReferences. The other sends raw
 * title bytes through a TitleProcessor and looks at the label it produces, which also depends on
 * the character encoding, the cleaning and the length limit.
 */
#include "core/nowplaying/CharacterReferences.h"

#include "core/nowplaying/TitleProcessor.h"

#include <gtest/gtest.h>

using namespace nowplaying;

namespace {

struct ReferenceCase {
    const char* name;
    const char* text;     // UTF-8
    const char* expected; // UTF-8
};

// A reference that can't be decoded stays in the text character for character. That covers control
// characters, surrogates (56320 is 0xDC00), numbers from 0x110000 up (1114112 in decimal), missing
// semicolons and unknown names. Names are case-sensitive, so "&AMP;" stays. The text is decoded in
// one pass: "&amp;#65;" becomes "&#65;" and is not decoded again to "A".
const ReferenceCase kReferenceCases[] = {
    {"decimal", "&#321;&#243;d&#378;", "\u0141\u00F3d\u017A"},
    {"hex lower and upper", "&#x141;&#X17a;&#xF3;", "\u0141\u017A\u00F3"},
    {"leading zeros", "&#0065;&#x0041;", "AA"},
    {"beyond the basic plane", "&#x1F3B8;", "\U0001F3B8"},
    {"named", "&amp; &lt;&gt; &quot;&apos; &eacute;&Ouml;&szlig;", "& <> \"' \u00E9\u00D6\u00DF"},
    {"typographic", "&ndash;&mdash;&hellip;&rsquo;&euro;", "\u2013\u2014\u2026\u2019\u20AC"},
    {"no recursion", "&amp;#65; &amp;amp;", "&#65; &amp;"},
    {"nul kept", "a&#0;b", "a&#0;b"},
    {"control character kept", "a&#10;b&#x1b;c&#127;", "a&#10;b&#x1b;c&#127;"},
    {"surrogate kept", "&#xD800;&#56320;", "&#xD800;&#56320;"},
    {"beyond U+10FFFF kept", "&#x110000;&#1114112;", "&#x110000;&#1114112;"},
    {"huge number kept", "&#99999999999999999999;", "&#99999999999999999999;"},
    {"unclosed kept", "&#321 and &amp", "&#321 and &amp"},
    {"empty number kept", "&#; &#x;", "&#; &#x;"},
    {"not a digit kept", "&#12a; &#xG1;", "&#12a; &#xG1;"},
    {"unknown name kept", "&bogus; &AMP;", "&bogus; &AMP;"},
    {"bare ampersand", "Simon & Garfunkel; live", "Simon & Garfunkel; live"},
    {"ampersand before a reference", "&&#65;", "&A"},
    {"no ampersand", "Artist - Title", "Artist - Title"},
};

TEST(CharacterReferences, DecodesTheTable) {
    // Comparing as UTF-8 strings keeps a failure message readable.
    for (const ReferenceCase& c : kReferenceCases)
        EXPECT_EQ(DecodeCharacterReferences(QString::fromUtf8(c.text)).toStdString(),
                  std::string(c.expected))
            << c.name;
}

struct TitleCase {
    const char* name;
    // Bytes as the server sends them, either Latin-1 or UTF-8. Some literals are split after a hex
    // escape because a following "d" would otherwise be read as another hex digit.
    QByteArray raw;
    // Each ampersand left after decoding is doubled in this form. Decoding has to come before the
    // cut to length: ten times "&#321;" is 60 characters raw but only ten decoded.
    const char* labelSong; // display form, UTF-8
};

// What the play panel shows for titles as icecast sends them.
const TitleCase kTitleCases[] = {
    {"Latin-1 mount with references",
     "Zo\xEB &amp; the &#321;\xF3"
     "d&#378; Quartet - Live",
     "Zo\u00EB && the \u0141\u00F3d\u017A Quartet - Live"},
    {"UTF-8 mount with references",
     "Zo\xC3\xAB &#38; &#x141;\xC3\xB3"
     "d\xC5\xBA - Live",
     "Zo\u00EB && \u0141\u00F3d\u017A - Live"},
    {"quote reference cleaned like a quote", "&quot;Artist&quot; - Song", "Artist - Song"},
    {"reference counts once in the length",
     "&#321;&#321;&#321;&#321;&#321;&#321;&#321;&#321;&#321;&#321; - "
     "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
     "\u0141\u0141\u0141\u0141\u0141\u0141\u0141\u0141\u0141\u0141 - "
     "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"},
    {"no reference: bytes as before", "Tom & Jerry - Song", "Tom && Jerry - Song"},
    {"invalid reference stays", "Artist &#0; - Song", "Artist &&#0; - Song"},
};

TEST(CharacterReferences, TitlesShowTheCharactersTheyStandFor) {
    for (const TitleCase& c : kTitleCases) {
        // A new processor for each case, so no earlier title can influence the result.
        TitleProcessor p;
        const TitleDecision d = p.BroadcastMetaProc(c.raw, QStringLiteral("Radio X"), true);
        EXPECT_EQ(d.LabelSong.toStdString(), std::string(c.labelSong)) << c.name;
        EXPECT_TRUE(d.IsSong) << c.name;
    }
}

} // namespace
