#pragma once

#include <QPushButton>

// A push button whose text wraps at word boundaries inside its room (a word wider than the
// button breaks where it must) and is elided on the last line that fits. When the text does
// not show whole, the tool tip holds it, before the button's own hint.
class TWrapButton : public QPushButton {
    Q_OBJECT
public:
    explicit TWrapButton(const QString& text, QWidget* parent = nullptr);

    // The hint shown in the tool tip after the text, whether the text is cut or not.
    void SetHint(const QString& hint);
    // The whole text shows at the button's present size.
    bool TextFits() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QRect TextRoom() const;
    void UpdateToolTip();
    QString FHint;
};
