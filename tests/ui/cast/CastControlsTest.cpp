// The window's cast controls through real clicks: BtnCast follows the renderers known, its
// list casts the choice, the bar reports where the sound is and why it stopped, and
// "remember" keeps the choice in app.ini for the next start.
#include "MainWindowFixture.h"
#include "NamedChild.h"
#include "core/config/AppCfg.h"
#include "core/config/DM.h"
#include "core/config/IniFile.h"
#include "core/config/SecretStore.h"
#include "core/config/Settings.h"
#include "ui/DMMainConfig.h"
#include "ui/cast/TCastBar.h"
#include "ui/cast/TCastController.h"
#include "ui/cast/TCastMenu.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

// The casting side as the window sees it: renderers to offer, and what it was asked to do.
class TRecordingCastControl : public ICastControl {
public:
    QList<TCastDevice> Devices() const override { return FDevices; }
    void CastTo(const QString& udn) override { Asked.append(udn); }

    // The list is stored before the signal goes out, so a slot that calls Devices() while handling
    // it gets the new list.
    void SetDevices(QList<TCastDevice> devices) {
        FDevices = std::move(devices);
        Q_EMIT DevicesChanged();
    }
    // Every CastTo argument in call order, repeats included; an empty string means the sound goes
    // back to this computer.
    QStringList Asked;

private:
    QList<TCastDevice> FDevices;
};

const TCastDevice kKitchen{QStringLiteral("uuid:kitchen-1"), QStringLiteral("Kitchen")};
const TCastDevice kTv{QStringLiteral("uuid:tv-2"), QStringLiteral("Living-room TV")};

// Configuration and secrets share one home directory, so a second run given the same path finds
// what the first one saved.
TDMOptions OptionsIn(const QString& home) {
    TDMOptions o;
    o.HomePath = home;
    o.HomeOverridden = true;
    o.Secrets = std::make_shared<SodiumFileSecretStore>(home);
    return o;
}

// One run of the window over the real configuration module in home.
struct TRun {
    // Dm is declared before Settings, which takes its address, and Control before Window, so both
    // outlive what uses them. The tests get at the cast controls after Attach has joined them to
    // Control.
    explicit TRun(const QString& home) : Dm(OptionsIn(home)), Settings(&Dm) {
        TMainServices s;
        s.Config = std::make_shared<TDMMainConfig>(Dm, Settings);
        s.ScreenHeightOverride = 1024;
        Window = std::make_unique<TfrmMain>(s);
        Window->show();
        Window->Cast().Attach(&Control, &Settings);
    }
    QToolButton* Button() const { return NamedChild<QToolButton>(*Window, "BtnCast"); }
    TCastMenu* Menu() const { return Window->Cast().Menu(); }
    TCastBar* Bar() const { return Window->Cast().Bar(); }

    // Opens the list with a click on BtnCast and clicks the entry named name.
    void Choose(const QString& name) {
        QTest::mouseClick(Button(), Qt::LeftButton);
        // A failed assertion leaves only Choose, not the test that called it, so the caller's next
        // checks still run.
        ASSERT_TRUE(WaitFor([&] { return Menu()->isVisible(); }));
        for (QAction* action : Menu()->actions())
            if (action->iconText() == name) {
                // The click lands on the middle of the entry's rectangle, which is why the menu
                // has to be visible first.
                QTest::mouseClick(Menu(), Qt::LeftButton, {},
                                  Menu()->actionGeometry(action).center());
                return;
            }
        FAIL() << "no entry " << name.toStdString();
    }
    // Entries that can't be ticked are skipped, which leaves this computer and the renderers in
    // menu order.
    QStringList Entries() const {
        QStringList names;
        for (QAction* action : Menu()->actions())
            if (action->isCheckable())
                names.append(action->iconText()); // as shown: mnemonic marks taken out
        return names;
    }

    TDM Dm;
    TSettings Settings;
    TRecordingCastControl Control;
    std::unique_ptr<TfrmMain> Window;
};

class CastControls : public ::testing::Test {
protected:
    void SetUp() override {
        AppInit();
        ASSERT_TRUE(Home.isValid());
    }
    // Only builds the path; the file and its folder need not exist yet.
    QString AppIni() const { return QDir(Home.path()).filePath("VyrentaFM/LocalFiles/app.ini"); }
    QTemporaryDir Home;
};

// Goes from no renderer to one and back to none, so both showing and hiding are covered.
TEST_F(CastControls, ButtonShowsOnlyWhileARendererIsKnown) {
    TRun run(Home.path());
    EXPECT_FALSE(run.Button()->isVisible());
    run.Control.SetDevices({kKitchen});
    EXPECT_TRUE(run.Button()->isVisible());
    EXPECT_FALSE(run.Button()->accessibleName().isEmpty());
    run.Control.SetDevices({});
    EXPECT_FALSE(run.Button()->isVisible());
}

