/*
 * Turns a number of minutes typed by the listener into a countdown that emits Expired at its end.
 * A click on the button or the label opens the input, or stops a countdown that is already
 * running. An accepted number resets the elapsed count, shows the badge and starts a one-minute
 * QTimer. Whether the timer runs is read from FTimer itself, so SetBadge(false) stops it together
 * with the visible signs.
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
    // A QLabel has no clicked signal, so its presses are caught in eventFilter.
    FControls.Label->installEventFilter(this);
    FControls.Label->setCursor(Qt::PointingHandCursor);
    FControls.Badge->hide();
}

bool TSleepTimer::eventFilter(QObject* obj, QEvent* e) {
    if (obj == FControls.Label && e->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        BtnTimerClick();
        return true;
    }
    return QObject::eventFilter(obj, e);
}

void TSleepTimer::SetBadge(bool on) {
    QAbstractButton* button = FControls.Button;
    QWidget* badge = FControls.Badge;
    if (!on) {
        FTimer.stop();
        badge->hide();
        // The button owns its effect and deletes it here, so FFill must not keep the old pointer.
        button->setGraphicsEffect(nullptr);
        FFill = nullptr;
        return;
    }
    FFill = new QGraphicsColorizeEffect(button);
    FFill->setObjectName(QStringLiteral("FillRGBSleep"));
    FFill->setColor(QColor::fromRgba(0xFFE1C619));
    button->setGraphicsEffect(FFill);
    badge->move(button->x() - 12, button->y() + button->height() - badge->height() - 4);
    badge->show();
    badge->raise();
}

void TSleepTimer::BtnTimerClick() {
    if (FTimer.isActive()) {
        SetBadge(false);
        return;
    }
    auto* box = new QInputDialog(FControls.DialogParent);
    box->setObjectName(QStringLiteral("SleepInput"));
    box->setWindowTitle(QStringLiteral("Sleeptimer"));
    box->setLabelText(QStringLiteral("Minutes"));
    box->setInputMode(QInputDialog::TextInput);
    box->setTextValue(QString::number(FMinutes));
    box->setAttribute(Qt::WA_DeleteOnClose);
    connect(box, &QInputDialog::finished, this,
            [this, box](int result) { OnInput(result, box->textValue()); });
    // open() returns at once; the answer arrives later through finished.
    box->open();
}

void TSleepTimer::OnInput(int result, const QString& text) {
    if (result != QDialog::Accepted) {
        SetBadge(false);
        return;
    }
    bool ok = false;
    int minutes = text.trimmed().toInt(&ok);
    if (!ok)
        minutes = 0;
    // An input of 5000 becomes 1440. Text that is no number has become 0 and is dropped below like
    // a negative count, before anything is stored.
    minutes = std::min(minutes, cMaxMinutes);
    if (minutes <= 0)
        return;
    FElapsed = 0;
    FMinutes = minutes;
    FControls.Label->setText(QString::number(minutes));
    SetBadge(true);
    FTimer.start();
    FCfg.SetSleepTimer(minutes);
    FCfg.SaveCfg();
}

void TSleepTimer::SleepTimerTimer() {
    ++FElapsed;
    FControls.Label->setText(QString::number(FMinutes - FElapsed));
    // With 2 minutes the label shows 1 after the first tick; the second tick shows 0 and goes on
    // to Expired.
    if (FElapsed < FMinutes)
        return;
    SetBadge(false);
    Q_EMIT Expired();
}
