#pragma once

#include <QObject>
#include <QPointer>

class QFocusFrame;
class QKeyEvent;
class QWidget;

// Keyboard use of every window of the application: the control that has the keyboard focus
// carries a visible mark while the listener works with the keyboard (a mouse click takes the
// mark away again, as desktops do), Tab passes over controls a screen lies on, and Return or Enter
// presses a focused button as Space does.
class TKeyboardAccess : public QObject {
    Q_OBJECT
public:
    // Lives as long as its owner (the main window); it watches the whole application.
    explicit TKeyboardAccess(QObject* owner);
    ~TKeyboardAccess() override;

    // The control the mark surrounds; null while no mark shows.
    QWidget* MarkedWidget() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PlaceMark();
    bool PressFocusedButton(QObject* watched, const QKeyEvent& key);
    // Tab reached a control that a screen over it hides: on to the next one in that direction.
    void SkipIfCovered(QObject* watched, Qt::FocusReason reason);

    QPointer<QFocusFrame> FMark;
    bool FKeyboardMode = false;
};
