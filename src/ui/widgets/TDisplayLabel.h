#pragma once

#include <QLabel>

// A label for names and titles that come from outside. It keeps the display form (every "&"
// doubled, as stored in the history) and shows a single "&"; text is always plain (a stream
// title can never inject markup). It shows up to `MaxLines` lines (one unless set), wrapped at
// word boundaries, and elides the last with "…" when the text does not fit; the tool tip then
// holds the whole text.
class TDisplayLabel : public QLabel {
    Q_OBJECT
public:
    explicit TDisplayLabel(QWidget* parent = nullptr);

    void SetDisplayText(const QString& displayForm);
    QString DisplayText() const { return FDisplayText; }
    void SetMaxLines(int lines);
    // Part of the text is left out at the present size.
    bool IsElided() const;

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int LinesShown() const;
    QString FDisplayText;
    int FMaxLines = 1;
};
