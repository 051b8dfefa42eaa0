/*
 * Checks when the user is asked about an update and how the question reads. Askable builds a state
 * in which nothing forbids asking, and each later row breaks one condition, so a wrong answer
 * points to that condition.
 */
#include "core/backend/UpdateHint.h"

#include <gtest/gtest.h>

namespace {

Backend::TUpdateHintState Askable(const char* remote) {
    Backend::TUpdateHintState s;
    s.ShowUpdateHint = true;
    s.WithMsg = true;
    s.RemotePrgVer = QString::fromLatin1(remote);
    s.Version = QStringLiteral("1.0.75");
    return s;
}

TEST(UpdateHint, AsksOnlyForANewerVersionWhenNothingForbidsIt) {
    struct {
        const char* what;
        // Parts are compared as numbers: 100 is above 75 and 8 is below it, while a text
        // comparison would get both wrong.
        Backend::TUpdateHintState state;
        bool ask;
    } cases[] = {
        {"newer", Askable("1.0.76"), true},
        {"newer by numbers", Askable("1.0.100"), true},
        {"same", Askable("1.0.75"), false},
        {"older", Askable("1.0.8"), false},
        {"unknown", Askable(""), false},
        {"setting off", Askable("1.0.76"), false},
        {"silent check", Askable("1.0.76"), false},
        {"first run", Askable("1.0.76"), false},
        {"asked already", Askable("1.0.76"), false},
    };
    // These indexes follow the row order above, so a row inserted before them shifts the changes
    // onto the wrong cases.
    cases[5].state.ShowUpdateHint = false;
    cases[6].state.WithMsg = false;
    cases[7].state.VeryInitialStart = true;
    cases[8].state.HintShown = true;
    for (const auto& c : cases)
        EXPECT_EQ(Backend::ShouldAskForUpdate(c.state), c.ask) << c.what;
}

TEST(UpdateHint, TheQuestionNamesTheVersion) {
    EXPECT_EQ(Backend::UpdateQuestion("1.0.76"),
              "An Update v1.0.76 is available. Download and install?");
}

} // namespace
