// Keys, the mouse back button and the sleep timer of the main window.
#include "core/log/VyrDebug.h"
#include "ui/frames/radio/TFrameRadio.h"
#include "ui/frmMain.h"

#include <QAbstractItemView>
#include <QGraphicsColorizeEffect>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTimer>
#include <QToolButton>

namespace {
constexpr int kEscape = 27;
constexpr int kLeft = 37;
constexpr int kRight = 39;
constexpr int kHardwareBack = 137;
constexpr int kMaxSleepMinutes = 1440;
} // namespace

int TfrmMain::DesignKeyCode(int qtKey) {
    if ((qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z))
        return qtKey; // letters and digits share their codes
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12)
        return 112 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
    case Qt::Key_Escape:
        return kEscape;
    case Qt::Key_Left:
        return kLeft;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return kRight;
    case Qt::Key_Down:
        return 40;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
        return 9;
    case Qt::Key_Space:
        return 32;
    case Qt::Key_Delete:
        return 46;
    case Qt::Key_Insert:
        return 45;
    case Qt::Key_Home:
        return 36;
    case Qt::Key_End:
        return 35;
    case Qt::Key_PageUp:
        return 33;
    case Qt::Key_PageDown:
        return 34;
    case Qt::Key_MediaNext:
        return 176;
    case Qt::Key_MediaPrevious:
        return 177;
    case Qt::Key_MediaStop:
        return 178;
    case Qt::Key_MediaTogglePlayPause:
    case Qt::Key_MediaPause:
        return 179;
    case Qt::Key_MediaPlay:
        return 250;
    case Qt::Key_VolumeMute:
        return 173;
    case Qt::Key_VolumeDown:
        return 174;
    case Qt::Key_VolumeUp:
        return 175;
    default:
        return 0;
    }
}

void TfrmMain::keyPressEvent(QKeyEvent* e) {
    const int key = DesignKeyCode(e->key());
    if (key == 0) {
        QMainWindow::keyPressEvent(e);
        return;
    }
    FormKeyDown(key);
    e->accept();
}

void TfrmMain::keyReleaseEvent(QKeyEvent* e) {
    const int key = DesignKeyCode(e->key());
    if (key == 0) {
        QMainWindow::keyReleaseEvent(e);
        return;
    }
    FormKeyUp(key);
    e->accept();
}

void TfrmMain::FormKeyDown(int key) {
    LogPair(this, "KeyDown", QString::number(key));
    QWidget* results = FrameStand().Frame(TFrameSlot::SearchResults);
    if (key == kEscape) {
        Log(this, "BtnHomeClick by ESC");
        QWidget* panelCat = results ? results->findChild<QWidget*>("PanelCat") : nullptr;
        if (FrameVisible(TFrameSlot::SearchResults) && panelCat && panelCat->isVisible())
            panelCat->hide();
        else
            BtnHomeClick();
        return;
    }
    if (FrameVisible(TFrameSlot::SearchResults)) {
        QMetaObject::invokeMethod(results, "FrameKeyDown", Q_ARG(int, key));
        return;
    }
    QWidget* catEdit = FrameStand().Frame(TFrameSlot::RadioCat);
    QWidget* panelAdd = catEdit ? catEdit->findChild<QWidget*>("PanelAdd") : nullptr;
    if (FrameVisible(TFrameSlot::RadioCat) && panelAdd && panelAdd->isVisible()) {
        QMetaObject::invokeMethod(catEdit, "FrameKeyDown", Q_ARG(int, key));
        return;
    }
    // Media keys reach the radio screen when nothing lies over it.
    if (!OtherFrameVis() && FrameVisible(TFrameSlot::Radio))
        GetFS_Radio()->FrameKeyDown(key);
}

void TfrmMain::FormKeyUp(int key) {
    if (key == kHardwareBack) {
        auto* box =
            new QMessageBox(QMessageBox::Question, Cfg().Name(), "Close " + Cfg().Name() + "?",
                            QMessageBox::Yes | QMessageBox::Cancel, this);
        box->setAttribute(Qt::WA_DeleteOnClose);
        connect(box, &QMessageBox::finished, this, [this](int r) {
            if (r == QMessageBox::Yes)
                close();
        });
        box->open();
    }
    // Left and Right belong to the station list, which moves the category on their press.
}

