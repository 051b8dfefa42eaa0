#pragma once

#include <QString>
#include <QTimeEdit>
#include <optional>

// A 24-hour "HH:mm" field that takes a time typed in one go, as people write it: "0745", "745",
// "7:45" or "7.45" all give 07:45. Each digit shows at once; arrows, the mouse and the spin
// buttons work as in any time field.
class TTimeField : public QTimeEdit {
    Q_OBJECT
public:
    explicit TTimeField(QWidget* parent = nullptr);

    // The time that `typed` stands for; none while it is not (yet) a time of day.
    static std::optional<QTime> ParseTyped(const QString& typed);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    QString FTyped; // what was typed since the field took the focus or another key was used
};
