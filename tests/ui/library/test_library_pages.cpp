// Long categories: the list reads its rows a page at a time as it scrolls, and pictures stay in
// one bounded cache at the size they are drawn.
#include "LibraryFixture.h"
#include "core/library/TStationListModel.h"
#include "core/thumbs/StationPictureCache.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QListView>
#include <QMenu>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <algorithm>

namespace {

QString Uuid(int i) {
    return QStringLiteral("00000000-0000-4000-8000-%1").arg(i, 12, 10, QLatin1Char('0'));
}

QString Name(int i) {
    return QStringLiteral("Station %1").arg(i, 5, 10, QLatin1Char('0'));
}

QImage Picture(int i) {
    QImage picture(240, 240, QImage::Format_RGB32);
    picture.fill(QColor::fromHsv(i % 360, 200, 200));
    return picture;
}

constexpr int cPage = TStationListModel::cPageRows;

} // namespace

class LibraryPages : public LibraryFixture {
protected:
    // A category of `count` stations named in order, each with a picture address.
    qint64 LongCategory(int count, const QString& name = QStringLiteral("Long")) {
        const qint64 cat = AddCat(name, 10);
        QList<Store::StationRow> rows;
        for (int i = 0; i < count; ++i) {
            Store::StationRow r;
            r.categoryId = cat;
            r.listPos = 10 * (i + 1);
            r.name = Name(i);
            r.uuid = Uuid(i);
            r.urlStream = QStringLiteral("http://127.0.0.1:9/%1").arg(i);
            r.urlFavicon = QStringLiteral("https://pics.test/%1.png").arg(i);
            rows.append(r);
        }
        Store::Stations::InsertMany(*FUser, rows);
        return cat;
    }

    // End on the focused list until nothing more comes, as a listener holding the key does.
    void ScrollToTheEnd() {
        Ui().lb->setFocus();
        for (int i = 0; i < 100 && Lib->Model()->canFetchMore({}); ++i) {
            Key(Qt::Key_End);
            QApplication::processEvents();
        }
        QApplication::processEvents(); // the list lays out the last page
        Key(Qt::Key_End);
    }
};

TEST_F(LibraryPages, ListReadsFurtherPagesAsItScrollsToTheEnd) {
    const int count = 3 * cPage + 17;
    const qint64 cat = LongCategory(count);
    Lib->LoadCats();
    EXPECT_EQ(Lib->Model()->rowCount(), cPage);
    EXPECT_TRUE(Lib->Model()->canFetchMore({}));
    ASSERT_EQ(ThumbRequests.size(), 1); // pictures only for the rows read
    EXPECT_EQ(ThumbRequests[0].size(), cPage);
    ScrollToTheEnd();
    EXPECT_FALSE(Lib->Model()->canFetchMore({}));
    EXPECT_EQ(ShownTitles(), StoredNames(cat)); // each once, in stored order
    EXPECT_EQ(Ui().lb->currentIndex().row(), count - 1);
    int asked = 0;
    for (const QStringList& batch : ThumbRequests)
        asked += int(batch.size());
    EXPECT_EQ(asked, count);
}

TEST_F(LibraryPages, ChangesAtTheEndOfThePageReachTheRowsNotReadYet) {
    struct Case {
        const char* what;
        int row;
        int movedTo; // stored place of the moved station afterwards; -1: to another category
    };
    const Case cases[] = {
        {"last row read moved down", cPage - 1, cPage},
        {"first row moved to another category", 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Lib->LoadCats();
        for (const Store::CategoryRow& cat : Store::Categories::ByListPos(*FUser))
            Store::Categories::DeleteWithStations(*FUser, cat.id);
        const qint64 cat = LongCategory(2 * cPage + 5);
        const qint64 other = AddCat(QStringLiteral("Other"), 20);
        Lib->LoadCats();
        Ui().lb->setCurrentIndex(Lib->Model()->index(c.row));
        if (c.movedTo >= 0) {
            Lib->MoveStation(VyrUtil::maDown);
        } else {
            Lib->PopupMenuStationsPopup();
            const QList<QAction*> entries = Ui().MenuMove()->actions();
            ASSERT_EQ(entries.size(), 1);
            entries[0]->trigger();
            EXPECT_EQ(StoredNames(other), QStringList{Name(c.row)});
        }
        ScrollToTheEnd();
        QStringList expected;
        for (int i = 0; i < 2 * cPage + 5; ++i)
            expected.append(Name(i));
        if (c.movedTo >= 0)
            expected.move(c.row, c.movedTo);
        else
            expected.removeAt(c.row);
        EXPECT_EQ(StoredNames(cat), expected);
        EXPECT_EQ(ShownTitles(), expected);
        const QList<qint64> pos = StoredPositions(cat);
        EXPECT_TRUE(std::is_sorted(pos.begin(), pos.end()));
        EXPECT_EQ(QSet<qint64>(pos.begin(), pos.end()).size(), pos.size());
    }
}

TEST_F(LibraryPages, PicturesInMemoryStayWithinTheBudgetAtTheDrawnSize) {
    const int count =
        2 * TStationPictureCache::cDefaultBudget /
        (4 * TStationListModel::PictureSize().width() * TStationListModel::PictureSize().height());
    LongCategory(count);
    QDir().mkpath(ImgCache());
    for (int i = 0; i < count; ++i)
        ASSERT_TRUE(Picture(i).save(QDir(ImgCache()).filePath(Uuid(i) + ".jpg")));
    Lib->LoadCats();
    ScrollToTheEnd();
    ASSERT_EQ(Lib->Model()->rowCount(), count);
    const auto thumb = [&](int row) {
        return Lib->Model()
            ->data(Lib->Model()->index(row), TStationListModel::ThumbRole)
            .value<QPixmap>();
    };
    for (int i = 0; i < count; ++i) {
        const QPixmap shown = thumb(i);
        ASSERT_FALSE(shown.isNull()) << i;
        EXPECT_EQ(shown.size(), TStationListModel::PictureSize());
    }
    const TStationPictureCache& cache = TStationPictureCache::Shared();
    EXPECT_LE(cache.BytesHeld(), TStationPictureCache::cDefaultBudget);
    EXPECT_LT(cache.Count(), count);
    // The first ones were dropped on the way and come back from the disk cache.
    EXPECT_FALSE(thumb(0).isNull());
    // A downloaded picture is kept at the drawn size as well, and read again from its file.
    Lib->SetThumbnail(Uuid(1), Picture(7).scaled(600, 600));
    EXPECT_EQ(thumb(1).size(), TStationListModel::PictureSize());
}
