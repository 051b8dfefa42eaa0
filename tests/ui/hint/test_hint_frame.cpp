// The hint frame: which Lottie documents it draws, its buttons, and its animation timer.
#include "NamedChild.h"
#include "RecordingDesktop.h"
#include "ui/UiResources.h"
#include "ui/frames/hint/HintAnimation.h"
#include "ui/frames/hint/TFrameHint.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <rlottie_capi.h>

namespace {

// The resources are registered here and not in a test, because the parameter list below calls this
// through Huge() while the tests are being registered, before any of them runs.
QByteArray Bundled() {
    InitUiResources();
    QFile file(QStringLiteral(":/hint/snow.json"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// The filler alone is kMaxLottieBytes long, so the whole document is over the limit. It goes in as
// a member of its own with a trailing comma, which keeps the object well formed.
QByteArray Huge() {
    QByteArray doc = Bundled();
    // Still valid JSON, only too large to be a hint's animation.
    doc.insert(doc.indexOf("\"nm\""), "\"pad\":\"" + QByteArray(kMaxLottieBytes, 'x') + "\",");
    return doc;
}

// The name becomes the end of the test's name, so it has to be unique and made of letters, digits
// or underscores.
struct TRefusedCase {
    const char* name;
    QByteArray json;
};

class RefusedLottie : public ::testing::TestWithParam<TRefusedCase> {};

} // namespace

TEST(LoadLottie, TheBundledAnimationIsDrawable) {
    const TLottieLoad load = LoadLottie(Bundled());
    ASSERT_TRUE(load.Ok()) << load.Error.toStdString();
    EXPECT_EQ(load.Name, "vyrenta-snow");
}

// Documents parsed one after another are each their own, never one kept from before.
TEST(LoadLottie, EachDocumentIsDrawnAtItsOwnSize) {
    QJsonObject wider = QJsonDocument::fromJson(Bundled()).object();
    const int width = wider.value("w").toInt();
    // Only the width differs between the two documents, so a renderer that handed out the first
    // one again would report the same width twice.
    wider["w"] = width * 2;
    size_t drawn[2] = {0, 0};
    const QByteArray docs[2] = {Bundled(), QJsonDocument(wider).toJson()};
    for (int i = 0; i < 2; ++i) {
        const TLottieLoad load = LoadLottie(docs[i]);
        ASSERT_TRUE(load.Ok()) << load.Error.toStdString();
        size_t h = 0;
        lottie_animation_get_size(load.Animation.get(), &drawn[i], &h);
    }
    EXPECT_EQ(drawn[0], size_t(width));
    EXPECT_EQ(drawn[1], size_t(width * 2));
}

TEST_P(RefusedLottie, IsRefusedWithAReason) {
    const TLottieLoad load = LoadLottie(GetParam().json);
    EXPECT_FALSE(load.Ok());
    EXPECT_FALSE(load.Error.isEmpty());
}

// Each document is meant to fail for one reason. NoSize has a layer but a width of 0,
// EndlessFrames is sound apart from its last frame, and RendererRefuses has a valid size, range
// and layer list, with the damage inside the layer itself.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedLottie,
    ::testing::Values(
        TRefusedCase{"Empty", ""}, TRefusedCase{"NotJson", "<html>503</html>"},
        TRefusedCase{"Array", "[1,2,3]"}, TRefusedCase{"Huge", Huge()},
        TRefusedCase{"NoLayers", R"({"fr":30,"ip":0,"op":60,"w":100,"h":100,"layers":[]})"},
        TRefusedCase{"NoSize", R"({"fr":30,"ip":0,"op":60,"w":0,"h":100,"layers":[{}]})"},
        TRefusedCase{"EndlessFrames",
                     R"({"fr":30,"ip":0,"op":1e12,"w":100,"h":100,"layers":[{}]})"},
        TRefusedCase{"RendererRefuses", R"({"v":"5.5.2","fr":30,"ip":0,"op":60,"w":100,)"
                                        R"("h":100,"layers":[{"ty":4,"shapes":"x","ks":7}]})"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(FrameHint, ChristmasAddressesFollowTheHomepageWithOrWithoutItsSlash) {
    for (const QString& homepage :
         {QStringLiteral("https://h.example"), QStringLiteral("https://h.example/")}) {
        TRecordingDesktop desktop;
        TFrameHint hint(desktop);
        hint.PrepareXMAS(homepage);
        EXPECT_EQ(hint.Definition().ImgURL, "https://h.example/svc/upd/hint/xmas/santa.json");
        EXPECT_EQ(hint.Definition().DownloadURL, "https://h.example/svc/upd/hint/xmas/xmas.sfm");
    }
}

namespace {
struct THintProbe {
    QList<QPair<qint64, qint64>> removed;
    int cancelled = 0;
};

class FrameHintButtons : public ::testing::Test {
protected:
    void SetUp() override {
        Host.resize(420, 600);
        // Host is the parent and deletes the hint, so the fixture keeps only a plain pointer.
        Hint = new TFrameHint(Desktop, &Host);
        QObject::connect(Hint, &TFrameHint::OfferDeclined, &Host,
                         [this](qint64 created, qint64 last) {
                             Probe.removed.append({created, last});
                         });
        Hint->OnCancel = [this] { ++Probe.cancelled; };
        // Init begins a new showing and drops what the last one left, such as its animation, so
        // the hint's content is set after it.
        Hint->Init();
        Hint->PrepareXMAS(QStringLiteral("https://h.example/"));
        // The 7 given here and the 42 below come back when the offer is declined, as the pair (42,
        // 7): the created category first.
        Hint->SetHint(TFrameHint::cXmasID, 7);
        Hint->SetCreatedCat(42);
        Host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Host));
    }

    // Declared before Host, so it is destroyed after the hint that refers to it.
    TRecordingDesktop Desktop;
    QWidget Host;
    TFrameHint* Hint = nullptr;
    THintProbe Probe;
};
} // namespace

TEST_F(FrameHintButtons, TheChristmasHintShowsItsTwoCaptionedButtonsOnly) {
    EXPECT_EQ(NamedChild<QPushButton>(*Hint, "Btn1")->text(), "No, thanks!");
    EXPECT_EQ(NamedChild<QPushButton>(*Hint, "Btn2")->text(), "Oh, yes!");
    EXPECT_TRUE(NamedChild<QPushButton>(*Hint, "Btn1")->isVisible());
    EXPECT_TRUE(NamedChild<QPushButton>(*Hint, "Btn2")->isVisible());
    EXPECT_FALSE(NamedChild<QPushButton>(*Hint, "Btn3")->isVisible());
    EXPECT_LE(Hint->geometry().right(), Host.width());
}

TEST_F(FrameHintButtons, StaysAtTheRightEdgeWhenTheWindowChangesItsWidth) {
    // QRect::right() is left + width - 1, so this is one pixel more than the real gap. The same
    // formula is used after the resize, so the extra pixel cancels out.
    const int margin = Host.width() - Hint->geometry().right();
    Host.resize(600, 600);
    EXPECT_EQ(Host.width() - Hint->geometry().right(), margin);
}

TEST_F(FrameHintButtons, NoThanksTakesBackTheImportedCategoryOnce) {
    QTest::mouseClick(NamedChild<QPushButton>(*Hint, "Btn1"), Qt::LeftButton);
    // The probe's OnCancel only counts and leaves the hint open, so a second click is possible. It
    // cancels again but must not report the category again, so the hint has to forget it after the
    // first decline.
    QTest::mouseClick(NamedChild<QPushButton>(*Hint, "Btn1"), Qt::LeftButton);
    ASSERT_EQ(Probe.removed.size(), 1);
    EXPECT_EQ(Probe.removed.first(), qMakePair(qint64(42), qint64(7)));
    EXPECT_EQ(Probe.cancelled, 2);
    EXPECT_TRUE(Desktop.Opened.isEmpty()); // the Christmas buttons carry no link
}

TEST_F(FrameHintButtons, OhYesKeepsTheCategory) {
    QTest::mouseClick(NamedChild<QPushButton>(*Hint, "Btn2"), Qt::LeftButton);
    EXPECT_TRUE(Probe.removed.isEmpty());
    // Both buttons close the hint through OnCancel; only the first one also declines the offer.
    EXPECT_EQ(Probe.cancelled, 1);
}

TEST(HintAnimation, ItsTimerRunsOnlyWhileTheHintIsShown) {
    QWidget host;
    host.resize(300, 400);
    TRecordingDesktop desktop;
    TFrameHint hint(desktop, &host);
    hint.SetAnimation(LoadLottie(Bundled()));
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    EXPECT_TRUE(NamedChild<THintAnimation>(hint, "Img")->Running());
    const int first = NamedChild<THintAnimation>(hint, "Img")->CurrentFrame();
    // Waits for any other frame instead of a certain one, as the number reached depends on how
    // fast the machine is.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return NamedChild<THintAnimation>(hint, "Img")->CurrentFrame() != first; }));
    hint.hide();
    EXPECT_FALSE(NamedChild<THintAnimation>(hint, "Img")->Running());
    hint.show();
    EXPECT_TRUE(NamedChild<THintAnimation>(hint, "Img")->Running());
    // The hint is still visible here, so Init itself has to stop the timer; no hide event does it.
    hint.Init(); // a new showing starts without the old animation
    EXPECT_FALSE(NamedChild<THintAnimation>(hint, "Img")->Running());
    EXPECT_FALSE(NamedChild<THintAnimation>(hint, "Img")->HasAnimation());
}
