#pragma once

#include <QWidget>
#include <functional>

// Base of every screen shown in the main window's frame host. Init rebuilds the frame's
// lists before it is shown; Cancel runs the hook the main window installed.
class TFrameBase : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    std::function<void()> OnCancel;

    virtual void Init() {}
    void Cancel() {
        if (OnCancel)
            OnCancel();
    }
};