bool TfrmMain::eventFilter(QObject* obj, QEvent* e) {
    if (e->type() == QEvent::MouseButtonPress && obj->isWidgetType()) {
        auto* me = static_cast<QMouseEvent*>(e);
        QWidget* w = static_cast<QWidget*>(obj);
        if (me->button() == Qt::BackButton && w->window() == this) {
            BtnBackClick(); // the mouse's back button is this desktop's back gesture
            return true;
        }
        if (me->button() == Qt::LeftButton && obj == TitleImage) {
            TitleImageClick();
            return true;
        }
        if (me->button() == Qt::LeftButton && obj == LabelSleep) {
            BtnTimerClick();
            return true;
        }
    }
    if (obj == LayoutFrame && e->type() == QEvent::Resize) {
        // Full-size frames follow the client area; overlays keep their own geometry.
        for (TFrameSlot s : {TFrameSlot::Home, TFrameSlot::Radio, TFrameSlot::Welcome,
                             TFrameSlot::Login, TFrameSlot::RadioWizard, TFrameSlot::Settings,
                             TFrameSlot::About, TFrameSlot::Debug, TFrameSlot::Search})
            if (QWidget* f = FrameStand().Frame(s))
                f->setGeometry(LayoutFrame->rect());
    }
    return QMainWindow::eventFilter(obj, e);
}

void TfrmMain::SetSleepBadge(bool on) {
    if (!on) {
        SleepTimer->stop();
        BadgeSleep->hide();
        BtnTimer->setGraphicsEffect(nullptr);
        FillRGBSleep = nullptr;
        return;
    }
    FillRGBSleep = new QGraphicsColorizeEffect(BtnTimer);
    FillRGBSleep->setObjectName("FillRGBSleep");
    FillRGBSleep->setColor(QColor::fromRgba(0xFFE1C619));
    BtnTimer->setGraphicsEffect(FillRGBSleep);
    BadgeSleep->move(BtnTimer->x() - 12,
                     BtnTimer->y() + BtnTimer->height() - BadgeSleep->height() - 4);
    BadgeSleep->show();
    BadgeSleep->raise();
}

void TfrmMain::BtnTimerClick() {
    if (SleepTimer->isActive()) {
        SetSleepBadge(false);
        return;
    }
    auto* box = new QInputDialog(this);
    box->setObjectName("SleepInput");
    box->setWindowTitle("Sleeptimer");
    box->setLabelText("Minutes");
    box->setInputMode(QInputDialog::TextInput);
    box->setTextValue(QString::number(SleepTimerTag));
    box->setAttribute(Qt::WA_DeleteOnClose);
    connect(box, &QInputDialog::finished, this,
            [this, box](int result) { OnSleepInput(result, box->textValue()); });
    box->open();
}

void TfrmMain::OnSleepInput(int result, const QString& text) {
    if (result != QDialog::Accepted) {
        SetSleepBadge(false);
        return;
    }
    bool ok = false;
    int minutes = text.trimmed().toInt(&ok);
    if (!ok)
        minutes = 0;
    minutes = std::min(minutes, kMaxSleepMinutes);
    if (minutes <= 0)
        return;
    FSleepMinutes = 0;
    SleepTimerTag = minutes;
    LabelSleep->setText(QString::number(minutes));
    SetSleepBadge(true);
    SleepTimer->start();
    Cfg().SetSleepTimer(minutes);
    Cfg().SaveCfg();
}

void TfrmMain::SleepTimerTimer() {
    ++FSleepMinutes;
    LabelSleep->setText(QString::number(SleepTimerTag - FSleepMinutes));
    if (FSleepMinutes < SleepTimerTag)
        return;
    SetSleepBadge(false);
    if (FServices.StopPlay)
        FServices.StopPlay();
    else
        GetFS_Radio()->StopPlay();
}
