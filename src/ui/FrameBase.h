#pragma once

#include <QWidget>
#include <functional>

// The contract of every screen shown in the main window's frame host. The window drives frames
// only through these calls: Init before a frame is shown, keys while it takes them, Cancel to
// leave it through the hook the window installed.
class TFrameBase : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    std::function<void()> OnCancel;

    // Rebuilds the frame's lists; called every time before the frame is shown.
    virtual void Init() {}
    // A key the window passes on (Qt key code); true when the frame used it up.
    virtual bool FrameKeyDown(int qtKey, Qt::KeyboardModifiers modifiers) {
        Q_UNUSED(qtKey);
        Q_UNUSED(modifiers);
        return false;
    }
    // True while an inner panel of the frame wants every key (an input panel over a list).
    virtual bool TakesKeys() const { return false; }
    // Escape closes an inner panel first; true when there was one to close.
    virtual bool CloseInnerPanel() { return false; }

    // The listener went home (the Home button, Escape) without answering the frame.
    virtual void Dismiss() { Cancel(); }

    void Cancel() {
        if (OnCancel)
            OnCancel();
    }
};
