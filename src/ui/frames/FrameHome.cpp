#include "ui/frames/FrameHome.h"

#include "core/log/VyrDebug.h"
#include "ui/CrashReport.h"
#include "ui/FrameContracts.h"
#include "ui/frames/radio/TFrameRadio.h"
#include "ui/frmMain.h"

#include <QLabel>
#include <QLinearGradient>
#include <QMessageBox>
#include <QPainter>
#include <QProgressBar>
#include <QToolButton>

TFrameHome::TFrameHome(TfrmMain& main, QWidget* parent) : TFrameBase(parent), FMain(main) {
    setObjectName("FrameHome");
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName("ProgressBar");
    ProgressBar->setFixedHeight(20);
    ProgressBar->setTextVisible(false);
    ProgressBar->hide();
}

void TFrameHome::Init() {
    FMain.LayoutCatLabel->hide();
    FMain.PanelBottom->hide();
    FMain.BtnBack->hide();
    ProgressBar->hide();
    ProgressBar->setGeometry(0, height() - ProgressBar->height(), FMain.centralWidget()->width(),
                             ProgressBar->height());
    FMain.Cfg().ClearErr();
    FMain.Cfg().SetUpdCheckWithMsg(true);
}

void TFrameHome::resizeEvent(QResizeEvent* e) {
    TFrameBase::resizeEvent(e);
    ProgressBar->move(0, height() - ProgressBar->height());
}

void TFrameHome::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0.0, QColor(0x1b, 0x17, 0x2a));
    g.setColorAt(0.55, QColor(0x0e, 0x0c, 0x14));
    g.setColorAt(1.0, Qt::black);
    p.fillRect(rect(), g);
    // A faint wave motif at 70 % strength over the gradient.
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(0.7);
    QColor accent = FMain.Skin().ColAccent;
    for (int i = 0; i < 3; ++i) {
        accent.setAlphaF(0.10 - i * 0.03);
        p.setPen(QPen(accent, 2));
        p.setBrush(Qt::NoBrush);
        const int r = 90 + i * 60;
        p.drawEllipse(QPoint(width() / 2, height() / 2 - 35), r, r);
    }
}

void TFrameHome::DoStartUpdateCheck() {
    FMain.Cfg().ClearErr();
    FMain.LoaderShow();
    FMain.LabelIndi->setText("checking for updates");
    auto checker = FMain.Services().UpdateChecker;
    const bool withMsg = FMain.Cfg().UpdCheckWithMsg();
    FMain.RunWorker(
        [this, checker, withMsg] {
            Log(this, "Updatecheck by Thread");
            checker->DownloadUpdateInfo(withMsg);
        },
        [this] {
            FMain.FHasCheckedUpdates = true;
            FMain.Cfg().SetUpdCheckWithMsg(false);
            FMain.LoaderHide();
            DoStart();
        });
}

void TFrameHome::DoStart() {
    // The modules probe servers and open the database: always on a worker, so the window
    // answers input during every start.
    FMain.LoaderShow();
    FMain.LabelIndi->setText("connecting...");
    FMain.RunWorker([this] { DoStartBody(); },
                    [this] {
                        FMain.LoaderHide();
                        Q_EMIT StartFinished();
                    });
}