TEST_F(CastControls, TheListOffersThisComputerFirstAndCastsTheChoice) {
    TRun run(Home.path());
    run.Control.SetDevices({kKitchen, kTv});
    run.Choose(kTv.Name);
    EXPECT_EQ(run.Entries(), QStringList({"This computer", kKitchen.Name, kTv.Name}));
    EXPECT_EQ(run.Control.Asked, QStringList({kTv.Udn}));
    EXPECT_TRUE(run.Bar()->isVisible());
    // The control only records the request and never reports progress by itself, so the bar stays
    // at connecting until the test emits Casting.
    EXPECT_EQ(run.Bar()->Text(), "Connecting to Living-room TV ...");
    Q_EMIT run.Control.Casting(kTv.Udn);
    EXPECT_EQ(run.Bar()->Text(), "Playing on Living-room TV");

    // The choice holds for the run: the list ticks it when it opens again.
    QTest::mouseClick(run.Button(), Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return run.Menu()->isVisible(); }));
    for (QAction* action : run.Menu()->actions()) {
        if (action->isCheckable()) {
            // Compares both ways: the chosen entry must be ticked, and each other one, this
            // computer included, must not be.
            EXPECT_EQ(action->isChecked(), action->iconText() == kTv.Name)
                << action->text().toStdString();
        }
    }
    // Choose begins with a click that opens the list, so the list has to be closed before it is
    // called.
    run.Menu()->close();

    run.Choose("This computer");
    EXPECT_EQ(run.Control.Asked, QStringList({kTv.Udn, QString()}));
    EXPECT_FALSE(run.Bar()->isVisible());
}

TEST_F(CastControls, ARenderersNameIsShownAsWritten) {
    // Names come from devices on the network: no markup, no mnemonic.
    const TCastDevice odd{QStringLiteral("uuid:odd"), QStringLiteral("<b>Tom</b> & Jerry's")};
    TRun run(Home.path());
    run.Control.SetDevices({odd});
    run.Choose(odd.Name);
    // A lone & in an action's text is a mnemonic mark and would drop out of iconText, so Choose
    // would not even find this entry unless the menu had escaped it.
    EXPECT_EQ(run.Entries(), QStringList({"This computer", odd.Name}));
    Q_EMIT run.Control.Casting(odd.Udn);
    auto* label = run.Bar()->findChild<QLabel*>("LabelCast");
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), "Playing on <b>Tom</b> & Jerry's");
    // text() returns the same string whatever the format, so only this check shows that the tags
    // are not rendered as markup.
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
}

// The reason goes into CastFailed, and shown is the whole text expected in the bar, not a part of
// it.
struct FailureCase {
    const char* reason;
    const char* shown;
};

// Takes Home and SetUp from CastControls and adds only the parameter.
class CastFailures : public CastControls, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(CastFailures, TheBarSaysWhyAndOneClickBringsTheSoundBack) {
    TRun run(Home.path());
    run.Control.SetDevices({kKitchen});
    run.Choose(kKitchen.Name);
    Q_EMIT run.Control.Casting(kKitchen.Udn);
    // A renderer that is gone takes its entry with it; the bar still names it.
    run.Control.SetDevices({});
    Q_EMIT run.Control.CastFailed(kKitchen.Udn, QString::fromUtf8(GetParam().reason));
    EXPECT_TRUE(run.Bar()->isVisible());
    EXPECT_EQ(run.Bar()->Text(), QString::fromUtf8(GetParam().shown));
    // A property that was never set reads as false here, so the bar has to set it for this to
    // pass.
    EXPECT_TRUE(run.Bar()->property("failed").toBool());
    QTest::mouseClick(run.Bar()->BackButton(), Qt::LeftButton);
    // The click asks for an empty id after the kitchen's, the same request that choosing this
    // computer makes.
    EXPECT_EQ(run.Control.Asked, QStringList({kKitchen.Udn, QString()}));
    EXPECT_FALSE(run.Bar()->isVisible());
}

// The second case has no reason, and then the colon must go as well: the text ends at "Kitchen
// stopped playing".
INSTANTIATE_TEST_SUITE_P(
    Reasons, CastFailures,
    ::testing::Values(FailureCase{"UPnPError 714: Illegal MIME-type",
                                  "Kitchen stopped playing: UPnPError 714: Illegal MIME-type"},
                      FailureCase{"", "Kitchen stopped playing"}));

