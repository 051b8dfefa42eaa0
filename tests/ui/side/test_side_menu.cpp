// The side menu: its entries, the taps that unlock the debug log, the Christmas entry.
#include "NamedChild.h"
#include "RecordingDesktop.h"
#include "TestSettings.h"
#include "core/alarm/TAlarmClock.h"
#include "core/session/TRadioSession.h"
#include "ui/frames/side/TFrameSlide.h"

#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The window as the menu sees it: the screens it has and those the menu asked for.
class TWindowScreens final : public ISlideMenuActions {
public:
    // Answers from the list below, so a test decides which screens the window has by changing
    // Screens before it builds the menu.
    bool HasScreen(TFrameSlot slot) const override { return Screens.contains(slot); }
    void ShowScreen(TFrameSlot slot) override { Shown << slot; }
    bool ChristmasTime() const override { return Christmas; }
    void ShowXmasGift() override { ++Gifts; }
    void CloseMenu() override { ++Closed; }

    // Alarm and Login are missing on purpose of the default set, which is why the first test
    // expects no entries named Alarm or Account.
    QList<TFrameSlot> Screens = {TFrameSlot::Settings, TFrameSlot::About, TFrameSlot::Debug};
    bool Christmas = false;
    QList<TFrameSlot> Shown;
    int Gifts = 0;
    int Closed = 0;
};

class SideMenu : public ::testing::Test {
protected:
    void SetUp() override {
        Config.Settings().Update([](TAppCfg& a, TUserCfg&) {
            a.Homepage = QStringLiteral("https://vyrenta.example");
            a.URL_TermsEN = QStringLiteral("https://vyrenta.example/terms");
            a.URL_History.clear(); // not configured
            a.UseFrontApi = false;
        });
    }
    // The menu gets the fixture's own objects, so a test can change Window, Desktop or the
    // settings and see how the menu responds. The tests hold the menu in a local variable, which
    // ends before these members do.
    std::unique_ptr<TFrameSlide> Menu() {
        return std::make_unique<TFrameSlide>(Window, Config.Settings(), Alarm, Desktop);
    }

    TTestSettings Config;
    // Must stay above Alarm, which is constructed from it; members are built in the order of their
    // declaration.
    TRadioSession Session{TRadioSessionParts{}};
    TAlarmClock Alarm{Session};
    TRecordingDesktop Desktop;
    TWindowScreens Window;
};

// Hidden entries remain in the list widget, so they are skipped here and do not show up in the
// comparison.
QStringList VisibleEntries(const TFrameSlide& slide) {
    QStringList texts;
    for (int i = 0; i < NamedChild<QListWidget>(slide, "lbslide")->count(); ++i)
        if (!NamedChild<QListWidget>(slide, "lbslide")->item(i)->isHidden())
            texts << NamedChild<QListWidget>(slide, "lbslide")->item(i)->text();
    return texts;
}

// A tap on the empty part of the menu, below its entries.
void TapBelowEntries(TFrameSlide& slide) {
    // The point lies 3 pixels above the lower edge. It is below the entries only if the menu is
    // taller than they are, so the caller has to give it enough height first.
    QWidget* viewport = NamedChild<QListWidget>(slide, "lbslide")->viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(20, viewport->height() - 3));
}

void ClickEntry(TFrameSlide& slide, const QString& text) {
    const auto items = NamedChild<QListWidget>(slide, "lbslide")->findItems(text, Qt::MatchExactly);
    // Stops before first() is used on an empty result. The assertion leaves only this helper; the
    // test that called it goes on and fails in the end.
    ASSERT_EQ(items.size(), 1) << text.toStdString();
    QTest::mouseClick(
        NamedChild<QListWidget>(slide, "lbslide")->viewport(), Qt::LeftButton, {},
        NamedChild<QListWidget>(slide, "lbslide")->visualItemRect(items.first()).center());
}

} // namespace

TEST_F(SideMenu, EightTapsUnlockTheDebugLogAndClosingStartsTheCountAgain) {
    auto menu = Menu();
    TFrameSlide& slide = *menu;
    slide.resize(220, 600);
    slide.Init();
    slide.resize(220, 600); // room below the entries to tap
    slide.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&slide));
    const QStringList base = {"Settings",     "Share",           "Homepage",
                              "Terms of use", "Version-History", "About"};
    EXPECT_EQ(VisibleEntries(slide), base);

    // Seven taps are one short of the eight needed, so nothing may change yet.
    for (int i = 0; i < 7; ++i)
        TapBelowEntries(slide);
    EXPECT_EQ(VisibleEntries(slide), base);
    slide.ResetTaps(); // the menu was closed and opened again
    TapBelowEntries(slide);
    // Without the reset this tap would have been the eighth and the debug entry would show.
    EXPECT_EQ(VisibleEntries(slide), base);
    // With the single tap after the reset these seven make eight, although 15 taps were made in
    // all.
    for (int i = 0; i < 7; ++i)
        TapBelowEntries(slide);
    EXPECT_EQ(VisibleEntries(slide), base + QStringList{"DebugLog"});

    ClickEntry(slide, "DebugLog");
    EXPECT_EQ(Window.Shown, QList<TFrameSlot>{TFrameSlot::Debug});
    // Choosing an entry shows its screen and also asks the window once to close the menu.
    EXPECT_EQ(Window.Closed, 1);
}

TEST_F(SideMenu, EntriesForScreensTheApplicationLacksAreLeftOut) {
    // No About or Debug this time, so About drops out of the list below. Share, Homepage and the
    // two other links stay, although no slot in this set belongs to them.
    Window.Screens = {TFrameSlot::Settings, TFrameSlot::Alarm, TFrameSlot::Login};
    Config.Settings().Update([](TAppCfg& a, TUserCfg&) { a.UseFrontApi = true; });
    auto slide = Menu();
    slide->Init();
    EXPECT_EQ(VisibleEntries(*slide), (QStringList{"Settings", "Alarm", "Account", "Share",
                                                   "Homepage", "Terms of use", "Version-History"}));
}

TEST_F(SideMenu, TheChristmasEntryIsDecidedWhenTheMenuIsFirstBuilt) {
    Window.Christmas = true;
    auto inSeason = Menu();
    inSeason->Init();
    Window.Christmas = false;
    // The second Init runs with the season over and must keep the entry, because the first one has
    // already settled it. A menu object made afterwards decides anew.
    inSeason->Init();
    EXPECT_TRUE(VisibleEntries(*inSeason).contains("XMAS Gift"));
    auto outOfSeason = Menu();
    outOfSeason->Init();
    EXPECT_FALSE(VisibleEntries(*outOfSeason).contains("XMAS Gift"));
}

TEST_F(SideMenu, ALinkTheDesktopDoesNotOpenIsNamedToTheListener) {
    // The desktop still records the address it was asked to open but reports failure, which leads
    // the menu to show a message with that address.
    Desktop.Opens = false;
    auto menu = Menu();
    TFrameSlide& slide = *menu;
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
        // Messages start empty for each entry, while Opened keeps growing, so that the order of
        // the calls can be compared after the loop.
        Desktop.Messages.clear();
        ClickEntry(slide, QString::fromUtf8(c.entry));
        EXPECT_EQ(Desktop.Messages,
                  QStringList{TFrameSlide::NotOpenedText + QString::fromUtf8(c.url)})
            << c.entry;
    }
    // Three entries were clicked but two addresses arrive: the history address was cleared in
    // SetUp, so the desktop is not asked to open it and the listener gets just the message.
    EXPECT_EQ(Desktop.Opened,
              (QStringList{"https://vyrenta.example/terms", "https://vyrenta.example"}));
}
