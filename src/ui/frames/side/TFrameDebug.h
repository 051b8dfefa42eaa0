#pragma once

#include "core/config/AppCfg.h"
#include "ui/FrameBase.h"

#include <functional>
#include <memory>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class TSettings;

// What the debug screen reads and changes.
struct TDebugServices {
    TSettings* Settings = nullptr;
    std::function<QString()> LogFolder;
    std::function<TAdCounters()> AdCounters;
    // Stores the counters with the ad settings (and AdFreeUntil already set in the records).
    std::function<void(const TAdCounters&)> StoreAdCounters;
    std::function<void()> CheckAd;
    std::function<void(const QString& text)> CopyToClipboard;
    std::function<void(const QString& text)> ShowMessage;
    std::function<void()> Leave; // back to the screen below
    // Prepares the main window for store pictures; empty hides the button.
    std::function<void()> ScreenshotMode;
};

// The hidden testers' screen: the live log as lines arrive, earlier log files, the ad-pacing
// counters, and the stored hint flags.
class TFrameDebug : public TFrameBase {
    Q_OBJECT
public:
    explicit TFrameDebug(TDebugServices services, QWidget* parent = nullptr);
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

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct TRelay;
    QWidget* BuildLiveTab();
    QWidget* BuildFilesTab();
    QWidget* BuildAdTab();
    QWidget* BuildMiscTab();
    void AppendLive(const QString& line, quint64 number);
    void StoreAd(const TAdCounters& counters, const QDateTime& freeUntil);
    void ChangeHints(const std::function<void(TAppCfg&, TUserCfg&)>& change);

    TDebugServices FServices;
    std::shared_ptr<TRelay> FRelay;
    int FObserver = 0;
    quint64 FLoadedUpTo = 0; // the last relayed line the shown list holds
    bool FFillingLogs = false;
};
