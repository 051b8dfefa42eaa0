// The category panel of the result list: a found station joins an existing or a new category.
#include "core/directory/DirStation.h"
#include "core/log/VyrDebug.h"
#include "core/store/UserLibrary.h"
#include "ui/Desktop.h"
#include "ui/frames/search/TFrameSearchResults.h"
#include "ui/frames/search/TSearchResultsModel.h"

#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Escape in the category list closes the panel, not the screen.
class TEscapeFilter : public QObject {
public:
    // The callback is stored with the filter, and the filter is owned by parent: whatever the
    // callback captures has to live at least as long as parent.
    TEscapeFilter(QObject* parent, std::function<void()> onEscape)
        : QObject(parent), FOnEscape(std::move(onEscape)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            FOnEscape();
            // True ends the key press here; passed on, it could travel up from the list and close
            // the screen too.
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> FOnEscape;
};

} // namespace

void TFrameSearchResults::BuildCategoryPanel() {
    PanelCat = new QFrame(this);
    PanelCat->setObjectName(QStringLiteral("PanelCat"));
    PanelCat->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(PanelCat);
    auto* head = new QHBoxLayout;
    head->addWidget(new QLabel(tr("Select category"), PanelCat), 1);
    BtnClose = new QToolButton(PanelCat);
    BtnClose->setObjectName(QStringLiteral("BtnClose"));
    BtnClose->setText(tr("Close"));
    head->addWidget(BtnClose);
    layout->addLayout(head);
    lbCat = new QListWidget(PanelCat);
    lbCat->setObjectName(QStringLiteral("lbCatResults"));
    layout->addWidget(lbCat, 1);
    auto* add = new QHBoxLayout;
    NewCatEdit = new QLineEdit(PanelCat);
    NewCatEdit->setObjectName(QStringLiteral("NewCatEdit"));
    NewCatEdit->setPlaceholderText(tr("new category"));
    BtnAddToNewCat = new QPushButton(tr("Add"), PanelCat);
    BtnAddToNewCat->setObjectName(QStringLiteral("BtnAddToNewCat"));
    add->addWidget(NewCatEdit, 1);
    add->addWidget(BtnAddToNewCat);
    layout->addLayout(add);
    PanelCat->hide();
    // The filter watches the list alone, so Escape pressed in NewCatEdit does not pass through it.
    lbCat->installEventFilter(new TEscapeFilter(lbCat, [this] { PanelCat->hide(); }));
    connect(BtnClose, &QToolButton::clicked, PanelCat, &QWidget::hide);
    connect(BtnAddToNewCat, &QPushButton::clicked, this, &TFrameSearchResults::BtnAddToCatClick);
    connect(lbCat, &QListWidget::itemDoubleClicked, this, [this] { lbCatDblClick(); });
    // textEdited reports the listener's typing but not setText, so NewCatEditEdited can rewrite
    // the field without calling itself again.
    connect(NewCatEdit, &QLineEdit::textEdited, this, &TFrameSearchResults::NewCatEditEdited);
    // Enter in an empty field does nothing, while the Add button with an empty field takes the
    // marked category.
    connect(NewCatEdit, &QLineEdit::returnPressed, this, [this] {
        if (!NewCatEdit->text().trimmed().isEmpty())
            BtnAddToCatClick();
    });
}

bool TFrameSearchResults::TakesKeys() const {
    // isVisible is also false while the whole frame is hidden, so a panel left open on a hidden
    // screen claims no keys.
    return PanelCat->isVisible();
}

// The result tells the caller whether a panel was there to close. The focus goes back to the
// station list, as the hidden panel can no longer hold it.
bool TFrameSearchResults::CloseInnerPanel() {
    if (!PanelCat->isVisible())
        return false;
    PanelCat->hide();
    lbs->setFocus();
    return true;
}

QString TFrameSearchResults::AddedToCategoryText(const QString& categoryName) {
    return tr("Added to \u201C%1\u201D").arg(categoryName);
}

