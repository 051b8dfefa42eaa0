// The wizard's genre buttons: the first run asks for three, "Select all" toggles them all.
#include "NamedChild.h"
#include "RecordingDesktop.h"
#include "TestSettings.h"
#include "core/directory/DirectoryService.h"
#include "core/store/TDMUser.h"
#include "ui/frames/firstrun/TFrameRadioWizard.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The wizard over settings in a test folder and no directory client yet: the build ends at once,
// with nothing built.
struct WizardProbe {
    WizardProbe() {
        Config.Settings().Update([](TAppCfg& a, TUserCfg& u) {
            // Five entries cover the special forms: an empty one, and one with a suffix after a
            // semicolon, which is reported as plain "News".
            a.SetList(TCfgList::WizardList, {"Jazz", "Rock", "Pop", "", "News;1"});
            // Starts as false, so a true read later can only have been written by the wizard.
            a.WizardShown = false;
            u.CountryCode = QStringLiteral("US");
        });
    }
    // The wizard refers to the probe's members and its handler writes into the probe, so the probe
    // must outlive it; the tests get this by declaring the probe first.
    std::unique_ptr<TFrameRadioWizard> Wizard() {
        auto wizard =
            std::make_unique<TFrameRadioWizard>(Config.Settings(), Directory, UserDb, Desktop);
        QObject::connect(wizard.get(), &TFrameRadioWizard::Ended, wizard.get(),
                         [this](bool, bool cancelled, const QStringList& picked) {
                             ended << cancelled;
                             genres = picked;
                         });
        return wizard;
    }
    bool MarkedShown() {
        return Config.Settings().Read(
            [](const TAppCfg& a, const TUserCfg&) { return a.WizardShown; });
    }

    TTestSettings Config;
    TServiceSlot<TDirectoryService> Directory;
    TServiceSlot<TDMUser> UserDb;
    TRecordingDesktop Desktop;
    QList<bool> ended; // cancelled flags
    QStringList genres;
};

} // namespace

TEST(WizardFrame, FirstRunNeedsThreeGenresAndIsUsedUpWhenItStarts) {
    WizardProbe probe;
    auto frame = probe.Wizard();
    TFrameRadioWizard& wizard = *frame;
    wizard.InitWizard(true);
    wizard.CreateTags();
    wizard.show();
    // Read after show, because isVisible() is false for every child of a window that is not shown.
    const QList<QPushButton*> buttons = wizard.GenreButtons();
    // The empty entry keeps its place as a hidden button, so button indexes match list positions:
    // 0 is Jazz, 2 is Pop and 4 is News.
    ASSERT_EQ(buttons.size(), 5);
    EXPECT_FALSE(buttons.at(3)->isVisible()); // an empty entry has no button
    EXPECT_EQ(NamedChild<QPushButton>(wizard, "BtnStart")->text(), "Start");

    QTest::mouseClick(buttons.at(0), Qt::LeftButton);
    QTest::mouseClick(buttons.at(4), Qt::LeftButton);
    // Two genres are one too few: the message appears, and the first run is neither marked as used
    // nor ended, so the user can go on choosing.
    QTest::mouseClick(NamedChild<QPushButton>(wizard, "BtnStart"), Qt::LeftButton);
    EXPECT_EQ(probe.Desktop.Messages, QStringList({"Please select at least 3 genres."}));
    EXPECT_FALSE(probe.MarkedShown());
    EXPECT_TRUE(probe.ended.isEmpty());

    QTest::mouseClick(buttons.at(2), Qt::LeftButton);
    QTest::mouseClick(NamedChild<QPushButton>(wizard, "BtnStart"), Qt::LeftButton);
    EXPECT_TRUE(probe.MarkedShown());
    // The genres come in list order, not click order: News was clicked before Pop but is reported
    // after it.
    EXPECT_EQ(probe.genres, QStringList({"Jazz", "Pop", "News"}));
}

TEST(WizardFrame, SelectAllTogglesEveryGenreAndALaterRunTakesAnyNumber) {
    WizardProbe probe;
    auto frame = probe.Wizard();
    TFrameRadioWizard& wizard = *frame;
    wizard.InitWizard(false);
    wizard.CreateTags();
    wizard.show();
    EXPECT_EQ(NamedChild<QPushButton>(wizard, "BtnStart")->text(), "Create");

    QTest::mouseClick(NamedChild<QPushButton>(wizard, "BtnAll"), Qt::LeftButton);
    EXPECT_EQ(NamedChild<QPushButton>(wizard, "BtnAll")->text(), "Deselect all");
    // Looks at all five buttons, so the hidden one of the empty entry has to follow the toggle
    // too.
    for (QPushButton* b : wizard.GenreButtons())
        EXPECT_TRUE(b->isChecked()) << qPrintable(b->text());
    QTest::mouseClick(NamedChild<QPushButton>(wizard, "BtnAll"), Qt::LeftButton);
    EXPECT_EQ(NamedChild<QPushButton>(wizard, "BtnAll")->text(), "Select all");
    for (QPushButton* b : wizard.GenreButtons())
        EXPECT_FALSE(b->isChecked()) << qPrintable(b->text());

    // One genre is enough here, because InitWizard(false) marks a later run and the minimum of
    // three does not apply.
    QTest::mouseClick(wizard.GenreButtons().at(1), Qt::LeftButton);
    QTest::mouseClick(NamedChild<QPushButton>(wizard, "BtnStart"), Qt::LeftButton);
    EXPECT_TRUE(probe.Desktop.Messages.isEmpty());
    EXPECT_FALSE(probe.MarkedShown()); // only the first run is used up
    EXPECT_EQ(probe.genres, QStringList({"Rock"}));
}
