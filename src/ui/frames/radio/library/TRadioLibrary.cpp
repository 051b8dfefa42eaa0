#include "ui/frames/radio/library/TRadioLibrary.h"

#include "core/log/VyrDebug.h"
#include "core/store/StoreLibrary.h"
#include "core/store/TDMUser.h"
#include "ui/frames/radio/library/LibraryArt.h"
#include "ui/frames/radio/library/TCategoryBar.h"
#include "ui/frames/radio/library/TStationListModel.h"

#include <QDir>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QListView>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QToolButton>
#include <QUuid>

namespace {

// A UUID names a file in the picture cache: only letters, digits and hyphens may reach a path.
bool IsSafeFileStem(const QString& uuid) {
    static const QRegularExpression safe(QStringLiteral("^[A-Za-z0-9-]{1,64}$"));
    return safe.match(uuid).hasMatch();
}

QString DefaultFixStationName(const QString& name) {
    QString s = name.trimmed();
    s.remove(QLatin1Char('_'));
    if (s.startsWith(QStringLiteral("- ")))
        s.remove(0, 2);
    return s.left(48);
}

} // namespace

QString TRadioLibrary::FixName(const QString& name) const {
    return F.FixStationName ? F.FixStationName(name) : DefaultFixStationName(name);
}

TDMUser* TRadioLibrary::Db() const {
    if (F.User)
        return F.User;
    return F.UserDb ? F.UserDb() : nullptr;
}

void TRadioLibrary::Call(const std::function<void()>& hook) const {
    if (hook)
        hook();
}

void TRadioLibrary::LoadCats() {
    Log(this, QStringLiteral("LoadCats"));
    const QList<Store::CategoryRow> cats =
        Db() ? Store::Categories::ByListPos(*Db()) : QList<Store::CategoryRow>();
    {
        const QSignalBlocker block(lbCat);
        lbCat->clear();
        for (const Store::CategoryRow& cat : cats)
            lbCat->AddTab(cat.id, cat.name);
        if (lbCat->count() > 0)
            lbCat->setCurrentRow(0);
    }
    FModel->Clear();
    HideStationButtons();
    lbCat->setFocus();
    if (lbCat->count() > 0)
        LoadStations(TCategoryBar::TabId(lbCat->item(0)));
}

TStationItem TRadioLibrary::ItemFromRow(const Store::StationRow& row) {
    TStationItem item;
    item.Id = row.id;
    item.UUID = row.uuid;
    item.Title = FixName(row.name);
    item.Country = row.country.trimmed();
    item.Tags = VyrUtil::TitleCase(row.tags);
    item.URLStream = row.urlStream;
    item.URLHomepage = row.urlHomepage;
    const QString favicon = row.urlFavicon.trimmed();
    if (favicon.isEmpty() ||
        !favicon.left(4).startsWith(QStringLiteral("http"), Qt::CaseInsensitive))
        return item;
    if (!IsSafeFileStem(row.uuid))
        return item;
    const QString cache = F.ImgCachePath ? F.ImgCachePath() : QString();
    const QString file = cache.isEmpty() ? QString() : QDir(cache).filePath(row.uuid + ".jpg");
    if (!file.isEmpty() && QFileInfo::exists(file))
        item.ThumbFile = file;
    else
        aURLs.append(row.uuid + QLatin1Char(':') + favicon);
    return item;
}

void TRadioLibrary::FillStations(qint64 catId) {
    const QList<Store::StationRow> rows =
        Db() ? Store::Stations::ByCategory(*Db(), catId) : QList<Store::StationRow>();
    QVector<TStationItem> items;
    items.reserve(rows.size());
    for (const Store::StationRow& row : rows)
        items.append(ItemFromRow(row));
    FModel->SetRows(std::move(items));
}

