#pragma once

#include "ui/FrameBase.h"

class QProgressBar;
class TfrmMain;

// The start screen: background while the start sequence brings up the modules.
class TFrameHome : public TFrameBase {
    Q_OBJECT
public:
    TFrameHome(TfrmMain& main, QWidget* parent = nullptr);

    void Init() override;
    // Starts the start sequence: the modules are created on a worker, frames are shown on
    // the UI thread. Call on the UI thread.
    void DoStart();
    // Update check on a worker, then DoStart.
    void DoStartUpdateCheck();
    void ShowHint(int) {}
    void ShowEM(int) {}

    QProgressBar* ProgressBar;

Q_SIGNALS:
    // The start sequence ended (done or failed); the busy indicator is hidden.
    void StartFinished();

protected:
    void resizeEvent(QResizeEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void DoStartBody();
    void ShowFirstFrame(bool welcome, bool wizard);
    void LoginAtStart();
    // Once per run, on the UI thread: app.ini is there but could not be read.
    void ReportConfigProblem(const QString& text);

    TfrmMain& FMain;
    bool FConfigProblemReported = false; // set on the start worker only
};
