#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <functional>

class QWidget;

enum class TFrameSlot {
    Slide,
    About,
    Alarm,
    Debug,
    Home,
    Welcome,
    Login,
    Radio,
    RadioWizard,
    Search,
    SearchResults,
    Settings,
    RadioHistory,
    RadioFavSongs,
    RadioCat,
    Hint
};

// How a frame comes and goes: the default fades, the side menu and the hints slide in from
// the right edge.
enum class TStand { Default, SlideRightLeft, HintRightLeft };

// Hosts every frame inside one parent widget: lazy creation per slot, show and hide with
// short animations, hide-after-delay-then-run, last shown, close all.
class TFrameStand : public QObject {
    Q_OBJECT
public:
    using TFactory = std::function<QWidget*(QWidget* parent)>;

    explicit TFrameStand(QWidget* host);

    void SetFactory(TFrameSlot slot, TFactory factory, TStand stand = TStand::Default);
    bool HasFactory(TFrameSlot slot) const { return FFactories.contains(slot); }
    // The frame in the slot, or nullptr; never creates.
    QWidget* Frame(TFrameSlot slot) const;
    // The frame in the slot, created hidden on first use; nullptr when no factory exists.
    QWidget* Get(TFrameSlot slot);

    void Show(QWidget* frame);
    // Without the show animation: the first screen after the start background.
    void ShowAtOnce(QWidget* frame);
    void Show(TFrameSlot slot);
    // Hides after delayMs, then runs then. A frame being hidden no longer counts as visible.
    void Hide(QWidget* frame, int delayMs = 0, std::function<void()> then = {});
    bool IsVisible(TFrameSlot slot) const;
    bool IsVisible(const QWidget* frame) const;
    QWidget* LastShown() const { return FLastShown; }
    void CloseAll();

    // Off in tests that check states synchronously; durations in ms otherwise.
    void SetAnimated(bool on) { FAnimated = on; }
    bool Animated() const { return FAnimated; }

Q_SIGNALS:
    void FrameCreated(TFrameSlot slot, QWidget* frame);
    // A frame came on top (shown, or raised while shown).
    void FrameShown(QWidget* frame);

private:
    void Show(QWidget* frame, bool animated);
    void AnimateIn(QWidget* frame, TStand stand);
    void AnimateOut(QWidget* frame, TStand stand, std::function<void()> done);
    TStand StandOf(const QWidget* frame) const;
    bool WindowOnScreen() const;

    QWidget* FHost;
    QHash<TFrameSlot, TFactory> FFactories;
    QHash<TFrameSlot, TStand> FStands;
    QHash<TFrameSlot, QPointer<QWidget>> FFrames;
    QSet<const QWidget*> FHiding;
    QPointer<QWidget> FLastShown;
    bool FAnimated = true;
};

inline size_t qHash(TFrameSlot s, size_t seed = 0) {
    return ::qHash(static_cast<int>(s), seed);
}
