// Station lists against a real User.sdb: a category goes out and comes back the same, and a
// list that cannot be stored leaves the library as it was.
#include "StoreFixture.h"
#include "core/stationlist/StationListStore.h"
#include "core/store/StoreLibrary.h"

#include <QFile>

using namespace Store;

namespace {

class StationListImport : public StoreFixture {
protected:
    // A fatal failure in SetUp makes googletest skip the test body, so the tests use FUser without
    // checking the connection again.
    void SetUp() override {
        StoreFixture::SetUp();
        ASSERT_TRUE(Open().Connected());
    }

    // Counts in the table itself, past the Categories and Stations functions under test. The name
    // is pasted into the SQL because a table name cannot be bound as a parameter, so pass
    // literals.
    qint64 Count(const char* table) {
        return RawValue(QStringLiteral("select count(*) from ") + QLatin1String(table))
            .toLongLong();
    }

    const StationList::THeader Header{QStringLiteral("Vyrenta FM StationList"),
                                      QStringLiteral("https://home.example"),
                                      QDateTime::currentDateTime()};
};

// Names as the library keeps them (plain, one "&" each): they come back exactly.
StationRow Awkward(qint64 cat, qint64 pos, const QString& name, bool active) {
    StationRow r;
    r.categoryId = cat;
    r.listPos = pos;
    r.name = name;
    r.uuid = QStringLiteral("96202f73-0601-11e8-ae97-52543be04c8%1").arg(pos % 10);
    r.active = active;
    // Both values occur in a list: positions 10 and 30 give false, 0, 20 and 40 give true.
    r.custom = pos % 20 == 0;
    // The ampersand and the quotes must pass through JSON and SQL unchanged; the doubling of
    // ampersands belongs to names, not to addresses.
    r.urlStream = QStringLiteral("https://s.example/%1?a=1&b=\"2\"").arg(pos);
    r.urlHomepage = QStringLiteral("https://home.example/%1").arg(pos);
    // A web address, because Read empties a picture address that points to a local file.
    r.urlFavicon = QStringLiteral("http://img.example/%1.png").arg(pos);
    r.tags = QStringLiteral("rock,r&b,\"indie\"");
    r.country = QStringLiteral("Côte d'Ivoire");
    r.countryCode = QStringLiteral("CI");
    r.language = QStringLiteral("français");
    r.state = QStringLiteral("Baden-Württemberg & \"Süd\"");
    r.geoLat = QStringLiteral("48.7758");
    r.geoLong = QStringLiteral("-9.1829");
    return r;
}

// categoryId, listPos and active are left out because the import sets them anew. EXPECT rather
// than ASSERT lets one run report all members that differ.
void ExpectSameStation(const StationRow& got, const StationRow& sent) {
    EXPECT_EQ(got.name, sent.name);
    EXPECT_EQ(got.uuid, sent.uuid);
    EXPECT_EQ(got.urlStream, sent.urlStream);
    EXPECT_EQ(got.urlHomepage, sent.urlHomepage);
    EXPECT_EQ(got.urlFavicon, sent.urlFavicon);
    EXPECT_EQ(got.tags, sent.tags);
    EXPECT_EQ(got.country, sent.country);
    EXPECT_EQ(got.countryCode, sent.countryCode);
    EXPECT_EQ(got.language, sent.language);
    EXPECT_EQ(got.state, sent.state);
    EXPECT_EQ(got.custom, sent.custom);
    EXPECT_EQ(got.geoLat, sent.geoLat);
    EXPECT_EQ(got.geoLong, sent.geoLong);
}

} // namespace

TEST_F(StationListImport, ExportThenImportGivesTheSameCategoryFirst) {
    const qint64 other = Categories::Insert(*FUser, QStringLiteral("Other"), 10, true).value();
    const QString catName = QStringLiteral("R&B \"Ü\" '; --");
    const qint64 cat = Categories::Insert(*FUser, catName, 20, true).value();
    // The second station is inactive and has to be exported all the same, or the sizes compared
    // below would differ.
    const QList<StationRow> sent = {
        Awkward(cat, 10, QStringLiteral("AC/DC && Friends"), true),
        Awkward(cat, 20, QStringLiteral("Café \"Élan\" 'quoted'"), false),
        Awkward(cat, 30, QStringLiteral("x'); DELETE FROM STATIONS; --"), true),
        Awkward(cat, 40, QStringLiteral("日本のラジオ 🎵"), true),
    };
    ASSERT_TRUE(Stations::InsertMany(*FUser, sent));

    QString name;
    const auto doc = StationList::ExportCategory(*FUser, cat, Header, &name);
    ASSERT_TRUE(doc);
    EXPECT_EQ(name, catName);
    const QString path = FDir.filePath(QStringLiteral("list.sfm"));
    // SaveFile returns an error text, so an empty one means the file was written.
    ASSERT_TRUE(StationList::SaveFile(path, *doc).isEmpty());

    const StationList::TReadResult read = StationList::ReadFile(path);
    ASSERT_TRUE(read.Ok()) << read.error.toStdString();
    EXPECT_EQ(read.skipped, 0);
    const auto imported = StationList::Import(*FUser, read);
    ASSERT_TRUE(imported);

    const auto cats = Categories::ByListPos(*FUser);
    ASSERT_EQ(cats.size(), 3);
    EXPECT_EQ(cats.first().id, *imported); // LIST_POS 1 sorts before 10 and 20
    EXPECT_EQ(cats.first().name, catName);
    EXPECT_EQ(cats[1].id, other);
    const auto back = Stations::ByCategory(*FUser, *imported, Stations::Which::All);
    ASSERT_EQ(back.size(), sent.size());
    for (int i = 0; i < back.size(); ++i) {
        ExpectSameStation(back[i], sent[i]);
        EXPECT_TRUE(back[i].active); // every imported station is active
        // Positions are numbered afresh: 10, 20, 30 and 40 went out, 0, 10, 20 and 30 come back.
        EXPECT_EQ(back[i].listPos, 10 * i);
    }
}

