#pragma once

#include "ui/FrameContracts.h"

#include <functional>

class QIcon;
class QListWidget;
class QListWidgetItem;
class QPushButton;

// What the side menu's entries do; an empty action hides its entry.
struct TSlideServices {
    std::function<void()> ShowSettings;
    std::function<void()> ShowAbout;
    std::function<void()> ShowAlarm;
    // The next alarm ("Alarm: Mon 07:00"), the alarm entry's text; empty: none is set.
    std::function<QString()> AlarmText;
    std::function<void()> ShowAccount;
    std::function<void()> ShowDebug;
    std::function<void()> ShowXmas;
    std::function<bool()> ChristmasTime;
    // False when the page could not be handed to the browser.
    std::function<bool(const QString& url)> OpenURL;
    std::function<void(const QString& text)> CopyToClipboard;
    std::function<void(const QString& text)> ShowMessage;
    std::function<QString()> SuiteName;
    std::function<QString()> Homepage;
    std::function<QString()> TermsUrl;
    std::function<QString()> HistoryUrl;
    std::function<void()> Close; // the window's HideSlide
};

// The menu that slides in from the right: settings, sharing, links, about, and — after eight
// taps — the debug log. Built once per run at its first Init.
class TFrameSlide : public TSlideFrame {
    Q_OBJECT
public:
    static constexpr int cTapsToUnlock = 8;
    static constexpr int cDebugTag = 50;
    static constexpr const char* NotOpenedText =
        QT_TRANSLATE_NOOP("TFrameSlide", "The page could not be opened:\n");

    explicit TFrameSlide(TSlideServices services, QWidget* parent = nullptr);

    void Init() override;
    void ResetTaps() override { FTaps = 0; }
    void lbslideTap();
    // The recommendation text the "Share" entry copies.
    QString ShareText() const;

    QListWidget* lbslide = nullptr;
    QPushButton* RectAndroid = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildEntries();
    QListWidgetItem* AddEntry(const QString& text, const QIcon& icon, int tag,
                              std::function<void()> action);
    void ItemClicked(QListWidgetItem* item);
    void ItemShareClick();
    void ShowNextAlarm();

    TSlideServices FServices;
    bool FHasShown = false;
    int FTaps = 0;
    QListWidgetItem* FAlarmEntry = nullptr;
    QList<std::function<void()>> FActions;
};