void TFrameSearchResults::ShowCategoryPanel() {
    TDMUser* db = FUserDb.Get().get();
    // Without an open user database or a selected station there is nothing to add to or to add,
    // and the panel stays closed.
    if (!db || SelectedRow() < 0)
        return;
    NewCatEdit->clear();
    lbCat->clear();
    for (const TUserLibrary::Category& cat : TUserLibrary(*db).Categories()) {
        auto* item = new QListWidgetItem(cat.name, lbCat);
        item->setData(Qt::UserRole, cat.id);
        // The category used last is marked again, so that the next station can join it with the
        // Add button and no typed name.
        if (cat.id == FLastCatID)
            lbCat->setCurrentItem(item);
    }
    // The panel is fitted to the frame at each opening: a frame of 400 by 600 gives a panel of 380
    // by 580 at (10, 10).
    PanelCat->setGeometry(rect().adjusted(10, 10, -10, -10));
    PanelCat->show();
    PanelCat->raise();
    lbCat->setFocus();
    if (lbCat->currentItem())
        lbCat->scrollToItem(lbCat->currentItem());
}

// Only the first letter of a new name is made upper case, as the listener starts to type.
void TFrameSearchResults::NewCatEditEdited(const QString& text) {
    // The length test limits this to the first character: a typed "jazz" becomes "Jazz", while a
    // pasted "jazz" stays as it is.
    if (text.size() == 1 && text.at(0) >= QLatin1Char('a') && text.at(0) <= QLatin1Char('z'))
        NewCatEdit->setText(text.toUpper());
}

// Also called by BtnAddToCatClick, hence the current item rather than a clicked one handed in.
// ShowCategoryPanel put the category's id under UserRole.
void TFrameSearchResults::lbCatDblClick() {
    QListWidgetItem* item = lbCat->currentItem();
    if (!item)
        return;
    LogPair(this, QStringLiteral("lbCatDblClick"), QStringLiteral("Sender = QListWidget"));
    AddToCategory(item->data(Qt::UserRole).toLongLong(), item->text());
}

// A typed name goes before the marked category. With an empty name the marked category is used,
// and with none marked the panel just closes.
void TFrameSearchResults::BtnAddToCatClick() {
    const QString name = NewCatEdit->text().trimmed();
    if (name.isEmpty()) {
        if (lbCat->currentItem())
            lbCatDblClick();
        else
            PanelCat->hide();
        return;
    }
    TDMUser* db = FUserDb.Get().get();
    // A closed database and a failed insert both end as an empty id: one message covers them, and
    // the panel stays open with the typed name.
    const auto id = db ? TUserLibrary(*db).AddCategory(name, 1, false) : std::nullopt;
    if (!id) {
        FDesktop.ShowMessage(tr("The category could not be created."));
        return;
    }
    // The new category was stored with 1: renumbering the listed ones puts it first.
    Q_EMIT CategoryCreatedFirst();
    // Follows the renumbering because it ends in CategoryChosen, on which the radio screen lists
    // its categories again.
    AddToCategory(*id, name);
}

void TFrameSearchResults::AddToCategory(qint64 categoryId, const QString& categoryName) {
    TDMUser* db = FUserDb.Get().get();
    const int row = SelectedRow();
    if (!db || row < 0)
        return;
    const TResultRow& item = FModel->Item(row);
    // item refers into the model's rows and may dangle once a page is appended or a search starts;
    // uuid is a copy, and after the first message only the copy is used.
    const QString uuid = item.UUID();
    auto message = [this](const QString& text) { FDesktop.ShowMessage(text); };
    // Stations are told apart by UUID: one without a UUID cannot be looked up and is added without
    // this check.
    if (!uuid.isEmpty() && TUserLibrary(*db).CategoryHolds(categoryId, uuid)) {
        LogValue(this, QStringLiteral("Station already in list UUID = "), uuid);
        message(tr("This station is already in your list!"));
    } else {
        LogValue(this, QStringLiteral("Adding Station "), item.Title);
        // The listener is told where the station went: the panel closes and the search stays.
        if (TUserLibrary(*db).AddStation(StationFromDirRow(item.Station, categoryId)))
            message(AddedToCategoryText(categoryName));
        else
            message(tr("The station could not be added."));
        // The picture already downloaded for the result list is copied to the library's cache,
        // where a picture of the same name is kept as it is.
        const QString file = uuid + QStringLiteral(".jpg");
        const QString from = QDir(FSettings.ImgSearchCachePath).filePath(file);
        const QString to = QDir(FSettings.ImgCachePath).filePath(file);
        // Unset folders are ruled out first: QDir with an empty path means the working directory,
        // and the files would be looked for there.
        if (!FSettings.ImgSearchCachePath.isEmpty() && !FSettings.ImgCachePath.isEmpty() &&
            QFile::exists(from) && !QFile::exists(to))
            QFile::copy(from, to);
        FLastCatID = categoryId;
    }
    PanelCat->hide();
    Q_EMIT CategoryChosen(categoryId);
}
