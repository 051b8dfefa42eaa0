// The side menu: its entries, the taps that unlock the debug log, the Christmas entry.
#include "ui/frames/side/TFrameSlide.h"

#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TSlideServices Services(bool christmas, int* debugShown) {
    TSlideServices s;
    s.ShowSettings = [] {};
    s.ShowAbout = [] {};
    s.ShowDebug = [debugShown] { ++*debugShown; };
    s.ShowXmas = [] {};
    s.ChristmasTime = [christmas] { return christmas; };
    s.OpenURL = [](const QString&) { return true; };
    s.Homepage = [] { return QStringLiteral("https://vyrenta.example"); };
    return s;
}

QStringList VisibleEntries(const TFrameSlide& slide) {
    QStringList texts;
    for (int i = 0; i < slide.lbslide->count(); ++i)
        if (!slide.lbslide->item(i)->isHidden())
            texts << slide.lbslide->item(i)->text();
    return texts;
}

// A tap on the empty part of the menu, below its entries.
void TapBelowEntries(TFrameSlide& slide) {
    QWidget* viewport = slide.lbslide->viewport();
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

    for (int i = 0; i < 7; ++i)
        TapBelowEntries(slide);
    EXPECT_EQ(VisibleEntries(slide), base);
    slide.ResetTaps(); // the menu was closed and opened again
    TapBelowEntries(slide);
    EXPECT_EQ(VisibleEntries(slide), base);
    for (int i = 0; i < 7; ++i)
        TapBelowEntries(slide);
    EXPECT_EQ(VisibleEntries(slide), base + QStringList{"DebugLog"});

    const auto debug = slide.lbslide->findItems("DebugLog", Qt::MatchExactly).first();
    QTest::mouseClick(slide.lbslide->viewport(), Qt::LeftButton, {},
                      slide.lbslide->visualItemRect(debug).center());
    EXPECT_EQ(debugShown, 1);
}

TEST(SideMenu, TheChristmasEntryIsDecidedWhenTheMenuIsFirstBuilt) {
    int unused = 0;
    TFrameSlide inSeason(Services(true, &unused));
    inSeason.Init();
    EXPECT_TRUE(VisibleEntries(inSeason).contains("XMAS Gift"));
    TFrameSlide outOfSeason(Services(false, &unused));
    outOfSeason.Init();
    EXPECT_FALSE(VisibleEntries(outOfSeason).contains("XMAS Gift"));
}

TEST(SideMenu, ALinkTheDesktopDoesNotOpenIsNamedToTheListener) {
    int debugShown = 0;
    TSlideServices s = Services(false, &debugShown);
    QStringList tried;
    QStringList messages;
    s.OpenURL = [&tried](const QString& url) {
        tried << url;
        return false;
    };
    s.ShowMessage = [&messages](const QString& text) { messages << text; };
    s.TermsUrl = [] { return QStringLiteral("https://vyrenta.example/terms"); };
    s.HistoryUrl = [] { return QString(); }; // not configured
    TFrameSlide slide(s);
    slide.resize(220, 400);
    slide.show();
    slide.Init();
    const struct {
        const char* entry;
        const char* url;
    } cases[] = {{"Terms of use", "https://vyrenta.example/terms"},
                 {"Homepage", "https://vyrenta.example"},
                 {"Version-History", ""}};
    for (const auto& c : cases) {
        messages.clear();
        const auto items = slide.lbslide->findItems(QString::fromUtf8(c.entry), Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << c.entry;
        const QRect rect = slide.lbslide->visualItemRect(items.first());
        QTest::mouseClick(slide.lbslide->viewport(), Qt::LeftButton, {}, rect.center());
        EXPECT_EQ(messages, QStringList{TFrameSlide::NotOpenedText + QString::fromUtf8(c.url)})
            << c.entry;
    }
    EXPECT_EQ(tried, (QStringList{"https://vyrenta.example/terms", "https://vyrenta.example"}));
}
