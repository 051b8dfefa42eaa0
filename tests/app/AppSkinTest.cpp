// One dark look on every screen the application assembles, and icons that stay sharp when the
// desktop scales the window.
#include "AppFixture.h"
#include "FakeDirectoryServer.h"
#include "FakeRadioBrowser.h"
#include "NamedChild.h"
#include "ui/frames/search/TFrameSearch.h"
#include "ui/frames/side/TFrameSlide.h"
#include "ui/widgets/MenuIcons.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QTest>
#include <QToolButton>
#include <algorithm>

namespace {

// Upper limit for the waits. qWaitFor returns as soon as its condition holds, so a large value
// costs time only when a test fails.
constexpr int kWaitMs = 30000;
const QColor kPanel(0x21, 0x21, 0x25); // the bars' and panels' colour of the dark skin

// Fixture that starts a directory server with generated stations and stores a small library before
// a test calls Start(). The tests then judge the assembled window by what its style reports and by
// the pixels of grabbed pictures.
class AppSkin : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        FServer = std::make_unique<FakeDirectoryServer>(fakes::RadioBrowserData::Generate(5, 200));
        ASSERT_TRUE(FServer->Start());
        StoreLibrary("Jazz", "http://127.0.0.1:9/none", 0);
    }

    // Clicks the search button and waits for the first genre button, which shows that the page has
    // been filled. Returns null if the frame is missing or the button does not come in time, so
    // the caller must assert the result.
    TFrameSearch* OpenSearchWithButtons() {
        QTest::mouseClick(Find<QToolButton>("BtnSearchEx"), Qt::LeftButton);
        auto* search =
            qobject_cast<TFrameSearch*>(App->Window().FrameStand().Frame(TFrameSlot::Search));
        if (!search ||
            !QTest::qWaitFor([&] { return search->findChild<QPushButton*>("TagBtn1") != nullptr; },
                             kWaitMs))
            return nullptr;
        return search;
    }

    std::unique_ptr<FakeDirectoryServer> FServer;
};

// Copies the bar's state through its public getters, because QScrollBar keeps its own way of
// filling such an option protected. The result lets a test ask the style where it would place the
// parts of this bar.
QStyleOptionSlider OptionOf(const QScrollBar& bar) {
    QStyleOptionSlider opt;
    opt.initFrom(&bar);
    opt.subControls = QStyle::SC_All;
    opt.orientation = bar.orientation();
    opt.minimum = bar.minimum();
    opt.maximum = bar.maximum();
    opt.sliderPosition = bar.sliderPosition();
    opt.sliderValue = bar.value();
    opt.singleStep = bar.singleStep();
    opt.pageStep = bar.pageStep();
    // initFrom does not set this flag, and styles read it to tell a horizontal bar from a vertical
    // one.
    if (bar.orientation() == Qt::Horizontal)
        opt.state |= QStyle::State_Horizontal;
    return opt;
}

// An icon drawn for a screen of twice the scale is drawn afresh at that scale (an SVG engine
// names no fixed sizes) or has a picture of twice the size; never a stretched small bitmap.
void ExpectSharpAtTwiceTheScale(const QIcon& icon, QSize size, const QString& owner) {
    // A fatal failure in a helper leaves only the helper, so the calling test goes on to its next
    // icon. The owner's name tells which icon failed.
    ASSERT_FALSE(icon.isNull()) << qPrintable(owner);
    const QList<QSize> sizes = icon.availableSizes();
    const bool scalable = sizes.isEmpty();
    // For an icon shown at 24 by 24, a stored picture of 48 by 48 passes, while one of 32 by 32 is
    // not enough.
    const bool large = std::any_of(sizes.begin(), sizes.end(), [&](QSize s) {
        return s.width() >= 2 * size.width() && s.height() >= 2 * size.height();
    });
    EXPECT_TRUE(scalable || large) << qPrintable(owner);
    // With a pixel ratio of 2 the painter works in logical units: an icon of 24 by 24 fills 48 by
    // 48 real pixels. The transparent fill means that whatever is visible afterwards came from the
    // icon.
    QImage drawn(size * 2, QImage::Format_ARGB32_Premultiplied);
    drawn.setDevicePixelRatio(2.0);
    drawn.fill(Qt::transparent);
    {
        // The block ends the painter before the pixels of the image are read.
        QPainter p(&drawn);
        icon.paint(&p, QRect(QPoint(0, 0), size));
    }
    bool painted = false;
    // Both loops stop at the first pixel that is not fully transparent. This catches an icon that
    // is not null and yet draws nothing.
    for (int y = 0; y < drawn.height() && !painted; ++y)
        for (int x = 0; x < drawn.width() && !painted; ++x)
            painted = qAlpha(drawn.pixel(x, y)) > 0;
    EXPECT_TRUE(painted) << qPrintable(owner);
}

