#pragma once

#include <QLabel>

// A one-line label for names and titles that come from outside. It keeps the display form
// (every "&" doubled, as stored in the history) and shows a single "&"; text is always plain
// (a stream title can never inject markup) and elided with "…" when it does not fit.
class TDisplayLabel : public QLabel {
    Q_OBJECT
public:
    explicit TDisplayLabel(QWidget* parent = nullptr);

    void SetDisplayText(const QString& displayForm);
    QString DisplayText() const { return FDisplayText; }

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString FDisplayText;
};
