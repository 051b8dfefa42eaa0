/*
 * Shows an offer as an animation above a speech bubble, placed near the right edge of its parent.
 * FDef holds the look and the words: Init resets it, PrepareXMAS fills it, and SetHint copies it
 * to the controls, so changes to the definition show only after SetHint. THintBubble paints the
 * background on which the labels and buttons lie. The buttons open their link, if there is one,
 * and close the frame; the first also declines an imported station list through OfferDeclined.
 */
#include "ui/frames/hint/TFrameHint.h"

#include "core/log/VyrDebug.h"
#include "ui/Desktop.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int kTopMargin = 35; // below the window's top bar
constexpr int kRightMargin = 30;
constexpr int kGap = 20;

// QColor::name() gives "#rrggbb", for example "#f5deb3", which the style sheet accepts; an alpha
// value is dropped.
QString StyleOf(const QColor& caption) {
    return QStringLiteral("QPushButton { color: %1; background: rgba(0,0,0,60); border: 1px solid "
                          "rgba(255,255,255,90); border-radius: 6px; padding: 6px 14px; "
                          "font-weight: bold; }"
                          "QPushButton:hover { background: rgba(0,0,0,110); }")
        .arg(caption.name());
}
} // namespace

// Stores the look and repaints. Room for the pointer in the layout is not made here but by
// ApplyLook, from the same callout flag.
void THintBubble::SetLook(const QColor& top, const QColor& bottom, int angle, bool callout) {
    FTop = top;
    FBottom = bottom;
    FAngle = angle;
    FCallout = callout;
    update();
}

void THintBubble::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int pointer = FCallout ? cCalloutLength : 0;
    // Leaves 4 pixels free on each side and the pointer's length on top. A bubble of 260 by 240
    // with a callout gets a body at (4, 24) of 252 by 212.
    const QRectF body(4, pointer + 4, width() - 8, height() - pointer - 8);
    QPainterPath path;
    path.addRoundedRect(body, 10, 10);
    if (FCallout) {
        const qreal mid = body.center().x();
        QPainterPath tip;
        // The base lies 1 pixel inside the body so that the two shapes overlap and unite into one
        // outline without a seam. With the body above, the base runs from x 100 to 160 and the tip
        // ends at y 4.
        tip.moveTo(mid - cCalloutWidth / 2.0, body.top() + 1);
        tip.lineTo(mid, body.top() - pointer);
        tip.lineTo(mid + cCalloutWidth / 2.0, body.top() + 1);
        tip.closeSubpath();
        path = path.united(tip);
    }
    // The bubble leans a little, as if spoken by the figure above it.
    p.translate(body.center());
    // The translations before and after make the shape turn about the body's centre; without them
    // it would swing around the widget's top left corner. Only the painted shape turns, the labels
    // and buttons stay level.
    p.rotate(FAngle);
    p.translate(-body.center());
    QLinearGradient gradient(body.topLeft(), body.bottomLeft());
    gradient.setColorAt(0, FTop);
    gradient.setColorAt(1, FBottom);
    p.setPen(Qt::NoPen);
    p.setBrush(gradient);
    p.drawPath(path);
}

