#pragma once

#include <QToolButton>

// A tool button with a small counter badge in its top right corner. The badge's text and
// visibility are the properties "BadgeText" and "BadgeVisible", so callers can set them the
// same way for every badge of the skin.
class TBadgeButton : public QToolButton {
    Q_OBJECT
    Q_PROPERTY(QString BadgeText READ BadgeText WRITE SetBadgeText)
    Q_PROPERTY(bool BadgeVisible READ BadgeVisible WRITE SetBadgeVisible)
public:
    explicit TBadgeButton(QWidget* parent = nullptr);

    QString BadgeText() const { return FBadgeText; }
    void SetBadgeText(const QString& text);
    bool BadgeVisible() const { return FBadgeVisible; }
    void SetBadgeVisible(bool visible);
    // The badge as a number; a badge that is not a number counts as 0.
    int BadgeNumber() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString FBadgeText;
    bool FBadgeVisible = false;
};
