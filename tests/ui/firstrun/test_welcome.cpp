// The welcome screen: the directory's figures as worded, and the way on only when online.
#include "NamedChild.h"
#include "RecordingDesktop.h"
#include "TestSettings.h"
#include "core/directory/DirectoryService.h"
#include "core/directory/RowTable.h"
#include "ui/frames/firstrun/TFrameWelcome.h"

#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

// Stations and genres go up to the next full thousand, even from an exact one: 51234 gives 52,000,
// 12000 gives 13,000 and 0 gives 1,000. Countries and languages stay exact. The fallback is
// already a finished figure, so 35000 is shown as 35,000 and must not be rounded up again.
TEST(WelcomeFigures, TheDirectoryFiguresRoundUpAndAnAnswerWithoutThemKeepsTheFallback) {
    // The thousands separators follow the default locale, so the expected commas need a fixed one.
    // It applies to the whole process, which is why it is set back at the end.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    struct Case {
        const char* what;
        const char* stats;
        const char* text;
    };
    const Case cases[] = {
        {"the directory's own figures",
         R"({"stations": 51234, "countries": 230, "languages": 512, "tags": 12000})",
         "with more than 52,000 stations\r\n\r\nfrom 230 countries\r\n\r\nin 512 "
         "languages\r\n\r\nand over 13,000 different genres\r\n\r\n"},
        {"counts sent as text",
         R"({"stations": "999", "countries": "3", "languages": "4", "tags": "0"})",
         "with more than 1,000 stations\r\n\r\nfrom 3 countries\r\n\r\nin 4 languages\r\n\r\nand "
         "over 1,000 different genres\r\n\r\n"},
        {"an answer without the figures", R"({"status": "OK"})",
         "with more than 35,000 stations\r\n\r\nfrom 212 countries\r\n\r\nin 331 "
         "languages\r\n\r\nand over 9,000 different genres\r\n\r\n"},
    };
    for (const Case& c : cases) {
        const auto table = TRowTable::FromJson(c.stats);
        ASSERT_TRUE(table) << c.what;
        EXPECT_EQ(WelcomeInfoText(FiguresOf(*table)), QString::fromUtf8(c.text)) << c.what;
    }
    EXPECT_EQ(FiguresOf(TRowTable()).Stations, 35000); // no server chosen yet
    QLocale::setDefault(QLocale::system());
}

TEST(WelcomeScreen, ProceedNeedsTheInternetAndTermsOpenTheConfiguredPage) {
    TTestSettings config;
    // The title and the terms button both take their text from these settings, so the checks below
    // would notice a value fixed in the frame.
    config.Settings().Update([](TAppCfg& a, TUserCfg&) {
        a.Name = QStringLiteral("VyrentaFM");
        a.URL_TermsEN = QStringLiteral("https://vyrenta.example/terms");
    });
    TServiceSlot<TDirectoryService> directory; // not open yet: the fallback figures
    TRecordingDesktop desktop;
    desktop.Online = false;
    TFrameWelcome welcome(config.Settings(), directory, desktop);
    QSignalSpy proceeded(&welcome, &TFrameWelcome::ProceedRequested);
    welcome.Init();
    welcome.show();

    EXPECT_EQ(NamedChild<QLabel>(welcome, "TitleText1")->text(), "Welcome to VyrentaFM");
    QTest::mouseClick(NamedChild<QPushButton>(welcome, "BtnProceed"), Qt::LeftButton);
    EXPECT_EQ(desktop.Messages, QStringList({"Please connect to the internet first."}));
    EXPECT_EQ(proceeded.count(), 0);

    // The same frame is used again without another Init, so the connection has to be asked for at
    // each click and not remembered from the start.
    desktop.Online = true;
    QTest::mouseClick(NamedChild<QPushButton>(welcome, "BtnProceed"), Qt::LeftButton);
    EXPECT_EQ(proceeded.count(), 1);
    QTest::mouseClick(NamedChild<QPushButton>(welcome, "Rectangle3"), Qt::LeftButton);
    EXPECT_EQ(desktop.Opened, QStringList{"https://vyrenta.example/terms"});
}
