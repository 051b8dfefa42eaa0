#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QWidget>
#include <memory>

class QTimer;
struct Lottie_Animation_S; // rlottie's C interface (rlottie_capi.h)

// A Lottie document parsed and ready to draw, or why it was refused. Parsing is slow for large
// documents, so it happens on a worker; the widget only draws.
struct TLottieLoad {
    std::shared_ptr<Lottie_Animation_S> Animation;
    QString Name;  // the document's "nm", for the log
    QString Error; // empty when Animation is set
    bool Ok() const { return Animation != nullptr; }
};

// Larger documents are refused unread: a hint's animation is a few kilobytes.
inline constexpr qint64 kMaxLottieBytes = 2 * 1024 * 1024;

// Checks the document's frame (a JSON object with sizes, frame rate, frame range and layers)
// before the renderer sees it, then lets the renderer parse it. Safe on any thread.
TLottieLoad LoadLottie(const QByteArray& json);

// The animation on top of a hint: draws the frames of a Lottie document, driven by a timer
// that runs only while the widget is shown.
class THintAnimation : public QWidget {
    Q_OBJECT
public:
    static constexpr int cHeight = 153;

    explicit THintAnimation(QWidget* parent = nullptr);
    ~THintAnimation() override;

    void SetAnimation(const TLottieLoad& load);
    void Clear();
    bool HasAnimation() const { return FAnimation != nullptr; }
    QString AnimationName() const { return FName; }
    bool Running() const;
    int CurrentFrame() const { return FFrame; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void NextFrame();
    void RenderFrame();

    std::shared_ptr<Lottie_Animation_S> FAnimation;
    QString FName;
    QTimer* FTimer;
    QImage FImage;
    int FFrame = 0;
    int FTotal = 0;
};