TFrameHint::TFrameHint(IDesktop& desktop, QWidget* parent) : TFrameBase(parent), FDesktop(desktop) {
    setObjectName(QStringLiteral("FrameHint"));
    setAttribute(Qt::WA_TranslucentBackground);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kGap);
    Img = new THintAnimation(this);
    LayoutHint = new QWidget(this);
    LayoutHint->setObjectName(QStringLiteral("LayoutHint"));
    layout->addWidget(Img);
    layout->addWidget(LayoutHint);
    auto* stack = new QVBoxLayout(LayoutHint);
    stack->setContentsMargins(0, 0, 0, 0);
    CalloutRect = new THintBubble(LayoutHint);
    CalloutRect->setObjectName(QStringLiteral("CalloutRect"));
    stack->addWidget(CalloutRect);
    // The layout belongs to the bubble itself, so the texts and buttons lie on top of the painted
    // shape.
    auto* inner = new QVBoxLayout(CalloutRect);
    inner->setContentsMargins(18, 15, 18, 20);
    LabelTitle = new QLabel(CalloutRect);
    LabelTitle->setObjectName(QStringLiteral("LabelTitle"));
    LabelTitle->setAlignment(Qt::AlignHCenter);
    LabelTitle->setStyleSheet(QStringLiteral(
        "color: white; background: transparent; font-size: 20px; font-weight: bold;"));
    // A shadow without offset spreads evenly and reads as a glow. ApplyLook gives it its colour
    // and finds it again through the label.
    auto* glow = new QGraphicsDropShadowEffect(LabelTitle);
    glow->setOffset(0, 0);
    glow->setBlurRadius(14);
    LabelTitle->setGraphicsEffect(glow);
    LabelText = new QLabel(CalloutRect);
    LabelText->setObjectName(QStringLiteral("LabelText"));
    LabelText->setWordWrap(true);
    LabelText->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    LabelText->setStyleSheet(
        QStringLiteral("color: white; background: transparent; font-size: 13px;"));
    inner->addWidget(LabelTitle);
    inner->addWidget(LabelText, 1);
    auto* buttons = new QHBoxLayout;
    inner->addLayout(buttons);
    for (QPushButton** b : {&Btn1, &Btn2, &Btn3}) {
        *b = new QPushButton(CalloutRect);
        (*b)->setCursor(Qt::PointingHandCursor);
        buttons->addWidget(*b);
    }
    Btn1->setObjectName(QStringLiteral("Btn1"));
    Btn2->setObjectName(QStringLiteral("Btn2"));
    Btn3->setObjectName(QStringLiteral("Btn3"));
    connect(Btn1, &QPushButton::clicked, this, &TFrameHint::Btn1Click);
    connect(Btn2, &QPushButton::clicked, this, &TFrameHint::Btn2Click);
    connect(Btn3, &QPushButton::clicked, this, &TFrameHint::Btn3Click);
    // The hint keeps to the right edge when the window changes its size.
    if (parent)
        parent->installEventFilter(this);
    // Has to come last, since Init already uses Img. Called from a constructor, it runs this
    // class's own version, not an override in a derived class.
    Init();
}

bool TFrameHint::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        PlaceInParent();
    // The event is passed on, so the parent still handles its own resize.
    return TFrameBase::eventFilter(watched, event);
}

QPushButton* TFrameHint::Button(int i) const {
    // Any index other than 0 and 1 gives Btn3; the callers here stay within 0 to 2.
    return i == 0 ? Btn1 : i == 1 ? Btn2 : Btn3;
}

// Forgets the definition and both category ids. The frame is placed again because its size comes
// from the definition.
void TFrameHint::Init() {
    FDef = THintDefinition();
    FLastCat = 0;
    FCreatedCat = 0;
    Img->Clear();
    PlaceInParent();
}

// Only fills FDef. The third caption and the links are not set here, so Init should come first to
// clear what an earlier hint left in them; the empty third caption then keeps Btn3 hidden.
void TFrameHint::PrepareXMAS(const QString& homepage) {
    QString base = homepage;
    // Trailing slashes are removed because the paths appended below begin with one.
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    FDef.ID = cXmasID;
    FDef.Info = QStringLiteral("XMAS");
    // Btn1Click compares this exact text to decide whether there is a station list to take back.
    FDef.Type = QStringLiteral("Stationlist");
    FDef.Title = tr("Ho Ho Hooo!");
    FDef.Text = tr("I have a little Christmas Gift for you. Would you like to have "
                   "my carefully compiled list of XMAS Stations?");
    FDef.Callout = true;
    FDef.Angle = 2;
    FDef.Height = 240;
    FDef.Width = 260;
    FDef.BtnText[0] = tr("No, thanks!");
    FDef.BtnText[1] = tr("Oh, yes!");
    FDef.ImgURL = base + QStringLiteral("/svc/upd/hint/xmas/santa.json");
    FDef.DownloadURL = base + QStringLiteral("/svc/upd/hint/xmas/xmas.sfm");
    FDef.GradientTop = QColor::fromRgba(0xFFDF6060);
    FDef.GradientBottom = QColor::fromRgba(0xFF500505);
    FDef.TitleGlow = QColor::fromRgba(0xFFFFD700);
    FDef.BtnColor[0] = FDef.BtnColor[1] = QColor::fromRgba(0xFFF5DEB3);
    FDef.TitleTopMargin = 25;
}

