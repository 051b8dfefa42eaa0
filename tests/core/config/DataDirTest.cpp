/*
 * Checks how the data folder is chosen: a table of command lines and environments goes through
 * ResolveHomePath, where the option wins over the variable and the variable over the XDG folder. A
 * second, short test covers the platform name and the debugger check.
 */
#include "core/config/DataDir.h"

#include <QDir>
#include <QStandardPaths>
#include <gtest/gtest.h>

TEST(DataDir, OptionThenEnvironmentThenXdgFolder) {
    QProcessEnvironment withEnv;
    withEnv.insert("VYRENTA_DATA_DIR", "/tmp/from-env");
    const QProcessEnvironment noEnv;
    // Qt is asked for the expected folder because it depends on the user's environment.
    const QString xdg = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    struct Case {
        QStringList args;
        const QProcessEnvironment* env;
        QString home;
        bool overridden;
    } const cases[] = {
        {{"app", "--data-dir", "/tmp/opt"}, &withEnv, "/tmp/opt", true},
        {{"app", "--data-dir=/tmp/opt2/"}, &withEnv, "/tmp/opt2", true},
        {{"app", "--data-dir", "rel/dir"},
         &noEnv,
         QDir::current().absoluteFilePath("rel/dir"),
         true},
        {{"app", "--data-dir"}, &withEnv, "/tmp/from-env", true}, // option without value
        {{"app"}, &withEnv, "/tmp/from-env", true},
        {{"app", "--other"}, &noEnv, xdg, false},
    };
    for (const Case& c : cases) {
        // Paths come back normalised: "/tmp/opt2/" loses its final slash, and "rel/dir" is made
        // absolute from the current folder.
        const TDataDirChoice choice = ResolveHomePath(c.args, *c.env);
        EXPECT_EQ(choice.HomePath, c.home) << c.args.join(' ').toStdString();
        EXPECT_EQ(choice.Overridden, c.overridden) << c.args.join(' ').toStdString();
    }
}

TEST(DataDir, PlatformNameAndTracer) {
    EXPECT_EQ(PlatformName(), "Linux");
    EXPECT_FALSE(StartedUnderDebugger()); // ctest does not trace its tests
}
