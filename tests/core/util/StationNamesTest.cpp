/*
 * Pins the rules that turn a raw station name into its stored, displayed and plain forms. Tidying
 * trims the name, drops underscores and cuts it to 48 characters; the display form then doubles
 * the ampersands, and the plain form undoes that doubling. The tables feed each function raw text
 * and compare whole results, and the last test ties the plain form to the other two functions.
 */
#include "core/util/StationNames.h"

#include <gtest/gtest.h>

// The one home of the station-name and "&" rules: every screen and the directory use these.
namespace {

struct TextCase {
    QString input;
    QString expected;
};

} // namespace

TEST(StationNames, DoFixStationNameMakesTheDisplayForm) {
    // 44 letters and the 16 characters of "& Rock and Roll!" make 60. The cut keeps "& Ro" as
    // characters 45 to 48, and doubling then gives 49, so a display form may be longer than the
    // limit.
    const QString sixty = QString(44, QLatin1Char('x')) + QStringLiteral("& Rock and Roll!");
    // The lead "  - " is removed as a whole, while the dash of "-My Radio", with no blanks around
    // it, belongs to the name.
    const TextCase cases[] = {
        {QStringLiteral("Rock & Roll"), QStringLiteral("Rock && Roll")},
        {QStringLiteral("Rock && Roll"), QStringLiteral("Rock && Roll")},
        {QStringLiteral("  - My_Radio  "), QStringLiteral("MyRadio")},
        {QStringLiteral("  - Rock_Radio & Co "), QStringLiteral("RockRadio && Co")},
        {QStringLiteral("-My Radio"), QStringLiteral("-My Radio")},
        {QStringLiteral("Radio_1_Wien"), QStringLiteral("Radio1Wien")},
        {QStringLiteral("Rádio Clube Português"), QStringLiteral("Rádio Clube Português")},
        // cut to 48 characters first, then the ampersand doubled
        {sixty, QString(44, QLatin1Char('x')) + QStringLiteral("&& Ro")},
        {QString(60, QLatin1Char('x')), QString(48, QLatin1Char('x'))},
        {QString(), QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VyrUtil::DoFixStationName(c.input), c.expected) << c.input.toStdString();
}

// One "&&" anywhere marks the whole text as doubled already, so the single "&" in "A && B & C"
// stays as it is.
TEST(StationNames, DoDoubleAmpLeavesTextsInDisplayForm) {
    const TextCase cases[] = {
        {QStringLiteral("A & B & C"), QStringLiteral("A && B && C")},
        {QStringLiteral("A && B & C"), QStringLiteral("A && B & C")},
        {QStringLiteral("Tom && Jerry"), QStringLiteral("Tom && Jerry")},
        {QStringLiteral("no ampersand"), QStringLiteral("no ampersand")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VyrUtil::DoDoubleAmp(c.input), c.expected) << c.input.toStdString();
}

TEST(StationNames, UndoDoubleAmpGivesThePlainText) {
    const TextCase cases[] = {
        {QStringLiteral("Tom && Jerry"), QStringLiteral("Tom & Jerry")},
        {QStringLiteral("A && B && C"), QStringLiteral("A & B & C")},
        {QStringLiteral("no ampersand"), QStringLiteral("no ampersand")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VyrUtil::UndoDoubleAmp(c.input), c.expected) << c.input.toStdString();
}

// The same tidying and cut as the display form, without touching any ampersand: both "&" and "&&"
// come through unchanged.
TEST(StationNames, TidyStationNameIsTheStoredForm) {
    const TextCase cases[] = {
        {QStringLiteral("  - My_Radio  "), QStringLiteral("MyRadio")},
        {QStringLiteral("Rock & Roll"), QStringLiteral("Rock & Roll")}, // "&" stays single
        {QStringLiteral("Rock && Roll"), QStringLiteral("Rock && Roll")},
        {QString(60, QLatin1Char('x')), QString(48, QLatin1Char('x'))},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VyrUtil::TidyStationName(c.input), c.expected) << c.input.toStdString();
}

// DoDoubleAmp takes a text holding "&&" to be shown already; DoubleEveryAmp doubles every "&"
// so that UndoDoubleAmp gives any text back, "&&" included.
TEST(StationNames, DoubleEveryAmpIsUndoneExactly) {
    // "&&&" becomes six ampersands and comes back as three, which shows that undoing takes pairs
    // from left to right without reading an ampersand twice.
    const QString texts[] = {QStringLiteral("A & B"), QStringLiteral("A && B & C"),
                             QStringLiteral("&&&"), QString()};
    for (const QString& text : texts)
        EXPECT_EQ(VyrUtil::UndoDoubleAmp(VyrUtil::DoubleEveryAmp(text)), text)
            << text.toStdString();
    EXPECT_EQ(VyrUtil::DoubleEveryAmp(QStringLiteral("A && B & C")),
              QStringLiteral("A &&&& B && C"));
}

// The plain name is the display form read back, for every kind of name.
TEST(StationNames, PlainStationNameIsTheDisplayFormReadBack) {
    // Removing the underscore from "A &_& B & C" creates a "&&", so the text counts as doubled and
    // reads back as "A & B & C". With 47 letters before "&&&" the cut leaves one ampersand, which
    // is doubled and then undone.
    const TextCase cases[] = {
        {QStringLiteral("Rock & Roll"), QStringLiteral("Rock & Roll")},
        {QStringLiteral("Rock && Roll"), QStringLiteral("Rock & Roll")},
        {QStringLiteral("  - Rock_Radio & Co "), QStringLiteral("RockRadio & Co")},
        {QStringLiteral("A &_& B & C"), QStringLiteral("A & B & C")},
        {QString(47, QLatin1Char('x')) + QStringLiteral("&&&"),
         QString(47, QLatin1Char('x')) + QStringLiteral("&")},
        {QString(), QString()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VyrUtil::PlainStationName(c.input), c.expected) << c.input.toStdString();
        // Guards the definition itself, so a change to the display form cannot leave the plain
        // form behind.
        EXPECT_EQ(VyrUtil::PlainStationName(c.input),
                  VyrUtil::UndoDoubleAmp(VyrUtil::DoFixStationName(c.input)))
            << c.input.toStdString();
    }
}
