// The wizard's genre buttons: the first run asks for three, "Select all" toggles them all.
#include "ui/frames/firstrun/TFrameRadioWizard.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Records what the wizard reports through its services. The lambdas made by Services() capture
// this, so a probe must be declared before its wizard and must not be moved or copied afterwards.
struct WizardProbe {
    QStringList messages;
    int markedShown = 0;
    QList<bool> ended; // cancelled flags
    QStringList genres;

    TWizardServices Services() {
        TWizardServices s;
        s.Genres = [] {
            // The empty entry keeps its place among the buttons, so "News;1" is button 4 and not
            // 3. Its ending is dropped on the way out: the wizard reports it as "News".
            return WizardGenres({"Jazz", "Rock", "Pop", "", "News;1"}, QStringLiteral("US"));
        };
        s.ShowMessage = [this](const QString& text) { messages << text; };
        s.MarkShown = [this] { ++markedShown; };
        // No directory: the build ends at once, with nothing built.
        s.Ended = [this](bool, bool cancelled, const QStringList& picked) {
            ended << cancelled;
            genres = picked;
        };
        return s;
    }
};

} // namespace

// Two picks are refused with a message, and the refusal neither marks the run as shown nor ends
// the wizard. The third pick lets it start.
TEST(WizardFrame, FirstRunNeedsThreeGenresAndIsUsedUpWhenItStarts) {
    WizardProbe probe;
    TFrameRadioWizard wizard(probe.Services());
    wizard.InitWizard(true);
    wizard.CreateTags();
    wizard.show();
    const QList<QPushButton*> buttons = wizard.GenreButtons();
    // Guards the fixed indexes up to 4 used below.
    ASSERT_EQ(buttons.size(), 5);
    EXPECT_FALSE(buttons.at(3)->isVisible()); // an empty entry has no button
    EXPECT_EQ(wizard.BtnStart->text(), "Start");

    QTest::mouseClick(buttons.at(0), Qt::LeftButton);
    QTest::mouseClick(buttons.at(4), Qt::LeftButton);
    QTest::mouseClick(wizard.BtnStart, Qt::LeftButton);
    EXPECT_EQ(probe.messages, QStringList({"Please select at least 3 genres."}));
    EXPECT_EQ(probe.markedShown, 0);
    EXPECT_TRUE(probe.ended.isEmpty());

    // The two earlier picks are still checked after the refusal, so this one click makes three.
    QTest::mouseClick(buttons.at(2), Qt::LeftButton);
    QTest::mouseClick(wizard.BtnStart, Qt::LeftButton);
    EXPECT_EQ(probe.markedShown, 1);
    // The genres come in the order of the buttons, not of the clicks, which were 0, 4 and 2.
    EXPECT_EQ(probe.genres, QStringList({"Jazz", "Pop", "News"}));
}

// InitWizard(false) is what sets the other caption on the start button and lifts the minimum of
// three genres.
TEST(WizardFrame, SelectAllTogglesEveryGenreAndALaterRunTakesAnyNumber) {
    WizardProbe probe;
    TFrameRadioWizard wizard(probe.Services());
    wizard.InitWizard(false);
    wizard.CreateTags();
    wizard.show();
    EXPECT_EQ(wizard.BtnStart->text(), "Create");

    QTest::mouseClick(wizard.BtnAll, Qt::LeftButton);
    EXPECT_EQ(wizard.BtnAll->text(), "Deselect all");
    // The list also holds the hidden button of the empty entry, so that one must follow the toggle
    // as well.
    for (QPushButton* b : wizard.GenreButtons())
        EXPECT_TRUE(b->isChecked()) << qPrintable(b->text());
    QTest::mouseClick(wizard.BtnAll, Qt::LeftButton);
    EXPECT_EQ(wizard.BtnAll->text(), "Select all");
    for (QPushButton* b : wizard.GenreButtons())
        EXPECT_FALSE(b->isChecked()) << qPrintable(b->text());

    // All buttons are unchecked again at this point, so "Rock" is the only pick, and one is enough
    // here.
    QTest::mouseClick(wizard.GenreButtons().at(1), Qt::LeftButton);
    QTest::mouseClick(wizard.BtnStart, Qt::LeftButton);
    EXPECT_TRUE(probe.messages.isEmpty());
    EXPECT_EQ(probe.markedShown, 0); // only the first run is used up
    EXPECT_EQ(probe.genres, QStringList({"Rock"}));
}
