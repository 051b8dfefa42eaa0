#pragma once

#include "ui/MainServices.h"

#include <QObject>
#include <functional>
#include <memory>

class QWidget;
class TDM;
class TSettings;
namespace Backend {
class TUpdateInfo;
}

// The update check the start sequence runs: fetches and installs the update information without
// waiting for it on the UI thread, then decides whether to ask the listener about a newer version.
// The question is asked at most once per run, as a Yes/No message box on the window. The program
// never runs a downloaded setup: Yes opens the download page (Homepage) in the browser, where
// the listener gets the package for the system.
class TUpdateChecker final : public QObject, public IUpdateChecker {
    Q_OBJECT
public:
    struct TDesktop {
        std::function<QWidget*()> Window;                // parent of the question; may give null
        std::function<void(const QString& url)> OpenURL; // the listener's browser
    };

    // Lives on the UI thread; dm and settings outlive it.
    TUpdateChecker(TDM& dm, TSettings& settings, TDesktop desktop);
    ~TUpdateChecker() override;

    // withMsg: this check may ask the listener.
    void DownloadUpdateInfo(bool withMsg, TDone done) override;
    // Asks on the UI thread when a newer version is known and nothing forbids it.
    void ShowWinUpdateHint(bool withMsg);

private:
    void Ask(const QString& version);

    TDM& FDM;
    TSettings& FSettings;
    TDesktop FDesktop;
    Backend::TUpdateInfo* FCheck; // a child: its answers go with this object
    bool FHasCheckedUpdates = false;
    bool FUpdateHintShown = false;
};
