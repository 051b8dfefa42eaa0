// What counts as a station picture, and the size it is stored at.
#include "core/thumbs/PictureCheck.h"

#include "PicturePeer.h"

#include <gtest/gtest.h>

namespace {

// One body and the verdict expected for it. The stored size matters only for accepted pictures;
// refused ones leave it empty.
struct CheckCase {
    const char* name;
    QByteArray body;
    TSlotResult result;
    QSize stored;
};

// Accepted pictures show the scaling: 300x100 becomes 200x200, so proportions are not kept, while
// 120x80 is small enough to stay as it is. The HTML case with the first eight bytes of a PNG, its
// signature, shows that a picture-like start does not hide a page.
std::vector<CheckCase> Cases() {
    const QByteArray svg = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 4 2">)"
                           R"(<rect width="4" height="2" fill="red"/></svg>)";
    return {
        {"WidePngIsSquashedTo200", PicturePeer::Png(300, 100), TSlotResult::srOk, {200, 200}},
        {"SmallJpegKeepsItsSize", PicturePeer::Jpeg(120, 80), TSlotResult::srOk, {120, 80}},
        {"SvgIsDrawnInto200", svg, TSlotResult::srOk, {200, 200}},
        {"HtmlPage", "<html><body>moved</body></html>", TSlotResult::srHTML, {}},
        {"HtmlEvenAfterPictureBytes",
         PicturePeer::Png(10, 10).left(8) + "<HTML>",
         TSlotResult::srHTML,
         {}},
        {"Garbage", QByteArray(500, 'x'), TSlotResult::srInvalidImage, {}},
        {"TruncatedPng", PicturePeer::Png(150, 150).left(60), TSlotResult::srInvalidImage, {}},
        {"PixelBomb", PicturePeer::BombPngHeader(), TSlotResult::srInvalidImage, {}},
        {"OverTheByteCap", QByteArray(250001, '\0'), TSlotResult::srImageTooBig, {}},
    };
}

class PictureCheckTest : public ::testing::TestWithParam<CheckCase> {};

// Uses the default limits. A refused body must also come back without a picture, not just with an
// error result.
TEST_P(PictureCheckTest, DecidesAndScales) {
    const CheckCase& c = GetParam();
    const TPictureCheck check = CheckPicture(c.body, TPictureLimits{});
    EXPECT_EQ(check.Result, c.result);
    if (c.result == TSlotResult::srOk)
        EXPECT_EQ(check.Picture.size(), c.stored);
    else
        EXPECT_TRUE(check.Picture.isNull());
}

INSTANTIATE_TEST_SUITE_P(Bodies, PictureCheckTest, ::testing::ValuesIn(Cases()),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(SvgReferences, OnlyDocumentsThatNameNothingOutsideThemselvesAreDrawn) {
    // The raw strings need the x delimiter because texts such as url(#g)" contain the two
    // characters that would end a plain raw string.
    struct {
        const char* svg;
        bool selfContained;
    } cases[] = {
        {R"x(<svg><rect fill="url(#g)"/><use href="#a"/></svg>)x", true},
        {R"x(<svg><image href="data:image/png;base64,AAAA"/></svg>)x", true},
        {R"x(<svg><image xlink:href="http://x.invalid/p.png"/></svg>)x", false},
        {R"x(<svg><image href='file:///etc/passwd'/></svg>)x", false},
        {R"x(<svg><style>@import "https://x.invalid/a.css";</style></svg>)x", false},
        {R"x(<svg><rect style="fill:url(https://x.invalid/f.svg#p)"/></svg>)x", false},
        {R"x(<!DOCTYPE svg [<!ENTITY a "aaaa">]><svg>&a;</svg>)x", false},
    };
    // References to "#" parts and data: addresses stay inside the document. Anything naming http,
    // https or file fails, whether in an attribute, a style or an @import, and so does a document
    // that declares an entity.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.svg);
        EXPECT_EQ(SvgIsSelfContained(c.svg), c.selfContained);
    }
}

// Goes through CheckPicture to show that the reference check is applied there; the result is the
// same as for bytes that cannot be decoded.
TEST(SvgReferences, ARemoteSvgIsRefusedNotDrawn) {
    const QByteArray remote = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 4 4"><image )"
                              R"(href="https://x.invalid/p.png" width="4" height="4"/></svg>)";
    EXPECT_EQ(CheckPicture(remote, {}).Result, TSlotResult::srInvalidImage);
}

} // namespace
