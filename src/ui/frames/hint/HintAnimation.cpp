/*
 * Turns Lottie JSON into a renderer handle and plays it in a small widget. LoadLottie runs its
 * cheap checks first and returns either a shared animation or the reason for refusing it.
 * SetAnimation takes that result and draws frame 0; from then on the timer advances FFrame and
 * RenderFrame rasterises it into FImage. paintEvent only copies FImage, so repaints never call the
 * renderer.
 */
#include "ui/frames/hint/HintAnimation.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QTimer>
#include <rlottie_capi.h>

namespace {

constexpr double kMaxSide = 4096;
constexpr double kMaxFrameRate = 120;
// At the highest accepted rate of 120 frames a second, 36000 frames last 300 seconds.
constexpr double kMaxFrames = 36000;

TLottieLoad Refused(const QString& why) {
    TLottieLoad load;
    load.Error = why;
    return load;
}

// The members every animation needs, in ranges a hint can draw.
QString FrameProblem(const QJsonObject& doc) {
    // A missing or non-numeric member reads as 0 and so fails the same range check as a bad size.
    const double w = doc.value(QStringLiteral("w")).toDouble(0);
    const double h = doc.value(QStringLiteral("h")).toDouble(0);
    if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide)
        return QStringLiteral("no usable size");
    const double fr = doc.value(QStringLiteral("fr")).toDouble(0);
    if (fr <= 0 || fr > kMaxFrameRate)
        return QStringLiteral("no usable frame rate");
    // Here the default is -1, because 0 is a valid first frame and a missing "ip" must not pass
    // for it. A range of 0 to 90 is accepted, 90 to 90 is refused as empty.
    const double ip = doc.value(QStringLiteral("ip")).toDouble(-1);
    const double op = doc.value(QStringLiteral("op")).toDouble(-1);
    if (ip < 0 || op <= ip || op - ip > kMaxFrames)
        return QStringLiteral("no usable frame range");
    const QJsonValue layers = doc.value(QStringLiteral("layers"));
    if (!layers.isArray() || layers.toArray().isEmpty())
        return QStringLiteral("no layers");
    // An empty string means that no problem was found.
    return {};
}

} // namespace

TLottieLoad LoadLottie(const QByteArray& json) {
    if (json.isEmpty())
        return Refused(QStringLiteral("empty"));
    if (json.size() > kMaxLottieBytes)
        return Refused(QStringLiteral("larger than %1 bytes").arg(kMaxLottieBytes));
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return Refused(QStringLiteral("not a JSON object"));
    const QString problem = FrameProblem(doc.object());
    if (!problem.isEmpty())
        return Refused(problem);
    // The renderer is opened at its first document (src/ondemand). Without a key it keeps no
    // cache: a document is drawn once per showing, and a refused one must not linger.
    Lottie_Animation* parsed = lottie_animation_from_data(json.constData(), "", "");
    if (!parsed)
        return Refused(QStringLiteral("not an animation the renderer can draw"));
    // From here on the handle is freed by its deleter, on the refusals below as well as when the
    // last copy of the load or the widget lets go of it.
    const std::shared_ptr<Lottie_Animation> anim(parsed, lottie_animation_destroy);
    if (lottie_animation_get_totalframe(anim.get()) == 0)
        return Refused(QStringLiteral("not an animation the renderer can draw"));
    size_t w = 0;
    size_t h = 0;
    lottie_animation_get_size(anim.get(), &w, &h);
    if (w == 0 || h == 0)
        return Refused(QStringLiteral("not an animation the renderer can draw"));
    TLottieLoad load;
    load.Animation = anim;
    load.Name = doc.object().value(QStringLiteral("nm")).toString().left(64);
    return load;
}

THintAnimation::THintAnimation(QWidget* parent) : QWidget(parent), FTimer(new QTimer(this)) {
    setObjectName(QStringLiteral("Img"));
    setFixedHeight(cHeight);
    setAttribute(Qt::WA_TranslucentBackground);
    connect(FTimer, &QTimer::timeout, this, &THintAnimation::NextFrame);
}

THintAnimation::~THintAnimation() = default;

// Replaces whatever was playing and rewinds to frame 0. A load without an animation stops the
// timer and blanks the widget, which is how Clear works.
void THintAnimation::SetAnimation(const TLottieLoad& load) {
    FAnimation = load.Animation;
    FName = load.Name;
    FFrame = 0;
    FTotal = FAnimation ? static_cast<int>(lottie_animation_get_totalframe(FAnimation.get())) : 0;
    FImage = QImage();
    if (!FAnimation) {
        FTimer->stop();
        update();
        return;
    }
    const double rate = lottie_animation_get_framerate(FAnimation.get());
    // Whole milliseconds per frame, at least 10: a rate of 30 gives 33 ms, while 120 would give 8
    // and is raised to 10. Without a usable rate a frame lasts 40 ms.
    FTimer->setInterval(rate > 0 ? qMax(10, static_cast<int>(1000.0 / rate)) : 40);
    // Draws the first frame at once instead of leaving the widget blank until the first tick. If
    // the widget is still hidden, showEvent starts the timer later.
    RenderFrame();
    if (isVisible())
        FTimer->start();
}

void THintAnimation::Clear() {
    SetAnimation(TLottieLoad());
}

bool THintAnimation::Running() const {
    return FTimer->isActive();
}

void THintAnimation::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (FAnimation)
        FTimer->start();
}

void THintAnimation::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    FTimer->stop(); // nothing is drawn for a hidden hint
}

void THintAnimation::NextFrame() {
    if (!FAnimation || FTotal <= 0)
        return;
    // Wraps around to loop: with 90 frames, 89 is followed by 0.
    FFrame = (FFrame + 1) % FTotal;
    RenderFrame();
}

void THintAnimation::RenderFrame() {
    if (!FAnimation || width() <= 0 || height() <= 0)
        return;
    // The buffer is reused from frame to frame and replaced only after the widget changed its
    // size.
    if (FImage.size() != size()) {
        // rlottie writes premultiplied 32-bit ARGB, so the image has to use the same format for
        // colours and transparency to come out right.
        FImage = QImage(size(), QImage::Format_ARGB32_Premultiplied);
    }
    // A new QImage holds uninitialised pixels and a reused one the previous frame.
    FImage.fill(Qt::transparent);
    lottie_animation_render(
        FAnimation.get(), static_cast<size_t>(FFrame), reinterpret_cast<uint32_t*>(FImage.bits()),
        static_cast<size_t>(FImage.width()), static_cast<size_t>(FImage.height()),
        static_cast<size_t>(FImage.bytesPerLine()));
    update();
}

void THintAnimation::paintEvent(QPaintEvent*) {
    // There is no image before the first render or after Clear.
    if (FImage.isNull())
        return;
    QPainter p(this);
    p.drawImage(0, 0, FImage);
}