// Allows a difference of 3 in each channel and ignores alpha. Against the panel's red of 0x21,
// which is 33, values from 30 to 36 pass.
bool Near(QColor a, QColor b) {
    return qAbs(a.red() - b.red()) <= 3 && qAbs(a.green() - b.green()) <= 3 &&
           qAbs(a.blue() - b.blue()) <= 3;
}

// The brightest grey level in one band of rows of a picture.
int BrightestIn(const QImage& image, int top, int bottom) {
    int best = 0;
    // The row at bottom is left out and the band is cut to the image; an empty band gives 0.
    // QRect::bottom() is already the last row inside, so a rectangle with top 10 and height 20 is
    // read from row 10 to 28.
    for (int y = qMax(0, top); y < qMin(image.height(), bottom); ++y)
        for (int x = 0; x < image.width(); ++x)
            best = qMax(best, qGray(image.pixel(x, y)));
    return best;
}

// How many pixels of a picture lie within a few steps of a colour.
int PixelsNear(const QImage& image, QColor colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) > 200 &&
                     qAbs(qRed(image.pixel(x, y)) - colour.red()) < 24 &&
                     qAbs(qGreen(image.pixel(x, y)) - colour.green()) < 24 &&
                     qAbs(qBlue(image.pixel(x, y)) - colour.blue()) < 24;
    return count;
}

} // namespace

TEST_F(AppSkin, TheSearchTabsScrollWithSlimBarsWithoutArrowButtons) {
    Start();
    TFrameSearch* search = OpenSearchWithButtons();
    ASSERT_TRUE(search);
    // The search is recursive, so it also reaches bars on tabs that are not open. The assertion
    // after it keeps the loop from passing with nothing to test.
    const QList<QScrollBar*> bars = search->findChildren<QScrollBar*>();
    ASSERT_FALSE(bars.isEmpty());
    for (QScrollBar* bar : bars) {
        const QStyleOptionSlider opt = OptionOf(*bar);
        // The style gives an empty rectangle for a part it does not draw, so an empty one means
        // there is no arrow button.
        for (auto arrow : {QStyle::SC_ScrollBarAddLine, QStyle::SC_ScrollBarSubLine})
            EXPECT_TRUE(
                bar->style()->subControlRect(QStyle::CC_ScrollBar, &opt, arrow, bar).isEmpty())
                << qPrintable(bar->parentWidget()->objectName());
        // The comparisons count as 0 or 1 and so pick the bar's thickness. A vertical bar with a
        // hint of 10 by 200 gives 10 * 1 + 200 * 0 = 10, which just passes.
        EXPECT_LE(bar->sizeHint().width() * (bar->orientation() == Qt::Vertical) +
                      bar->sizeHint().height() * (bar->orientation() == Qt::Horizontal),
                  10);
    }
}

