#include "NamedChild.h"
#include "SearchFixture.h"
#include "core/library/TStationListModel.h"
#include "ui/frames/search/TFrameSearch.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using namespace searchdata;

namespace {

// The window as the search screen sees it: the fixture's result list, shown and hidden.
class TResultsWindow final : public ISearchScreenHost {
public:
    // Takes the fixture's pointer by reference, not the list itself: this object is built together
    // with the test, while the list is made later in MakeFrame. Results() therefore sees whatever
    // list the fixture holds at that moment.
    explicit TResultsWindow(std::unique_ptr<TFrameSearchResults>& results) : FResults(results) {}
    TFrameSearchResults* Results() override { return FResults.get(); }
    void ShowResults(const QRect&) override { FResults->show(); }
    void HideResults() override { FResults->hide(); }
    QRect Area() const override { return QRect(0, 0, 800, 640); }

private:
    std::unique_ptr<TFrameSearchResults>& FResults;
};

class SearchFrameTest : public SearchFixture {
protected:
    void MakeFrame() {
        // The lists are stored in User.sdb, so this service has the database.
        TDirectorySettings settings;
        const QString base = QStringLiteral("https://127.0.0.1:%1/json/").arg(Host().HttpsPort());
        settings.RadioServerList = QStringList{base};
        settings.DefaultRadioServer = base;
        settings.InternetPresent = [] { return true; };
        // Called for its effect on FUser, which the next line hands to the service. UseService
        // then has to come before Start and before the screens are made, so that they find this
        // service and not the fixture's own.
        User();
        UseService(std::make_shared<TDirectoryService>(settings, FUser));
        FService->Start();
        MakeResults();
        FFrame = std::make_unique<TFrameSearch>(FDirectory, FUserDb, FHostWindow);
        FFrame->resize(800, 640);
        FFrame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(FFrame.get()));
        FFrame->Init();
    }

    // Polls until the button exists, since the predicate both stores and tests the pointer. After
    // kWaitMs it records a failure and returns null, so callers assert on the result before they
    // click.
    QPushButton* WaitButton(const QString& name) {
        QPushButton* button = nullptr;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return (button = FFrame->findChild<QPushButton*>(name)) != nullptr; }, kWaitMs));
        return button;
    }

    void ClickTab(int index) {
        QTabBar* bar = NamedChild<QTabWidget>(*FFrame, "TabControl")->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    }

    void TearDown() override {
        // The screen goes first, because it was built on the host window and the fixture's service
        // slots, which the base teardown may take apart.
        FFrame.reset();
        SearchFixture::TearDown();
    }

    TResultsWindow FHostWindow{FResults};
    std::unique_ptr<TFrameSearch> FFrame;
};

} // namespace

TEST_F(SearchFrameTest, GenreButtonStartsAGenreSearch) {
    MakeFrame();
    QPushButton* first = WaitButton(QStringLiteral("TagBtn1"));
    ASSERT_NE(first, nullptr);
    QPushButton* genre = nullptr;
    for (QPushButton* b :
         NamedChild<QScrollArea>(*FFrame, "ScrollBox")->findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("Zyxwaveclub"))
            genre = b;
    // The button shows the genre with a capital letter, while the edit field and the request below
    // carry it in lower case.
    ASSERT_NE(genre, nullptr);
    QTest::mouseClick(genre, Qt::LeftButton);
    EXPECT_EQ(NamedChild<QLineEdit>(*FFrame, "SearchEditTag")->text(), kBulkTag);
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(FResults->Model()->rowCount(), 25);
    EXPECT_EQ(Searches().back().Param("tag").value_or(""), kBulkTag.toStdString());
}

TEST_F(SearchFrameTest, CountryAndLanguageButtonsComeFromTheRefreshedLists) {
    MakeFrame();
    ClickTab(1);
    QPushButton* country = WaitButton(QStringLiteral("CountryBtn1"));
    ASSERT_NE(country, nullptr);
    // The button's tooltip holds the two-letter country code, and that code is what the search
    // must send, not the visible name.
    const QString code = country->toolTip();
    EXPECT_EQ(code.size(), 2);
    QTest::mouseClick(country, Qt::LeftButton);
    ASSERT_TRUE(WaitIdle());
    EXPECT_GT(FResults->Model()->rowCount(), 0);
    EXPECT_EQ(Searches().back().Param("countrycode").value_or(""), code.toStdString());

    ClickTab(2);
    QPushButton* language = WaitButton(QStringLiteral("LanguageBtn1"));
    ASSERT_NE(language, nullptr);
    QTest::mouseClick(language, Qt::LeftButton);
    ASSERT_TRUE(WaitIdle());
    EXPECT_GT(FResults->Model()->rowCount(), 0);
    EXPECT_EQ(QString::fromStdString(Searches().back().Param("language").value_or("")),
              language->text().toLower());
}

TEST_F(SearchFrameTest, EnterSearchesATypedCountryAtOnce) {
    MakeFrame();
    ClickTab(1);
    NamedChild<QLineEdit>(*FFrame, "SearchEditCountry")->setFocus();
    QTest::keyClicks(NamedChild<QLineEdit>(*FFrame, "SearchEditCountry"), QStringLiteral("de"));
    QTest::keyClick(NamedChild<QLineEdit>(*FFrame, "SearchEditCountry"), Qt::Key_Return);
    ASSERT_TRUE(WaitIdle());
    ASSERT_FALSE(Searches().empty());
    EXPECT_EQ(Searches().back().Param("countrycode").value_or(""), "de");
    EXPECT_GT(FResults->Model()->rowCount(), 0);
}

TEST_F(SearchFrameTest, AFailedGenreFetchSaysSoAndTheNextVisitAsksAgain) {
    // Set before MakeFrame, because the genres are already asked for while the screen is being set
    // up.
    Host().Faults().Set("/json/tags", {fakes::FaultKind::Status, 500});
    MakeFrame();
    QLabel* problem = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (problem = FFrame->findChild<QLabel*>("LabelNoTags")) != nullptr; }, kWaitMs));
    EXPECT_TRUE(problem->isVisible());
    EXPECT_EQ(problem->text(), TFrameSearch::NoTagsText);

    Host().Faults().ClearAll();
    // Going to the country tab and back counts as a new visit to the genres, which must ask the
    // directory again.
    ClickTab(1);
    ClickTab(0);
    ASSERT_NE(WaitButton(QStringLiteral("TagBtn1")), nullptr);
    EXPECT_EQ(FFrame->findChild<QLabel*>("LabelNoTags"), nullptr);
}
