/*
 * Counts down whole minutes: a click on the button or the label asks for a number, OnInput checks
 * it and starts FTimer, and each tick updates the texts until Expired is emitted. Whether FTimer
 * is active is the only running flag. SetBadge(false) is the single way to stop, as it halts the
 * timer and restores the button together.
 */
#include "ui/SleepTimer.h"

#include "ui/MainServices.h"

#include <QAbstractButton>
#include <QGraphicsColorizeEffect>
#include <QInputDialog>
#include <QLabel>
#include <QMouseEvent>

TSleepTimer::TSleepTimer(TControls controls, IMainConfig& cfg, QObject* parent)
    : QObject(parent), FControls(controls), FCfg(cfg), FMinutes(cfg.SleepTimer()) {
    FTimer.setObjectName(QStringLiteral("SleepTimer"));
    FTimer.setInterval(60000);
    connect(&FTimer, &QTimer::timeout, this, &TSleepTimer::SleepTimerTimer);
    connect(FControls.Button, &QAbstractButton::clicked, this, &TSleepTimer::BtnTimerClick);
    FControls.Label->installEventFilter(this);
    // The button moves with the window's size; the badge stays on it.
    FControls.Button->installEventFilter(this);
    FControls.Label->setCursor(Qt::PointingHandCursor);
    FControls.Badge->hide();
    // Read before ShowRemaining first overwrites the tip, since SetBadge puts this text back at
    // each stop.
    FIdleTip = FControls.Button->toolTip();
}

// Button moves and resizes are only observed and passed on, while a left press on the label is
// consumed.
bool TSleepTimer::eventFilter(QObject* obj, QEvent* e) {
    if (obj == FControls.Button && (e->type() == QEvent::Move || e->type() == QEvent::Resize))
        PlaceBadge();
    if (obj == FControls.Label && e->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        BtnTimerClick();
        return true;
    }
    return QObject::eventFilter(obj, e);
}

// Switching on changes only the looks; OnInput starts the timer itself. The button owns its effect
// and deletes it when another or null is set, so FFill must be cleared along with it.
void TSleepTimer::SetBadge(bool on) {
    QAbstractButton* button = FControls.Button;
    QWidget* badge = FControls.Badge;
    if (!on) {
        FTimer.stop();
        badge->hide();
        button->setGraphicsEffect(nullptr);
        FFill = nullptr;
        button->setToolTip(FIdleTip);
        button->setAccessibleDescription({});
        return;
    }
    FFill = new QGraphicsColorizeEffect(button);
    FFill->setObjectName(QStringLiteral("FillRGBSleep"));
    FFill->setColor(QColor::fromRgba(0xFFE1C619));
    button->setGraphicsEffect(FFill);
    PlaceBadge();
    badge->show();
    badge->raise();
}

void TSleepTimer::PlaceBadge() {
    const QAbstractButton* button = FControls.Button;
    QWidget* badge = FControls.Badge;
    // The button's position is relative to its parent, so the badge needs the same parent. A
    // button at (100, 10), 40 high, puts a 16 high badge at (88, 30).
    badge->move(button->x() - 12, button->y() + button->height() - badge->height() - 4);
}

// The badge counts the minutes; the button's tip and description say the same in words, for
// the listener who points at it and for a screen reader.
void TSleepTimer::ShowRemaining(int minutes) {
    const QString text = minutes == 1
                             ? tr("Sleep timer: 1 minute left, click to stop")
                             : tr("Sleep timer: %1 minutes left, click to stop").arg(minutes);
    FControls.Label->setText(QString::number(minutes));
    FControls.Label->setAccessibleName(text);
    FControls.Button->setToolTip(text);
    FControls.Button->setAccessibleDescription(text);
}

void TSleepTimer::BtnTimerClick() {
    if (FTimer.isActive()) {
        SetBadge(false);
        return;
    }
    // open() returns at once, so the box lives on the heap, deletes itself on closing and reports
    // through finished.
    auto* box = new QInputDialog(FControls.DialogParent);
    box->setObjectName(QStringLiteral("SleepInput"));
    box->setWindowTitle(tr("Sleeptimer"));
    box->setLabelText(tr("Minutes"));
    box->setInputMode(QInputDialog::TextInput);
    box->setTextValue(QString::number(FMinutes));
    box->setAttribute(Qt::WA_DeleteOnClose);
    connect(box, &QInputDialog::finished, this,
            [this, box](int result) { OnInput(result, box->textValue()); });
    box->open();
}

void TSleepTimer::OnInput(int result, const QString& text) {
    if (result != QDialog::Accepted) {
        SetBadge(false);
        return;
    }
    bool ok = false;
    // Text that is no number or overflows int counts as 0. So " 90 " gives 90, "5000" is capped at
    // 1440, and "abc", "0" and "-3" change nothing.
    int minutes = text.trimmed().toInt(&ok);
    if (!ok)
        minutes = 0;
    minutes = std::min(minutes, cMaxMinutes);
    if (minutes <= 0)
        return;
    // Reset before the first display, or the count of an earlier run would carry over into the
    // ticks.
    FElapsed = 0;
    FMinutes = minutes;
    SetBadge(true);
    ShowRemaining(minutes);
    FTimer.start();
    FCfg.SetSleepTimer(minutes);
    FCfg.SaveCfg();
}

// With FMinutes at 2, the first tick shows 1 and the second shows 0, then stops.
void TSleepTimer::SleepTimerTimer() {
    ++FElapsed;
    ShowRemaining(FMinutes - FElapsed);
    if (FElapsed < FMinutes)
        return;
    // Stopped before the signal, so directly connected receivers already see IsRunning() as false.
    SetBadge(false);
    Q_EMIT Expired();
}