TEST_F(AppSkin, SideMenuEntriesCarryIconsOnThePanelColourOfTheBars) {
    Start();
    OpenSideMenu();
    auto* slide = Find<TFrameSlide>("FrameSlide");
    ASSERT_TRUE(slide);
    ASSERT_GT(NamedChild<QListWidget>(*slide, "lbslide")->count(), 0);
    for (int i = 0; i < NamedChild<QListWidget>(*slide, "lbslide")->count(); ++i)
        EXPECT_FALSE(NamedChild<QListWidget>(*slide, "lbslide")->item(i)->icon().isNull())
            << qPrintable(NamedChild<QListWidget>(*slide, "lbslide")->item(i)->text());
    // Below the last entry the menu shows its own page.
    QTest::qWait(600); // the menu has slid in
    const QImage page = App->Window().grab().toImage();
    const QRect last =
        NamedChild<QListWidget>(*slide, "lbslide")
            ->visualItemRect(NamedChild<QListWidget>(*slide, "lbslide")
                                 ->item(NamedChild<QListWidget>(*slide, "lbslide")->count() - 1));
    // The rectangle is in viewport coordinates and the picture shows the whole window, so the
    // corner is mapped first. The offset then moves 6 pixels under the last entry and 30 in from
    // its left edge.
    const QPoint below = NamedChild<QListWidget>(*slide, "lbslide")
                             ->viewport()
                             ->mapTo(&App->Window(), last.bottomLeft()) +
                         QPoint(30, 6);
    EXPECT_TRUE(Near(page.pixelColor(below), kPanel)) << qPrintable(page.pixelColor(below).name());
}

TEST_F(AppSkin, TheLoginScreenShowsItsPanelsInTheSkinsPanelColour) {
    Start();
    ASSERT_TRUE(App->Window().ShowScreen(TFrameSlot::Login));
    for (const char* name : {"PanelLogin", "PanelReset", "PanelLeave"}) {
        auto* panel = Find<QWidget>(name);
        ASSERT_TRUE(panel && panel->isVisible()) << name;
        // Each panel is grabbed by itself, so the point is counted from the panel's own corner
        // wherever the panel lies in the window.
        const QImage image = panel->grab().toImage();
        // Inside the rounded corner, beside the panel's title.
        const QPoint inside(image.width() - 8, image.height() / 2);
        EXPECT_TRUE(Near(image.pixelColor(inside), kPanel))
            << name << " " << qPrintable(image.pixelColor(inside).name());
    }
}

TEST_F(AppSkin, EveryIconOfTheWindowAndItsMenuIsSharpAtTwiceTheScale) {
    Start();
    OpenSideMenu();
    int checked = 0;
    // Finds hidden buttons as well, so icons on screens that are not open are tested too. Buttons
    // without an icon are passed over.
    for (QAbstractButton* button : App->Window().findChildren<QAbstractButton*>()) {
        if (button->icon().isNull())
            continue;
        ExpectSharpAtTwiceTheScale(button->icon(), button->iconSize(), button->objectName());
        ++checked;
    }
    // Without a minimum the test would also pass if hardly any button carried an icon.
    EXPECT_GT(checked, 5);
    auto* slide = Find<TFrameSlide>("FrameSlide");
    ASSERT_TRUE(slide);
    // List entries are not widgets and findChildren does not return them, so their icons are
    // tested separately at the menu's icon size.
    for (int i = 0; i < NamedChild<QListWidget>(*slide, "lbslide")->count(); ++i)
        ExpectSharpAtTwiceTheScale(NamedChild<QListWidget>(*slide, "lbslide")->item(i)->icon(),
                                   MenuIcons::cSize,
                                   NamedChild<QListWidget>(*slide, "lbslide")->item(i)->text());
}