void TRadioLibrary::LoadStations(qint64 CatID) {
    Log(this, QStringLiteral("LoadStations CatID = %1").arg(CatID));
    bStationPosChange = false;
    HideStationButtons();
    aURLs.clear();
    FCurCat = CatID;
    {
        const QSignalBlocker blockBar(lbCat);
        QListWidgetItem* current = lbCat->currentItem();
        if (!current || TCategoryBar::TabId(current) != FCurCat) {
            const int tab = lbCat->RowOfId(FCurCat);
            lbCat->setCurrentRow(tab);
            if (tab < 0)
                lbCat->clearSelection();
        }
    }
    {
        const QSignalBlocker blockList(lb->selectionModel());
        FillStations(CatID);
        lb->setCurrentIndex(FModel->rowCount() > 0 ? FModel->index(0) : QModelIndex());
        UpdateStationButtons();
    }
    lb->viewport()->update();
    lb->setFocus();
    if (F.ShowStationThumbs && F.ShowStationThumbs() && F.DownloadThumbnails && !aURLs.isEmpty())
        F.DownloadThumbnails(aURLs);
}

void TRadioLibrary::SetThumbnail(const QString& uuid, const QImage& picture) {
    if (!picture.isNull())
        FModel->SetThumb(uuid, LibraryArt::ThumbFrom(picture));
}

int TRadioLibrary::SelectedRow() const {
    const QModelIndex current = lb->currentIndex();
    if (!current.isValid() || !lb->selectionModel()->isSelected(current) ||
        lb->isRowHidden(current.row()))
        return -1;
    return current.row();
}

void TRadioLibrary::SelectRow(int row) {
    if (row < 0 || row >= FModel->rowCount()) {
        lb->selectionModel()->clear();
        return;
    }
    lb->setCurrentIndex(FModel->index(row));
    lb->scrollTo(FModel->index(row));
}

int TRadioLibrary::NextVisibleRow(int from, int step) const {
    for (int i = from; i >= 0 && i < FModel->rowCount(); i += step)
        if (!lb->isRowHidden(i))
            return i;
    return -1;
}

int TRadioLibrary::FirstVisibleRow() const {
    return NextVisibleRow(0, 1);
}

int TRadioLibrary::RowOfStation(qint64 id) const {
    for (int i = 0; i < FModel->rowCount(); ++i)
        if (FModel->Item(i).Id == id)
            return i;
    return -1;
}

void TRadioLibrary::StartRadio() {
    Log(this, QStringLiteral("StartRadio Item = %1").arg(SelectedRow()));
    if (SelectedRow() < 0 && FirstVisibleRow() >= 0)
        SelectRow(FirstVisibleRow());
    const int row = SelectedRow();
    if (row < 0)
        return;
    const TStationItem& s = FModel->Item(row);
    if (F.StartPlay)
        F.StartPlay(s.Title, s.URLStream, s.UUID, s.URLHomepage, s.Tags);
}

void TRadioLibrary::StationsUpdatePos() {
    Log(this, QStringLiteral("StationsUpdatePos"));
    flDragging = false;
    bStationPosChange = false;
    // Rows moved to another category stay hidden until the next load; numbering them here
    // would take away their first place in the new category.
    QList<qint64> ids;
    for (int i = 0; i < FModel->rowCount(); ++i)
        if (!lb->isRowHidden(i))
            ids.append(FModel->Item(i).Id);
    if (Db())
        Store::Stations::UpdatePositions(*Db(), ids);
    if (F.LoggedIn && F.LoggedIn() && F.ApiUpdateStations)
        F.ApiUpdateStations(QString::number(FCurCat));
}

void TRadioLibrary::CatUpdatePos() {
    Log(this, QStringLiteral("CatUpdatePos"));
    bCatPosChange = false;
    QList<qint64> ids;
    for (int i = 0; i < lbCat->count(); ++i)
        ids.append(TCategoryBar::TabId(lbCat->item(i)));
    if (Db())
        Store::Categories::UpdatePositions(*Db(), ids);
    if (F.LoggedIn && F.LoggedIn())
        Call(F.ApiUpdateCats);
}