void TFrameHome::DoStartBody() {
    Log(this, "DoStart");
    try {
        // The listener's own stations come from User.sdb alone: the library lists them before
        // the directory servers are probed, however long that takes.
        if (!FMain.DMUser() && FMain.Services().CreateUserDb) {
            auto db = FMain.Services().CreateUserDb();
            FMain.RunOnUiWait([&] {
                FMain.FDMUser = std::move(db);
                if (TFrameRadio* radio = FMain.GetFS_Radio())
                    radio->LoadCats();
            });
        }
        if (!FMain.DMRadio() && FMain.Services().CreateDirectory) {
            auto dm = FMain.Services().CreateDirectory();
            FMain.RunOnUiWait([&] { FMain.FDMRadio = std::move(dm); });
        }
        IMainConfig& cfg = FMain.Cfg();
        // An app.ini that cannot be read says nothing about a new installation: never a first
        // start (which empties the library) on its defaults.
        const QString problem = cfg.ConfigProblem();
        if (!problem.isEmpty()) {
            ReportConfigProblem(problem);
            FMain.RunOnUiWait([this] { ShowFirstFrame(false, false); });
        } else if (cfg.InitialStart()) {
            Log(this, "InitialStart");
            cfg.SetInitialStart(false);
            cfg.SaveCfg();
            cfg.SetVeryInitialStart(true);
            cfg.SetUpdCheckWithMsg(true);
            if (FMain.DMUser())
                FMain.DMUser()->EmptyAll();
            FMain.RunOnUiWait([this] { ShowFirstFrame(true, false); });
        } else if (!cfg.WizardShown()) {
            Log(this, "WizardShow");
            FMain.RunOnUiWait([this] { ShowFirstFrame(false, true); });
        } else {
            Log(this, "All systems ready. Go for Radio...");
            FMain.RunOnUiWait([this] { ShowFirstFrame(false, false); });
            LoginAtStart();
        }
    } catch (...) {
        LogPair(this, "Radio.Init failed: ", CurrentExceptionText());
    }
}

void TFrameHome::ShowFirstFrame(bool welcome, bool wizard) {
    TFrameStand& stand = FMain.FrameStand();
    if (welcome && stand.HasFactory(TFrameSlot::Welcome)) {
        auto* f = qobject_cast<TFrameBase*>(FMain.GetFS_Welcome());
        if (f)
            f->Init();
        stand.Show(f);
        return;
    }
    if (wizard && stand.HasFactory(TFrameSlot::RadioWizard)) {
        if (auto* f = qobject_cast<TWizardFrame*>(FMain.GetFS_RadioWizard())) {
            // Used up only now that the listener really gets to see the wizard.
            FMain.Cfg().SetWizardShown(true);
            FMain.Cfg().SaveCfg();
            f->InitWizard(true);
            f->CreateTags();
            stand.Show(f);
            return;
        }
    }
    // Until the welcome screen and the wizard exist, every start goes on to the radio.
    FMain.LoaderHide();
    TFrameRadio* radio = FMain.GetFS_Radio();
    radio->Init();
    FMain.FCurrentFrame = radio;
    stand.Show(radio);
    FMain.PanelBottom->show();
    FMain.LayoutCatLabel->show();
}

void TFrameHome::ReportConfigProblem(const QString& text) {
    if (FConfigProblemReported)
        return;
    FConfigProblemReported = true;
    Log(this, "!configuration not readable, first-start steps skipped");
    QMetaObject::invokeMethod(
        &FMain,
        [this, text] {
            auto* box = new QMessageBox(QMessageBox::Warning, FMain.Cfg().Name(), text,
                                        QMessageBox::Ok, &FMain);
            box->setObjectName("ConfigProblemBox");
            box->setAttribute(Qt::WA_DeleteOnClose);
            box->open();
        },
        Qt::QueuedConnection);
}

void TFrameHome::LoginAtStart() {
    IMainConfig& cfg = FMain.Cfg();
    if (!cfg.UseFrontApi())
        return;
    Log(this, "Prepare REST");
    IUserDatabase* db = FMain.DMUser();
    if (!cfg.HasAccount() || !db)
        return;
    QString err;
    if (db->ApiLogin(err))
        return;
    QMetaObject::invokeMethod(
        &FMain,
        [this, err] {
            auto* box = new QMessageBox(QMessageBox::Critical, FMain.Cfg().Name(),
                                        "Login failed:\r\n" + err, QMessageBox::Ok, &FMain);
            box->setObjectName("LoginFailedBox");
            box->setAttribute(Qt::WA_DeleteOnClose);
            connect(box, &QMessageBox::finished, &FMain, [this](int r) {
                if (r != QMessageBox::Ok)
                    return;
                if (auto* login = qobject_cast<TFrameBase*>(FMain.GetFS_Login())) {
                    login->Init();
                    FMain.FrameStand().Show(login);
                }
            });
            box->open();
        },
        Qt::QueuedConnection);
}