TEST_F(AppSkin, AMenuHeadingStandsApartFromTheEntriesUnderIt) {
    Start();
    // Built as the tray builds its menu: an entry, a heading, the entries it heads.
    QMenu menu(&App->Window());
    QAction* first = menu.addAction(QStringLiteral("Stop"));
    // addSection returns a separator that carries text. Whether the text is drawn is up to the
    // style, which is why the picture is examined.
    QAction* heading = menu.addSection(QStringLiteral("Last stations"));
    QAction* entry = menu.addAction(QStringLiteral("Jazz FM"));
    menu.popup(App->Window().mapToGlobal(QPoint(20, 20)));
    // popup returns at once, so the test waits until the menu is on screen before it takes the
    // picture and the geometry.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    const QImage image = menu.grab().toImage();
    const QRect headRect = menu.actionGeometry(heading);
    const QRect entryRect = menu.actionGeometry(entry);
    const int headingLight = BrightestIn(image, headRect.top(), headRect.bottom());
    EXPECT_GT(headingLight, 120) << "the heading's text is drawn";
    // The heading must be more than 30 grey levels darker than the entry: with a heading at 150,
    // the entry has to exceed 180.
    EXPECT_LT(headingLight + 30, BrightestIn(image, entryRect.top(), entryRect.bottom()))
        << "the heading is quieter than an entry";
    EXPECT_GT(
        BrightestIn(image, menu.actionGeometry(first).top(), menu.actionGeometry(first).bottom()),
        200);
    menu.close();
}

// The window's close question (the desktop's Back key): its mark is a line drawing in the
// skin's accent that stays sharp at any scale, not the stock glossy bitmap with its white
// speech bubble.
TEST_F(AppSkin, AQuestionBoxShowsItsMarkInTheSkinsAccent) {
    Start();
    // keyClick has to return while the question is open, so the window must show its box without
    // blocking in a loop of its own.
    QTest::keyClick(&App->Window(), Qt::Key_Back);
    QMessageBox* box = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (box = App->Window().findChild<QMessageBox*>()) && box->isVisible(); }, 5000));
    // Asked of the box's own style. An icon that lists no sizes is drawn by its engine on demand
    // and not taken from stored bitmaps.
    const QIcon mark = box->style()->standardIcon(QStyle::SP_MessageBoxQuestion, nullptr, box);
    EXPECT_TRUE(mark.availableSizes().isEmpty()) << "drawn afresh at each size";
    // The picture the box really shows is examined too, since the style's icon alone would not
    // prove that the box uses it.
    const QImage shown = box->iconPixmap().toImage();
    ASSERT_FALSE(shown.isNull());
    EXPECT_GT(PixelsNear(shown, QColor(0x88, 0x73, 0xE3)), 20);
    // Near white counts as well: any opaque pixel with all three channels above 231 fails this.
    EXPECT_EQ(PixelsNear(shown, Qt::white), 0);
    // Closes the question without accepting it.
    box->reject();
}

// A ticked option of the settings shows its tick on the accent, not as a faint mark in a box
// the dark page hides.
TEST_F(AppSkin, ATickedOptionLightsUpInTheSkinsAccent) {
    Start();
    ASSERT_TRUE(App->Window().ShowScreen(TFrameSlot::Settings));
    QList<QCheckBox*> boxes;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !(boxes = App->Window().findChildren<QCheckBox*>()).isEmpty(); }, 5000));
    for (QCheckBox* option : boxes) {
        // The state is remembered and put back after the pictures, because setChecked changes the
        // real option of the running application.
        const bool before = option->isChecked();
        // Both states are tested for every box, so the outcome does not depend on how the option
        // was set before.
        for (bool ticked : {false, true}) {
            option->setChecked(ticked);
            QStyleOptionButton opt;
            opt.initFrom(option);
            // Only the indicator is grabbed, so the colours of the caption beside it cannot affect
            // the count.
            const QRect mark =
                option->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &opt, option);
            const QImage image = option->grab(mark).toImage();
            // The count is compared with the indicator's width and the answer with the ticked
            // state. For an indicator 18 pixels wide, a ticked box needs more than 18 accent
            // pixels and an unticked one may have at most 18.
            EXPECT_EQ(PixelsNear(image, QColor(0x88, 0x73, 0xE3)) > mark.width(), ticked)
                << qPrintable(option->text()) << " ticked " << ticked;
        }
        option->setChecked(before);
    }
}