void TRadioLibrary::MoveStation(VyrUtil::TMoveAction Action) {
    Log(this, QStringLiteral("MoveStation"));
    if (Action == VyrUtil::maDelete) {
        BtnDelClick();
        return;
    }
    const int row = SelectedRow();
    if (row < 0)
        return;
    LogValue(this, QStringLiteral("Selected = "), FModel->Item(row).Title);
    const int other =
        NextVisibleRow(row + (Action == VyrUtil::maUp ? -1 : 1), Action == VyrUtil::maUp ? -1 : 1);
    if (other >= 0) {
        LogValue(this, QStringLiteral("Exchange "),
                 FModel->Item(row).Title + QStringLiteral(" with ") + FModel->Item(other).Title);
        FModel->Exchange(row, other);
        SelectRow(other); // the moved row keeps the selection
    } else if (Action == VyrUtil::maUp) {
        return; // the first row stays and nothing is stored
    }
    bStationPosChange = true;
    StationsUpdatePos();
}

void TRadioLibrary::MenuMoveClick(qint64 T) {
    const int row = SelectedRow();
    if (row < 0 || !Db())
        return;
    const TStationItem& s = FModel->Item(row);
    LogValue(this, QStringLiteral("moving "), s.Title + QStringLiteral(" to %1").arg(T));
    Store::Stations::MoveToCategory(*Db(), s.Id, T);
    FModel->SetHidden(row, true);
    lb->setRowHidden(row, true);
    int next = NextVisibleRow(row + 1, 1);
    if (next < 0)
        next = NextVisibleRow(row - 1, -1);
    SelectRow(next);
    UpdateStationButtons();
}

void TRadioLibrary::BtnDelClick() {
    const int row = SelectedRow();
    if (row < 0 || !Db())
        return;
    const qint64 id = FModel->Item(row).Id;
    Ask(QStringLiteral("Delete ") + FModel->Item(row).Title + QStringLiteral("?"), [this, id] {
        Store::Stations::Delete(*Db(), id);
        const int at = RowOfStation(id);
        if (at >= 0)
            FModel->RemoveAt(at);
        if (SelectedRow() < 0)
            SelectRow(at < FModel->rowCount() ? NextVisibleRow(at, 1) : NextVisibleRow(at - 1, -1));
        UpdateStationButtons();
    });
}

void TRadioLibrary::MoveCat(VyrUtil::TMoveAction Action) {
    Log(this, QStringLiteral("MoveCat"));
    if (Action != VyrUtil::maDelete)
        return;
    const int tab = lbCat->RowOfId(FCurCat);
    if (tab < 0 || !Db())
        return;
    const qint64 id = FCurCat;
    Ask(QStringLiteral("Delete ") + lbCat->item(tab)->text() + QStringLiteral("?"), [this, id] {
        Store::Categories::DeleteWithStations(*Db(), id);
        const int at = lbCat->RowOfId(id);
        if (at >= 0) {
            const QSignalBlocker block(lbCat);
            delete lbCat->takeItem(at);
        }
        if (lbCat->count() > 0) {
            lbCat->setCurrentRow(0);
            LoadStations(TCategoryBar::TabId(lbCat->item(0)));
        } else if (FCurCat == id) {
            FModel->Clear();
            HideStationButtons();
        }
    });
}

void TRadioLibrary::BtnAddClick() {
    if (!Db())
        return;
    AskText(QStringLiteral("URL"), [this](const QString& typed) {
        QString url = typed.trimmed();
        if (url.isEmpty())
            return;
        if (!url.startsWith(QStringLiteral("http")))
            url.prepend(QStringLiteral("https://"));
        AskText(QStringLiteral("Name"), [this, url](const QString& name) {
            if (name.isEmpty())
                return;
            const QString uuid = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
            Db()->SaveCustomStation(name, url, uuid, FCurCat);
            StationsUpdatePos();
            LoadStations(FCurCat);
        });
    });
}

void TRadioLibrary::SelectNeighbourTab(int step) {
    const int tab = lbCat->RowOfId(FCurCat);
    const int target = tab + step;
    if (tab < 0 || target < 0 || target >= lbCat->count())
        return;
    lbCat->setCurrentRow(target); // lbCatChange loads it
}
