/*
 * Checks the system helpers: which addresses may be opened, starting a program, and the queries
 * for MAC addresses, country and network. Results that depend on the machine are checked by their
 * form, not their value.
 */
#include "core/util/VyrSystem.h"

#include "core/log/VyrDebug.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

TEST(VyrSystem, OnlyWebAndMailAddressesAreOpened) {
    struct {
        const char* url;
        bool openable;
    } const cases[] = {
        {"https://example.org/station", true},
        {"HTTP://example.org", true},
        {"mailto:someone@example.org", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"/usr/bin/xterm", false},
        {"--help", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VyrUtil::IsOpenableURL(QString::fromLatin1(c.url)), c.openable) << c.url;
    EXPECT_FALSE(VyrUtil::OpenURL(QStringLiteral("file:///etc/passwd")));
    EXPECT_FALSE(VyrUtil::OpenURL(QString()));
}

TEST(VyrSystem, RunFileStartsAnExecutableWithItsArguments) {
    QTemporaryDir dir;
    const QString script = dir.filePath("setup.sh");
    const QString marker = dir.filePath("ran.txt");
    {
        QFile file(script);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The script writes its first argument into the file named by its second, so the marker
        // proves both the start and the arguments.
        file.write("#!/bin/sh\nprintf '%s' \"$1\" > \"$2\"\n");
        // Closed before it is run, because Linux refuses to execute a file that is still open for
        // writing.
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    ASSERT_TRUE(VyrUtil::RunFile(script, {QStringLiteral("/S"), marker}));
    QDeadlineTimer deadline(10000);
    // The test does not rely on RunFile waiting for the script, so it polls for up to ten seconds.
    while (!QFile::exists(marker) && !deadline.hasExpired())
        QThread::msleep(20);
    // The shell creates the marker before printf fills it, so the file can exist for a moment
    // while still empty.
    QThread::msleep(50);
    QFile result(marker);
    ASSERT_TRUE(result.open(QIODevice::ReadOnly));
    EXPECT_EQ(result.readAll(), "/S");
    EXPECT_FALSE(VyrUtil::RunFile(dir.filePath("missing.sh"), {}));
}

TEST(VyrSystem, MacAddressesAreUpperHexAndCached) {
    const QStringList addresses = VyrUtil::GetMacAddresses();
    ASSERT_FALSE(addresses.isEmpty());
    // Whole bytes without separators, at least four of them.
    const QRegularExpression hex(QStringLiteral("^([0-9A-F]{2}){4,}$"));
    for (const QString& address : addresses) {
        EXPECT_TRUE(hex.match(address).hasMatch()) << address.toStdString();
        EXPECT_FALSE(address.contains(QStringLiteral("00000000")));
    }
    EXPECT_EQ(VyrUtil::GetMacAddresses(), addresses);
}

TEST(VyrSystem, SystemCountryIsTwoUpperCaseLetters) {
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[A-Z]{2}$"))
                    .match(VyrUtil::SystemCountry())
                    .hasMatch());
}

TEST(VyrSystem, InternetPresentLogsItsQuestion) {
    // The log state is shared by the whole process, so it is reset before the test and again after
    // it.
    VyrDebug::ResetForTests();
    VyrDebug::SetLiveListOn(true);
    VyrDebug::EnableDebugSystem();
    // The answer depends on the machine and is ignored; only the log line counts.
    VyrUtil::InternetPresent();
    EXPECT_TRUE(
        VyrDebug::LiveListCopy().last().endsWith(QStringLiteral("VyrUtil - InternetPresent?")));
    VyrDebug::ResetForTests();
}

} // namespace