// The first field says whether the box gets ticked in the first run, the second whether the next
// run casts without a click.
struct RememberCase {
    bool remember;
    bool castsAtNextStart;
};

class CastRemember : public CastControls, public ::testing::WithParamInterface<RememberCase> {};

TEST_P(CastRemember, TheChoiceOutlivesTheRunOnlyWhenRemembered) {
    {
        // The inner block ends the first run, so its window and configuration are destroyed before
        // the file is read and the next run starts.
        TRun run(Home.path());
        run.Control.SetDevices({kKitchen});
        QTest::mouseClick(run.Button(), Qt::LeftButton);
        ASSERT_TRUE(WaitFor([&] { return run.Menu()->isVisible(); }));
        if (GetParam().remember)
            QTest::mouseClick(run.Menu()->RememberBox(), Qt::LeftButton);
        // Checked in both cases, so it also shows that the box starts unticked in a fresh home.
        EXPECT_EQ(run.Menu()->Remember(), GetParam().remember);
        run.Menu()->close();
        run.Choose(kKitchen.Name);
        ASSERT_EQ(run.Control.Asked, QStringList({kKitchen.Udn}));
    }
    // A new TIniFile reads what is on disk. With the box ticked that is "uuid:kitchen-1";
    // otherwise the empty default comes back, which can't tell a missing key from an empty one.
    EXPECT_EQ(TIniFile(AppIni()).ReadString("User", "LastRenderer", {}),
              GetParam().remember ? kKitchen.Udn : QString());

    AppInit();
    TRun next(Home.path());
    EXPECT_TRUE(next.Control.Asked.isEmpty()); // nothing is cast before the renderer is there
    // The kitchen comes second on purpose: casting to whichever renderer is first would record the
    // TV's id and fail the next check.
    next.Control.SetDevices({kTv, kKitchen});
    EXPECT_EQ(next.Control.Asked,
              GetParam().castsAtNextStart ? QStringList({kKitchen.Udn}) : QStringList());
    EXPECT_EQ(next.Menu()->Remember(), GetParam().remember);
}

INSTANTIATE_TEST_SUITE_P(Choices, CastRemember,
                         ::testing::Values(RememberCase{true, true}, RememberCase{false, false}));

TEST_F(CastControls, AChoiceInThisRunWinsOverTheRememberedRenderer) {
    {
        TIniFile ini(AppIni());
        // In a fresh home the folder isn't there yet, and SaveAs needs it to write the file.
        QDir().mkpath(QFileInfo(AppIni()).path());
        ini.WriteString("User", "LastRenderer", kKitchen.Udn);
        ASSERT_TRUE(ini.SaveAs(AppIni()));
    }
    AppInit();
    TRun run(Home.path());
    // The remembered kitchen is still absent, so nothing is cast by itself and the choice of the
    // TV is the first request.
    run.Control.SetDevices({kTv});
    run.Choose(kTv.Name);
    run.Control.SetDevices({kTv, kKitchen});
    // The kitchen's arrival must add no second request; one here would move the sound away from
    // what the listener just chose.
    EXPECT_EQ(run.Control.Asked, QStringList({kTv.Udn}));
    EXPECT_EQ(run.Window->Cast().Current(), kTv.Udn);
}

TEST_F(CastControls, UntickingRememberForgetsTheRenderer) {
    {
        TRun run(Home.path());
        run.Control.SetDevices({kKitchen});
        QTest::mouseClick(run.Button(), Qt::LeftButton);
        ASSERT_TRUE(WaitFor([&] { return run.Menu()->isVisible(); }));
        // The first click ticks the box, since a fresh home starts without it.
        QTest::mouseClick(run.Menu()->RememberBox(), Qt::LeftButton);
        run.Menu()->close();
        run.Choose(kKitchen.Name);
        // Read while the run is still alive, so the choice must reach the file at once and not
        // only on closing.
        ASSERT_EQ(TIniFile(AppIni()).ReadString("User", "LastRenderer", {}), kKitchen.Udn);
        QTest::mouseClick(run.Button(), Qt::LeftButton);
        ASSERT_TRUE(WaitFor([&] { return run.Menu()->isVisible(); }));
        // The second click unticks the box while the kitchen is still the current choice.
        QTest::mouseClick(run.Menu()->RememberBox(), Qt::LeftButton);
        run.Menu()->close();
    }
    // Asks whether the key exists, because an emptied value would look the same as a removed one
    // through ReadString.
    EXPECT_FALSE(TIniFile(AppIni()).ValueExists("User", "LastRenderer"));
}

} // namespace
