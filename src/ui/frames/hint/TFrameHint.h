#pragma once

#include "ui/FrameBase.h"
#include "ui/frames/hint/HintAnimation.h"

#include <QColor>
#include <QString>

class IDesktop;
class QLabel;
class QPushButton;

// The speech bubble of a hint. Its look and its words are fields filled before SetHint.
struct THintDefinition {
    int ID = 0;
    QString Info; // "XMAS" for the Christmas offer
    QString Type; // "Stationlist" when the hint brings a station list
    QString Title;
    QString Text;
    int Angle = 0;
    bool Callout = false;
    int Height = 200;
    int Width = 260;
    QString BtnText[3];
    QString BtnLink[3];
    QString ImgURL;
    QString DownloadURL;
    QColor GradientTop = QColor::fromRgba(0xFFCA8E7B);
    QColor GradientBottom = QColor::fromRgba(0xFF692B1B);
    QColor TitleGlow = Qt::white;
    QColor BtnColor[3] = {Qt::white, Qt::white, Qt::white};
    int TitleTopMargin = 15;
};

// The bubble under the animation: a rounded rectangle with a two-colour gradient, turned by a
// few degrees, with a pointer up to the animation.
class THintBubble : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    void SetLook(const QColor& top, const QColor& bottom, int angle, bool callout);
    static constexpr int cCalloutLength = 20;
    static constexpr int cCalloutWidth = 60;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor FTop, FBottom;
    int FAngle = 0;
    bool FCallout = false;
};

// A small frame that slides in at the right edge: an animation on top, a speech bubble with a
// title, a text and up to three buttons (an empty caption hides its button). The Christmas
// offer brings a station list that was imported while it was prepared; "No, thanks!" takes it
// back.
class TFrameHint : public TFrameBase {
    Q_OBJECT
public:
    static constexpr int cXmasID = 2;

    // A button's link opens on the desktop.
    explicit TFrameHint(IDesktop& desktop, QWidget* parent = nullptr);

    // The default look, no buttons, no animation.
    void Init() override;
    // The Christmas offer; its files lie under homepage.
    void PrepareXMAS(const QString& homepage);
    void SetAnimation(const TLottieLoad& load) { Img->SetAnimation(load); }
    // Applies the definition to the controls; lastCat is the library's category at this
    // moment, to return to when the offer is declined.
    void SetHint(int id, qint64 lastCat);
    void SetCreatedCat(qint64 id) { FCreatedCat = id; }

    // Going home past an offer declines it: the imported category does not stay behind an
    // answer never given.
    void Dismiss() override { Btn1Click(); }

    void Btn1Click();
    void Btn2Click();
    void Btn3Click();

    const THintDefinition& Definition() const { return FDef; }
    qint64 CreatedCat() const { return FCreatedCat; }
    qint64 LastCat() const { return FLastCat; }

Q_SIGNALS:
    // The offer was declined: the category it imported (createdCat) is to go again and the
    // library is to show lastCat (0: the first).
    void OfferDeclined(qint64 createdCat, qint64 lastCat);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Controls, named as their objectName; tests find them by that name.
    THintAnimation* Img;
    QWidget* LayoutHint;
    THintBubble* CalloutRect;
    QLabel* LabelTitle;
    QLabel* LabelText;
    QPushButton* Btn1;
    QPushButton* Btn2;
    QPushButton* Btn3;

    QPushButton* Button(int i) const;
    void ApplyLook();
    void PlaceInParent();
    void OpenLink(int i);

    IDesktop& FDesktop;
    THintDefinition FDef;
    qint64 FLastCat = 0;
    qint64 FCreatedCat = 0;
};
