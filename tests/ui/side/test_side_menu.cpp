// The side menu: its entries, the taps that unlock the debug log, the Christmas entry.
#include "ui/frames/side/TFrameSlide.h"

#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The ShowDebug callback counts through the pointer, so the counter has to outlive the menu; the
// tests declare it first for that reason. The other actions do nothing.
TSlideServices Services(bool christmas, int* debugShown) {
    TSlideServices s;
    s.ShowSettings = [] {};
    s.ShowAbout = [] {};
    s.ShowDebug = [debugShown] { ++*debugShown; };
    s.ShowXmas = [] {};
    s.ChristmasTime = [christmas] { return christmas; };
    s.OpenURL = [](const QString&) {};
    s.Homepage = [] { return QStringLiteral("https://vyrenta.example"); };
    return s;
}

QStringList VisibleEntries(const TFrameSlide& slide) {
    QStringList texts;
    // Hidden items are left out, so the result is what a user would see even if the menu holds
    // more entries.
    for (int i = 0; i < slide.lbslide->count(); ++i)
        if (!slide.lbslide->item(i)->isHidden())
            texts << slide.lbslide->item(i)->text();
    return texts;
}

// A tap on the empty part of the menu, below its entries.
void TapBelowEntries(TFrameSlide& slide) {
    QWidget* viewport = slide.lbslide->viewport();
    // Three pixels above the lower edge is free of entries only while the list is taller than its
    // rows, so the menu needs enough height.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(20, viewport->height() - 3));
}

} // namespace

TEST(SideMenu, EightTapsUnlockTheDebugLogAndClosingStartsTheCountAgain) {
    int debugShown = 0;
    TFrameSlide slide(Services(false, &debugShown));
    slide.resize(220, 600);
    slide.Init();
    slide.resize(220, 600); // room below the entries to tap
    slide.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&slide));
    const QStringList base = {"Settings",     "Share",           "Homepage",
                              "Terms of use", "Version-History", "About"};
    EXPECT_EQ(VisibleEntries(slide), base);

    // Seven taps are one short of the eight that unlock the entry.
    for (int i = 0; i < 7; ++i)
        TapBelowEntries(slide);
    EXPECT_EQ(VisibleEntries(slide), base);
    // Without this reset the next tap would be the eighth. With it that tap counts as the first,
    // and the seven that follow complete eight.
    slide.ResetTaps(); // the menu was closed and opened again
    TapBelowEntries(slide);
    EXPECT_EQ(VisibleEntries(slide), base);
    for (int i = 0; i < 7; ++i)
        TapBelowEntries(slide);
    EXPECT_EQ(VisibleEntries(slide), base + QStringList{"DebugLog"});

    // The entry exists only after the unlock, so its place is looked up now and its centre
    // clicked.
    const auto debug = slide.lbslide->findItems("DebugLog", Qt::MatchExactly).first();
    QTest::mouseClick(slide.lbslide->viewport(), Qt::LeftButton, {},
                      slide.lbslide->visualItemRect(debug).center());
    EXPECT_EQ(debugShown, 1);
}

TEST(SideMenu, TheChristmasEntryIsDecidedWhenTheMenuIsFirstBuilt) {
    int unused = 0;
    // Neither menu is shown here, because Init alone builds the entries. Each menu gets its own
    // answer about the season.
    TFrameSlide inSeason(Services(true, &unused));
    inSeason.Init();
    EXPECT_TRUE(VisibleEntries(inSeason).contains("XMAS Gift"));
    TFrameSlide outOfSeason(Services(false, &unused));
    outOfSeason.Init();
    EXPECT_FALSE(VisibleEntries(outOfSeason).contains("XMAS Gift"));
}