// Every export and import of the same list gives the names the library had, however often it
// goes round: the file's display form is undone exactly once.
TEST_F(StationListImport, NamesWithAmpersandsSurviveRepeatedRoundTrips) {
    const QStringList names = {QStringLiteral("Rock & Roll"), QStringLiteral("AC/DC && Friends"),
                               QStringLiteral("&Amp at the start &"), QStringLiteral("No Amp")};
    qint64 cat = Categories::Insert(*FUser, QStringLiteral("R&B & Soul"), 10, true).value();
    QList<StationRow> sent;
    for (int i = 0; i < names.size(); ++i)
        sent.append(Awkward(cat, 10 * i, names[i], true));
    ASSERT_TRUE(Stations::InsertMany(*FUser, sent));
    for (int round = 1; round <= 3; ++round) {
        const auto doc = StationList::ExportCategory(*FUser, cat, Header);
        ASSERT_TRUE(doc);
        const auto imported = StationList::Import(*FUser, StationList::Read(*doc));
        ASSERT_TRUE(imported);
        // The next round exports what this one imported, so an ampersand lost or gained would add
        // up. Reading turns "&&" into "&", so "AC/DC && Friends" survives only if writing has
        // doubled its ampersands to four.
        cat = *imported;
        EXPECT_EQ(Categories::ById(*FUser, cat)->name, QStringLiteral("R&B & Soul"));
        QStringList back;
        for (const StationRow& row : Stations::ByCategory(*FUser, cat))
            back.append(row.name);
        EXPECT_EQ(back, names) << "round " << round;
    }
}

TEST_F(StationListImport, ExportOfAMissingCategoryGivesNothing) {
    // An unknown id gives no document at all, not a list without stations, which would read as a
    // valid empty category.
    EXPECT_FALSE(StationList::ExportCategory(*FUser, 4711, Header));
}

TEST_F(StationListImport, AFailedStoreLeavesTheLibraryAsItWas) {
    const qint64 cat = Categories::Insert(*FUser, QStringLiteral("Kept"), 10, true).value();
    ASSERT_TRUE(Stations::InsertMany(*FUser, {Awkward(cat, 10, QStringLiteral("Kept"), true)}));
    // The store refuses the second station of the list, as a full disk or a locked file would.
    RawExec({QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON STATIONS "
                            "WHEN NEW.STATIONNAME = 'Boom' BEGIN SELECT RAISE(ABORT, 'no'); END")});
    StationList::TReadResult list;
    list.categoryName = QStringLiteral("New");
    list.stations = {Awkward(0, 0, QStringLiteral("Fine"), true),
                     Awkward(0, 10, QStringLiteral("Boom"), true)};

    // SQLite's ABORT takes back just the statement that failed. The new category and whatever was
    // stored before "Boom" must therefore be rolled back by the import itself, which leaves one
    // category and one station.
    EXPECT_FALSE(StationList::Import(*FUser, list));
    EXPECT_EQ(Count("CATEGORIES"), 1);
    EXPECT_EQ(Count("STATIONS"), 1);
    // An import puts its category at position 1; after a failed one the old category must still
    // stand at 10.
    EXPECT_EQ(Categories::ByListPos(*FUser).first().listPos, 10);
}

TEST_F(StationListImport, SavingOverAFileReplacesItWhole) {
    const QString path = FDir.filePath(QStringLiteral("old.sfm"));
    {
        // The inner scope closes the file before SaveFile runs, so the old content is written out
        // and no open handle hinders the replacement on Windows.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(10000, 'x'));
    }
    ASSERT_TRUE(StationList::SaveFile(path, QByteArray("{}")).isEmpty());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The old file had 10000 bytes and the new content has 2; writing over it without truncating
    // would leave 9998 bytes of "x" behind the braces.
    EXPECT_EQ(file.readAll(), QByteArray("{}"));
    // Missing directories are not created; the failure comes back as a text.
    EXPECT_FALSE(
        StationList::SaveFile(FDir.filePath(QStringLiteral("no/such/dir/x.sfm")), "{}").isEmpty());
}
