/*
 * Keeps one widget per slot, makes it on first use and moves it on and off the screen. Get runs
 * the slot's factory when the slot holds no living frame and announces the new one; Show raises a
 * frame and Hide takes it away, with an animation when there is something to see. FHiding links
 * the two: Hide enters the frame at once, the end of the hide takes the widget away if the entry
 * is still there, and Show removes the entry, so a later Show withdraws a pending Hide.
 */
#include "ui/FrameStand.h"

#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {
constexpr int kFadeMs = 180;
constexpr int kSlideMs = 220;
} // namespace

TFrameStand::TFrameStand(QWidget* host) : QObject(host), FHost(host) {}

void TFrameStand::SetFactory(TFrameSlot slot, TFactory factory, TStand stand) {
    FFactories.insert(slot, std::move(factory));
    FStands.insert(slot, stand);
}

QWidget* TFrameStand::Frame(TFrameSlot slot) const {
    return FFrames.value(slot).data();
}

QWidget* TFrameStand::Get(TFrameSlot slot) {
    if (QWidget* f = Frame(slot))
        return f;
    auto it = FFactories.constFind(slot);
    if (it == FFactories.constEnd())
        return nullptr;
    QWidget* f = (*it)(FHost);
    if (!f)
        return nullptr;
    f->setParent(FHost);
    // Without an explicit hide Qt would bring the new child up together with its parent the next
    // time the parent is shown.
    f->hide();
    // Stored before the signal, so a handler that asks for this slot gets this frame instead of
    // making a second one.
    FFrames.insert(slot, f);
    Q_EMIT FrameCreated(slot, f);
    return f;
}

TStand TFrameStand::StandOf(const QWidget* frame) const {
    for (auto it = FFrames.constBegin(); it != FFrames.constEnd(); ++it)
        if (it.value() == frame)
            return FStands.value(it.key(), TStand::Default);
    return TStand::Default;
}

void TFrameStand::Show(TFrameSlot slot) {
    if (QWidget* f = Get(slot))
        Show(f);
}

void TFrameStand::Show(QWidget* frame) {
    Show(frame, FAnimated);
}

void TFrameStand::ShowAtOnce(QWidget* frame) {
    Show(frame, false);
}

void TFrameStand::Show(QWidget* frame, bool animated) {
    if (!frame)
        return;
    // A hide still waiting or running now ends without hiding the frame; its follow-up runs all
    // the same.
    FHiding.remove(frame);
    FLastShown = frame;
    frame->raise();
    const bool wasVisible = frame->isVisible();
    frame->show();
    if (animated && !wasVisible && WindowOnScreen())
        AnimateIn(frame, StandOf(frame));
    Q_EMIT FrameShown(frame);
}

// A frame that comes up with the window has nothing to fade in over: the window's first frame
// is drawn at once instead of through an effect's offscreen picture.
bool TFrameStand::WindowOnScreen() const {
    const QWindow* handle = FHost->window()->windowHandle();
    return handle && handle->isExposed();
}

void TFrameStand::Hide(QWidget* frame, int delayMs, std::function<void()> then) {
    if (!frame)
        return;
    // IsVisible turns false here, well before the widget goes: with a delay of 500 and a fade the
    // frame is hidden after about 500 + 180 = 680 ms. Without delay and animation, the follow-up
    // runs before Hide returns.
    FHiding.insert(frame);
    QPointer<QWidget> guard(frame);
    auto finish = [this, guard, then = std::move(then)] {
        if (guard && FHiding.contains(guard.data())) {
            guard->hide();
            FHiding.remove(guard.data());
        }
        if (then)
            then();
    };
    auto start = [this, guard, finish] {
        // Deleted during the delay: nothing is left to animate, but the follow-up still has to
        // run.
        if (!guard) {
            finish();
            return;
        }
        if (FAnimated && guard->isVisible())
            AnimateOut(guard, StandOf(guard), finish);
        else
            finish();
    };
    if (delayMs > 0)
        QTimer::singleShot(delayMs, this, start);
    else
        start();
}

bool TFrameStand::IsVisible(const QWidget* frame) const {
    return frame && frame->isVisible() && !FHiding.contains(frame);
}

bool TFrameStand::IsVisible(TFrameSlot slot) const {
    return IsVisible(Frame(slot));
}

void TFrameStand::CloseAll() {
    for (auto& f : FFrames)
        if (f)
            f->hide();
    // Pending hides find no entry any more and leave the widgets alone; the frames stay in their
    // slots for reuse.
    FHiding.clear();
    FLastShown = nullptr;
}

void TFrameStand::AnimateIn(QWidget* frame, TStand stand) {
    if (stand == TStand::Default) {
        auto* fx = new QGraphicsOpacityEffect(frame);
        fx->setOpacity(0.0);
        frame->setGraphicsEffect(fx);
        auto* anim = new QPropertyAnimation(fx, "opacity", frame);
        anim->setDuration(kFadeMs);
        anim->setStartValue(0.0);
        anim->setEndValue(1.0);
        anim->setEasingCurve(QEasingCurve::OutCubic);
        QPointer<QWidget> guard(frame);
        connect(anim, &QPropertyAnimation::finished, frame, [guard] {
            if (guard)
                guard->setGraphicsEffect(nullptr); // full-speed painting once shown
        });
        anim->start(QAbstractAnimation::DeleteWhenStopped);
        return;
    }
    // The frame's present place is the end of the slide, so it must be positioned before Show.
    const QPoint target = frame->pos();
    auto* anim = new QPropertyAnimation(frame, "pos", frame);
    anim->setDuration(kSlideMs);
    anim->setStartValue(QPoint(FHost->width(), target.y()));
    anim->setEndValue(target);
    anim->setEasingCurve(QEasingCurve::OutCubic);
    anim->start(QAbstractAnimation::DeleteWhenStopped);
}

void TFrameStand::AnimateOut(QWidget* frame, TStand stand, std::function<void()> done) {
    QPropertyAnimation* anim;
    if (stand == TStand::Default) {
        auto* fx = new QGraphicsOpacityEffect(frame);
        frame->setGraphicsEffect(fx);
        anim = new QPropertyAnimation(fx, "opacity", frame);
        anim->setDuration(kFadeMs);
        anim->setStartValue(1.0);
        anim->setEndValue(0.0);
    } else {
        // In a host 800 wide a frame at x 500 slides to 800 and is then put back at 500. Left at
        // 800, the next AnimateIn would take 800 as its target and the frame would stay outside.
        const QPoint from = frame->pos();
        anim = new QPropertyAnimation(frame, "pos", frame);
        anim->setDuration(kSlideMs);
        anim->setStartValue(from);
        anim->setEndValue(QPoint(FHost->width(), from.y()));
        connect(anim, &QPropertyAnimation::finished, frame, [frame, from] { frame->move(from); });
    }
    anim->setEasingCurve(QEasingCurve::InCubic);
    QPointer<QWidget> guard(frame);
    connect(anim, &QPropertyAnimation::finished, this, [guard, done] {
        if (guard)
            guard->setGraphicsEffect(nullptr);
        done();
    });
    anim->start(QAbstractAnimation::DeleteWhenStopped);
}
