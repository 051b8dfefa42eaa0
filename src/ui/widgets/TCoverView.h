#pragma once

#include <QImage>
#include <QWidget>

// A cover picture with rounded corners; click and double-click are reported. The release
// page address rides in the tool tip, as a hint.
class TCoverView : public QWidget {
    Q_OBJECT
public:
    explicit TCoverView(QWidget* parent = nullptr);

    void SetPicture(const QImage& picture);
    const QImage& Picture() const { return FPicture; }
    // The picture shown before a cover arrives.
    static QImage DefaultCover();

    QSize sizeHint() const override { return {88, 88}; }

Q_SIGNALS:
    void Clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QImage FPicture;
};
