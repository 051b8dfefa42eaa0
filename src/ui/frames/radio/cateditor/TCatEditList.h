#pragma once

#include <QListWidget>
#include <functional>

// The category list of the editor (lbcatedit). Items carry ID_CAT in Qt::UserRole. The
// listener drags a category with the pointer: while the button is held, the dragged item
// changes places with the item under the pointer; when it is let go, OnDragEnd reports a
// changed order.
class TCatEditList : public QListWidget {
    Q_OBJECT
public:
    explicit TCatEditList(QWidget* parent = nullptr);

    QListWidgetItem* AddCategory(qint64 id, const QString& name);
    // A name the row elides is whole in its tool tip.
    static void SetName(QListWidgetItem* item, const QString& name);
    // Room at the edges of the list where no row lies: the editor's round buttons stand there.
    void KeepFree(const QMargins& margins) { setViewportMargins(margins); }
    static qint64 IdOf(const QListWidgetItem* item);
    int RowOfId(qint64 id) const;
    QList<qint64> IdsInOrder() const;
    // Exchanges two rows; the item of row `from` stays current.
    void Exchange(int from, int to);
    // The selected item shows the drag grip, the others none.
    void MarkSelected();

    std::function<void()> OnDragEnd;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int FDragRow = -1;
    QPoint FPressPos;
    bool FDragging = false;
    bool FMoved = false;
};
