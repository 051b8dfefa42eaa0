/*
 * Gives the search tests a results screen that talks over https to a fake station directory on
 * this machine. The host with its stations is built once and shared, while each test gets its own
 * directory service, settings and, on demand, user database. A test calls MakeResults() first,
 * then Search(), which waits for loading to end, and then reads or clicks the rows through the
 * helpers. FDirectory and FUserDb are the holders through which the screen reaches the service and
 * the database, so they are emptied before the objects are replaced.
 */
#include "SearchFixture.h"

#include "NamedChild.h"
#include "core/util/NetworkTrust.h"
#include "ui/frames/search/TSearchResultsModel.h"

#include <QListView>
#include <QTest>

fakes::FakeServerHost* SearchFixture::gHost = nullptr;

namespace {

// The addresses point to the local machine, and the resolved one differs from the plain one, so a
// test can tell which of them was used.
fakes::FakeStation Station(const std::string& uuid, const std::string& name, int clicks) {
    fakes::FakeStation s;
    s.stationuuid = uuid;
    s.name = name;
    s.url = "http://127.0.0.1:9/" + uuid;
    s.url_resolved = s.url + "/resolved";
    s.clickcount = clicks;
    return s;
}

// Builds a fixed id from a group and a number: group 0x5a5a with 3 gives
// 00005a5a-0000-4000-8000-000000000003. That is 36 characters and fits the buffer with its end
// mark. Different groups keep the sets of stations from sharing an id.
std::string Uuid(int group, int n) {
    char text[40];
    std::snprintf(text, sizeof text, "%08x-0000-4000-8000-%012d", group, n);
    return text;
}

void AddSearchStations(fakes::RadioBrowserData& data) {
    using namespace searchdata;
    for (int i = 0; i < 100; ++i) { // most clicked first: the page order is stable
        char number[8];
        std::snprintf(number, sizeof number, " %03d", i);
        auto s = Station(Uuid(0x5a5a, i), kBulkName.toStdString() + number, 10000 - i);
        s.tags = kBulkTag.toStdString();
        s.country = "Germany";
        s.countrycode = "DE";
        s.favicon = "https://127.0.0.1:9/zyx/" + std::to_string(i) + ".png";
        data.AddStation(s);
    }
    // With 500 down to 489 clicks these rank below the other stations added here, whose lowest
    // count is 600.
    for (int i = 0; i < 12; ++i)
        data.AddStation(
            Station(Uuid(0x9090, i), kLateName.toStdString() + " " + std::to_string(i), 500 - i));
    // The twin with more clicks, 900 against 800, is the one given no country, tags or picture. In
    // click order the poorer entry therefore arrives before the fuller one. The next pair repeats
    // this with 700 and 600.
    data.AddStation(Station(kTwinWeakUuid.toStdString(), kTwinWeak.toStdString(), 900));
    auto strong = Station(kTwinStrongUuid.toStdString(), kTwinStrong.toStdString(), 800);
    strong.country = "Austria";
    strong.tags = "jazz";
    strong.favicon = "https://127.0.0.1:9/twin.png";
    data.AddStation(strong);
    data.AddStation(Station(kCaseWeakUuid.toStdString(), kCaseWeak.toStdString(), 700));
    auto caseStrong = Station(kCaseStrongUuid.toStdString(), kCaseStrong.toStdString(), 600);
    caseStrong.country = "Germany";
    caseStrong.tags = kCaseTag.toStdString(); // found again by the genre step
    caseStrong.favicon = "https://127.0.0.1:9/case.png";
    data.AddStation(caseStrong);
    // One blocked station carries the word as a tag, the other has it, with a space, in its name
    // and gets no tag, so both ways of matching can be tried.
    auto banned = Station(kBannedUuid.toStdString(), kBanned.toStdString(), 950);
    banned.tags = "blockedbeat";
    data.AddStation(banned);
    data.AddStation(Station(Uuid(0xb10c, 2), "Blocked Beat Two", 940));
}

} // namespace

void SearchFixture::SetUpTestSuite() {
    // Runs once for each test suite that uses the fixture; later suites keep the host that is
    // already running.
    if (gHost)
        return;
    auto data = fakes::RadioBrowserData::Generate(23, 2000);
    AddSearchStations(data);
    gHost = new fakes::FakeServerHost();
    gHost->AddPeer(std::make_shared<fakes::FakeRadioBrowser>(std::move(data)));
    ASSERT_TRUE(gHost->Start());
    // Static, because the environment variable goes on naming a file in this folder after the
    // function returns, and later suites skip this setup.
    static QTemporaryDir caDir;
    const QString caFile = caDir.filePath(QStringLiteral("test-ca.pem"));
    ASSERT_TRUE(gHost->Ca().WriteCaPem(caFile.toStdString()));
    // The variable must be set before the install call reads it. Exactly one certificate is
    // expected, that of the fake host's own authority, which the https connections below depend
    // on.
    qputenv(VyrUtil::kExtraCaVariable, caFile.toLocal8Bit());
    ASSERT_EQ(VyrUtil::InstallExtraCaFromEnvironment(), 1);
}

