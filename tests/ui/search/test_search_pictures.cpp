// The result list's rows and pictures: pictures are asked for the rows on screen only, a cached
// picture needs no download, leaving the list lets go of its rows, and every row has a name for
// screen readers.
#include "NamedChild.h"
#include "SearchFixture.h"
#include "core/library/TStationListModel.h"

#include <QAccessible>
#include <QDir>
#include <QImage>
#include <QListView>
#include <QPixmap>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

using namespace searchdata;

namespace {

// The station UUIDs of the picture requests ("UUID:address") a spy recorded.
QSet<QString> AskedUuids(const QSignalSpy& spy) {
    QSet<QString> uuids;
    for (const QList<QVariant>& call : spy)
        for (const QString& entry : call.at(0).toStringList())
            uuids.insert(entry.section(QLatin1Char(':'), 0, 0));
    return uuids;
}

QSet<QString> UuidsInView(TFrameSearchResults& results) {
    QSet<QString> uuids;
    const QRect view = NamedChild<QListView>(results, "lbs")->viewport()->rect();
    for (int row = 0; row < results.Model()->rowCount(); ++row)
        if (NamedChild<QListView>(results, "lbs")
                ->visualRect(results.Model()->index(row))
                .intersects(view))
            uuids.insert(results.Model()->Item(row).UUID());
    return uuids;
}

} // namespace

TEST_F(SearchFixture, PicturesAreAskedForTheRowsOnScreenOnly) {
    MakeResults();
    QSignalSpy asked(FResults.get(), &TFrameSearchResults::ThumbnailsWanted);
    Search(TSearchMode::Combi, kBulkName.toLower());
    ASSERT_EQ(FResults->Model()->rowCount(), 75);
    NamedChild<QListView>(*FResults, "lbs")->grab(); // painted as the screen paints it
    const QSet<QString> first = UuidsInView(*FResults);
    ASSERT_FALSE(first.isEmpty());
    EXPECT_TRUE(AskedUuids(asked) == first);

    NamedChild<QListView>(*FResults, "lbs")->scrollTo(FResults->Model()->index(40));
    NamedChild<QListView>(*FResults, "lbs")->grab();
    EXPECT_TRUE(AskedUuids(asked).contains(UuidsInView(*FResults)));
    EXPECT_LT(AskedUuids(asked).size(), 40) << "rows never shown ask for nothing";
}

TEST_F(SearchFixture, APictureInTheCacheFolderNeedsNoDownload) {
    // The configuration module's two picture folders.
    const QString library = Config.DM().ImgCachePath;
    const QString found = Config.DM().ImgSearchCachePath;
    ASSERT_TRUE(QDir().mkpath(library) && QDir().mkpath(found));
    // Row 0 and row 1 of the search: one picture in each folder.
    const QString uuids[] = {QStringLiteral("00005a5a-0000-4000-8000-000000000000"),
                             QStringLiteral("00005a5a-0000-4000-8000-000000000001")};
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(QDir(library).filePath(uuids[0] + ".jpg")));
    ASSERT_TRUE(picture.save(QDir(found).filePath(uuids[1] + ".jpg")));
    MakeResults();
    QSignalSpy asked(FResults.get(), &TFrameSearchResults::ThumbnailsWanted);
    Search(TSearchMode::Combi, kBulkName.toLower());
    ASSERT_EQ(FResults->Model()->Item(0).UUID(), uuids[0]);
    ASSERT_EQ(FResults->Model()->Item(1).UUID(), uuids[1]);
    NamedChild<QListView>(*FResults, "lbs")->grab();
    for (int row : {0, 1}) {
        const QPixmap shown =
            FResults->Model()->index(row).data(TStationListModel::ThumbRole).value<QPixmap>();
        ASSERT_FALSE(shown.isNull()) << row;
        const QColor pixel = shown.toImage().pixelColor(10, 10); // red, as JPEG keeps it
        EXPECT_TRUE(pixel.red() > 200 && pixel.green() < 60 && pixel.blue() < 60) << row;
        EXPECT_FALSE(AskedUuids(asked).contains(uuids[row])) << row;
    }
    EXPECT_TRUE(AskedUuids(asked).contains(FResults->Model()->Item(2).UUID()));
}

TEST_F(SearchFixture, LeavingTheListLetsGoOfItsRows) {
    MakeResults();
    Search(TSearchMode::Combi, kBulkName.toLower());
    ASSERT_EQ(FResults->Model()->rowCount(), 75);
    FResults->hide();
    EXPECT_EQ(FResults->Model()->rowCount(), 0);
}

// A screen reader names each row by its station and describes it by country and genres.
TEST_F(SearchFixture, EveryRowHasAnAccessibleName) {
    MakeResults();
    Search(TSearchMode::Combi, kLateName.toLower());
    QAccessibleInterface* list =
        QAccessible::queryAccessibleInterface(NamedChild<QListView>(*FResults, "lbs"));
    ASSERT_TRUE(list && list->tableInterface());
    EXPECT_EQ(list->text(QAccessible::Name), QStringLiteral("Search results"));
    for (int row : {0, 5}) {
        QAccessibleInterface* cell = list->tableInterface()->cellAt(row, 0);
        ASSERT_TRUE(cell) << row;
        EXPECT_EQ(cell->text(QAccessible::Name), FResults->Model()->Item(row).Title);
    }
}