void TFrameHint::SetHint(int id, qint64 lastCat) {
    FDef.ID = id;
    FLastCat = lastCat;
    // SetCreatedCat must therefore be called after SetHint; an id set earlier is lost and the
    // offer could no longer be taken back.
    FCreatedCat = 0;
    ApplyLook();
    PlaceInParent();
    QStringList shown;
    // isVisibleTo tells whether a button would show once the frame does, whereas isVisible would
    // be false for all of them while the frame is still hidden.
    for (int i = 0; i < 3; ++i)
        shown << QStringLiteral("Btn%1 %2 \"%3\"")
                     .arg(i + 1)
                     .arg(Button(i)->isVisibleTo(this) ? QStringLiteral("visible")
                                                       : QStringLiteral("hidden"))
                     .arg(FDef.BtnText[i]);
    LogPair(this, QStringLiteral("SetHint"), shown.join(QStringLiteral(", ")));
}

void TFrameHint::ApplyLook() {
    LabelTitle->setText(FDef.Title);
    LabelText->setText(FDef.Text);
    if (auto* glow = qobject_cast<QGraphicsDropShadowEffect*>(LabelTitle->graphicsEffect()))
        glow->setColor(FDef.TitleGlow);
    // The bubble's layout already leaves 15 pixels on top, so only the rest is added here: 25
    // gives 10, the default 15 gives none.
    LabelTitle->setContentsMargins(0, FDef.TitleTopMargin - 15, 0, 0);
    CalloutRect->SetLook(FDef.GradientTop, FDef.GradientBottom, FDef.Angle, FDef.Callout);
    // With a callout the top margin grows from 15 to 35, which keeps the title below the pointer.
    CalloutRect->layout()->setContentsMargins(
        18, 15 + (FDef.Callout ? THintBubble::cCalloutLength : 0), 18, 20);
    for (int i = 0; i < 3; ++i) {
        Button(i)->setText(FDef.BtnText[i]);
        Button(i)->setStyleSheet(StyleOf(FDef.BtnColor[i]));
        Button(i)->setVisible(!FDef.BtnText[i].isEmpty());
    }
    LayoutHint->setFixedHeight(FDef.Height);
}

// The height is the bubble's plus the animation's and the gap between them: 240 + 153 + 20 = 413
// for the Christmas offer. In a parent 1000 wide, its left edge is at 1000 - 260 - 30 = 710. A
// parent that is too narrow, or none at all, gives 0.
void TFrameHint::PlaceInParent() {
    const int h = FDef.Height + THintAnimation::cHeight + kGap;
    const int w = FDef.Width;
    const int hostWidth = parentWidget() ? parentWidget()->width() : w + kRightMargin;
    setGeometry(qMax(0, hostWidth - w - kRightMargin), kTopMargin, w, h);
}

void TFrameHint::OpenLink(int i) {
    if (!FDef.BtnLink[i].isEmpty())
        FDesktop.OpenURL(FDef.BtnLink[i]);
}

// Also the way out for Dismiss. The decline is signalled before Cancel, and only for a station
// list whose category was reported through SetCreatedCat.
void TFrameHint::Btn1Click() {
    Log(this, QStringLiteral("Btn1Click"));
    if (FDef.Type == QStringLiteral("Stationlist") && FCreatedCat != 0) {
        // The id is copied and the field cleared before the signal, so a slot that leads back here
        // finds 0 and does not decline twice.
        const qint64 created = FCreatedCat;
        FCreatedCat = 0; // a second click has nothing left to take back
        Q_EMIT OfferDeclined(created, FLastCat);
    }
    OpenLink(0);
    Cancel();
}

// Emits no OfferDeclined, so the imported category stays in the library.
void TFrameHint::Btn2Click() {
    Log(this, QStringLiteral("Btn2Click"));
    OpenLink(1);
    Cancel();
}

// Like the second button, it closes the hint without declining the offer.
void TFrameHint::Btn3Click() {
    Log(this, QStringLiteral("Btn3Click"));
    OpenLink(2);
    Cancel();
}