void SearchFixture::SetUp() {
    ASSERT_TRUE(FDir.isValid());
    // The host outlives the tests, so faults set by an earlier one must not reach this one.
    Host().Faults().ClearAll();
    TDirectorySettings settings;
    const QString base = QStringLiteral("https://127.0.0.1:%1/json/").arg(Host().HttpsPort());
    settings.RadioServerList = QStringList{base};
    settings.DefaultRadioServer = base;
    settings.InternetPresent = [] { return true; };
    UseService(std::make_shared<TDirectoryService>(settings, nullptr));
    FService->Start();
    ASSERT_TRUE(QTest::qWaitFor([this] { return FService->ServerChosen(); }, kWaitMs));
    // Choosing a server may itself send requests. Clearing the log only afterwards leaves in it
    // what the test causes.
    Host().Requests().Clear();
    Settings([](TAppCfg& a, TUserCfg& u) {
        u.CountryCode = QStringLiteral("DE");
        u.CountryFirst = false;
        a.SetList(TCfgList::BannList, {});
    });
}

void SearchFixture::UseService(std::shared_ptr<TDirectoryService> service) {
    FService = std::move(service);
    FDirectory.Set(FService);
}

// The screen goes first because it works with the service and the database. The holder is emptied
// before FUser is released, so no reference to the database is left there.
void SearchFixture::TearDown() {
    FResults.reset();
    UseService(nullptr);
    Host().Faults().ClearAll();
    FUserDb.Set(nullptr);
    FUser.reset();
}

std::vector<fakes::LoggedRequest> SearchFixture::Searches() {
    return Host().Requests().ForPath("/json/stations/search");
}

// Opens the database at the first call and returns the same one afterwards. The last vacuum is
// always reported as just now and nothing is saved about it, so the clean-up never looks overdue
// in a test.
TDMUser& SearchFixture::User() {
    if (!FUser) {
        TDMUserOptions options;
        options.localFilesPath = FDir.path();
        options.lastVacuum = [] { return QDateTime::currentDateTime(); };
        options.saveLastVacuum = [](const QDateTime&) {};
        FUser = std::make_shared<TDMUser>(options);
        FUser->DataModuleCreate();
        EXPECT_TRUE(FUser->Connected());
        FUserDb.Set(FUser);
    }
    return *FUser;
}

// Uses the same folder again, so what the new database shows was read back from disk, not kept in
// memory.
void SearchFixture::ReopenUser() {
    FUserDb.Set(nullptr);
    FUser.reset();
    User();
}

void SearchFixture::MakeResults() {
    FResults = std::make_unique<TFrameSearchResults>(Config.Settings(), FDirectory, FUserDb,
                                                     FSession, FDesktop);
    // The screen is both sender and context, so the connection ends with it. It is made before
    // show(), so that no chosen category is missed.
    QObject::connect(FResults.get(), &TFrameSearchResults::CategoryChosen, FResults.get(),
                     [this](qint64 id) { FShownCategories.append(id); });
    FResults->resize(420, 640);
    FResults->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(FResults.get()));
}

void SearchFixture::Search(TSearchMode mode, const QString& text) {
    TSearchRequest request;
    request.Mode = mode;
    request.SearchStr = text;
    // The same text goes into both fields, so a test passes one string whether the mode searches
    // by name or by country.
    request.Country = text;
    FResults->StartSearch(request);
    ASSERT_TRUE(WaitIdle());
}

// Returns at once when nothing is loading, so it is useful only after a search or another load has
// begun. False means that kWaitMs ran out.
bool SearchFixture::WaitIdle() {
    return QTest::qWaitFor([this] { return !FResults->Loading(); }, kWaitMs);
}

void SearchFixture::PressOnList(int key) {
    if (FResults->Model()->rowCount() > 0)
        RowRect(0); // keys move through laid-out rows only
    NamedChild<QListView>(*FResults, "lbs")->setFocus();
    QTest::keyClick(NamedChild<QListView>(*FResults, "lbs"), Qt::Key(key));
}

QRect SearchFixture::RowRect(int row) const {
    const QModelIndex index = FResults->Model()->index(row);
    // The view lays its items out lazily, after the rows arrived.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return NamedChild<QListView>(*FResults, "lbs")->visualRect(index).isValid(); },
        kWaitMs));
    // The wait above uses EXPECT because ASSERT cannot be used in a function that returns a value.
    // After a timeout the caller gets whatever rectangle the view has, with the failure already
    // recorded.
    return NamedChild<QListView>(*FResults, "lbs")->visualRect(index);
}

void SearchFixture::ClickRow(int row) {
    const QRect rect = RowRect(row);
    // The rectangle is in the coordinates of the viewport, so the click goes there and not to the
    // list itself.
    QTest::mouseClick(NamedChild<QListView>(*FResults, "lbs")->viewport(), Qt::LeftButton, {},
                      rect.center());
}

QStringList SearchFixture::VisibleTitles() const {
    QStringList titles;
    // Filtered rows stay in the model and are only hidden in the view, so the row count alone
    // would include them.
    for (int i = 0; i < FResults->Model()->rowCount(); ++i)
        if (!NamedChild<QListView>(*FResults, "lbs")->isRowHidden(i))
            titles << FResults->Model()->Item(i).Title;
    return titles;
}

// Walks the rows in the same order and with the same test as VisibleTitles(), so entries at the
// same position belong to the same station.
QStringList SearchFixture::VisibleUuids() const {
    QStringList uuids;
    for (int i = 0; i < FResults->Model()->rowCount(); ++i)
        if (!NamedChild<QListView>(*FResults, "lbs")->isRowHidden(i))
            uuids << FResults->Model()->Item(i).UUID();
    return uuids;
}
