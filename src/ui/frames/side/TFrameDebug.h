#pragma once

#include "core/config/AppCfg.h"
#include "ui/FrameBase.h"

#include <functional>
#include <memory>

class IDesktop;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class TSettings;

// The hidden testers' screen: the live log as lines arrive, earlier log files, the ad-pacing
// counters, and the stored hint flags.
class TFrameDebug : public TFrameBase {
    Q_OBJECT
public:
    // The hint flags and the ad counters are the configuration module's; the log is copied to
    // the desktop's clipboard.
    TFrameDebug(TSettings& settings, IDesktop& desktop, QWidget* parent = nullptr);
    ~TFrameDebug() override;

    void Init() override { LoadLive(); }
    void LoadLive();
    void BtnClearClick();
    void BtnCopyClick();
    void TabFilesClick();
    void ComboLogsChange();
    void ItemAdClick();
    void BtnSetAdFreeClick();
    void BtnAdResetClick();
    void BtnFreeClick();
    void BtnResetXmasClick();
    void BtnResetBatteryClick();
    void BtnResetReminderClick();
    void BtnSetReminderClick();
    void BtnResetAllClick();
    void BtnScreenshotClick();

Q_SIGNALS:
    // Back to the screen below.
    void LeaveRequested();
    // New ad counters are stored: the radio screen decides about its ad again.
    void AdCountersStored();
    // The main window is to be prepared for store pictures.
    void ScreenshotModeRequested();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Controls, named as their objectName; tests find them by that name.
    QPushButton* BtnCopy = nullptr;  // captioned "CLEAR"
    QPushButton* BtnClear = nullptr; // captioned "COPY"
    QTabWidget* Tabs = nullptr;
    QPlainTextEdit* MemoDebug = nullptr;
    QComboBox* ComboLogs = nullptr;
    QPlainTextEdit* MemoFile = nullptr;
    QLineEdit* AdDateEdit = nullptr;
    QLineEdit* AdTimeEdit = nullptr;
    QLineEdit* EditRadio = nullptr;
    QLineEdit* EditFeature = nullptr;
    QLineEdit* EditDateInter = nullptr;
    QLineEdit* EditTimeInter = nullptr;
    QLineEdit* EditInter = nullptr;

    struct TRelay;
    QWidget* BuildLiveTab();
    QWidget* BuildFilesTab();
    QWidget* BuildAdTab();
    QWidget* BuildMiscTab();
    void AppendLive(const QString& line, quint64 number);
    void StoreAd(const TAdCounters& counters, const QDateTime& freeUntil);
    void ChangeHints(const std::function<void(TAppCfg&, TUserCfg&)>& change);

    TSettings& FSettings;
    IDesktop& FDesktop;
    std::shared_ptr<TRelay> FRelay;
    int FObserver = 0;
    quint64 FLoadedUpTo = 0; // the last relayed line the shown list holds
    bool FFillingLogs = false;
};
