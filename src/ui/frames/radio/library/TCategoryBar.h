#pragma once

#include <QListWidget>
#include <functional>

// The category bar lbCat: one tab per category, each as wide as its text (a name wider than the
// bar is elided and whole in the tab's tool tip), dragged into a new order by the listener. The
// chosen tab scrolls wholly into view. Tabs carry ID_CAT in Qt::UserRole.
class TCategoryBar : public QListWidget {
    Q_OBJECT
public:
    static constexpr int cTabExtra = 15; // tab width = text width + this
    static constexpr int cScrollStep = 120;

    explicit TCategoryBar(QWidget* parent = nullptr);

    QListWidgetItem* AddTab(qint64 id, const QString& name);
    static qint64 TabId(const QListWidgetItem* item);
    int RowOfId(qint64 id) const;
    void ScrollBy(int delta);

    // The drag events of the bar, reported to the library that owns the stored order.
    std::function<void()> OnDragEnter;
    std::function<void()> OnDragLeave;
    std::function<void(const QString& sourceClass)> OnDrop;
    std::function<void()> OnMouseUp;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void FitTab(QListWidgetItem* item) const;
};
