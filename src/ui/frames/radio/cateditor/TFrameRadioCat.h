#pragma once

#include "core/util/VyrText.h"
#include "ui/FrameContracts.h"

#include <functional>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;
class QWidget;
class TCatEditList;
class TDMUser;

// The category editor ("Categories") laid over the radio screen's library: add, rename,
// delete (with the category's stations, in one transaction, after a confirmation) and reorder
// by dragging, by the up and down buttons and by Ctrl+Up and Ctrl+Down. Names and deletions are
// stored at once; the order when a drag ends and when the editor closes (CatUpdatePos, called
// by the window's closing hook, which then reloads the radio screen's category bar).
class TFrameRadioCat : public TCatEditorFrame {
    Q_OBJECT
public:
    // The user database, or nullptr while the start sequence has not opened it.
    using TUserDb = std::function<TDMUser*()>;
    static constexpr int cNameWidth = 20; // CATNAME

    explicit TFrameRadioCat(TUserDb userDb, QWidget* parent = nullptr);

    void Init() override;
    bool FrameKeyDown(int qtKey, Qt::KeyboardModifiers modifiers) override;
    bool TakesKeys() const override;
    bool CloseInnerPanel() override;
    void CatUpdatePos() override;
    QString SelectedCategory() const override;

    void LoadCats();
    void MoveCat(VyrUtil::TMoveAction Action);
    void AddClick();
    void RenameClick();
    void BtnOKClick();
    void DelClick();

    // Controls, named as their objectName.

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Controls, named as their objectName; tests find them by that name.
    QLabel* CatLabel = nullptr;
    TCatEditList* lbcatedit = nullptr;
    QToolButton* BtnAdd = nullptr;
    QToolButton* BtnEdit = nullptr;
    QToolButton* BtnDel = nullptr;
    QToolButton* BtnUp = nullptr;
    QToolButton* BtnDown = nullptr;
    QWidget* PanelAdd = nullptr;
    QLabel* LabelEdit = nullptr;
    QLineEdit* EditCat = nullptr;
    QPushButton* BtnOK = nullptr;
    QMenu* PopupMenuCat = nullptr;

    void BuildControls();
    void BuildPanel();
    void BuildMenu();
    void ConnectControls();
    void OrderTabStops();
    void PlaceButtons();
    void ShowPanel(const QString& caption, const QString& text, const QString& okText);
    void HidePanel();
    void ShowItemButtons(bool on);
    void SelectRow(int row);
    bool lbcateditKeyDown(int key, Qt::KeyboardModifiers modifiers);
    bool EditCatKeyDown(int key);
    void StoreRename(qint64 id, const QString& name);
    void StoreNew(const QString& name);
    void Ask(const QString& question, std::function<void()> onYes);
    void Tell(const QString& text);

    TUserDb FUserDb;
    qint64 FRenameId = 0; // the category being renamed; the panel adds when it is 0
};
