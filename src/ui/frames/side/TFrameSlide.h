#pragma once

#include "ui/FrameContracts.h"
#include "ui/FrameStand.h"

#include <functional>

class QIcon;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class IDesktop;
class TAlarmClock;
class TSettings;
class TAppCfg;

// What the side menu's entries lead to: the screens of the window and the Christmas offer.
class ISlideMenuActions {
public:
    virtual ~ISlideMenuActions() = default;
    // False when the application has no such screen: its entry is left out.
    virtual bool HasScreen(TFrameSlot slot) const = 0;
    virtual void ShowScreen(TFrameSlot slot) = 0;
    virtual bool ChristmasTime() const = 0;
    virtual void ShowXmasGift() = 0;
    // The window slides the menu out again.
    virtual void CloseMenu() = 0;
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

    // The settings give the addresses and the product's name, read when used; the clock names the
    // next alarm on its entry.
    TFrameSlide(ISlideMenuActions& actions, const TSettings& settings, const TAlarmClock& alarm,
                IDesktop& desktop, QWidget* parent = nullptr);

    void Init() override;
    void ResetTaps() override { FTaps = 0; }
    void lbslideTap();
    // The recommendation text the "Share" entry copies.
    QString ShareText() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Controls, named as their objectName; tests find them by that name.
    QListWidget* lbslide = nullptr;
    QPushButton* RectAndroid = nullptr;

    void BuildEntries();
    QListWidgetItem* AddEntry(const QString& text, const QIcon& icon, int tag,
                              std::function<void()> action);
    void ItemClicked(QListWidgetItem* item);
    void ItemShareClick();
    void ShowNextAlarm();
    void OpenLink(const QString& url);
    QString AppText(QString TAppCfg::*field) const;

    ISlideMenuActions& FActions;
    const TSettings& FSettings;
    const TAlarmClock& FAlarm;
    IDesktop& FDesktop;
    bool FHasShown = false;
    int FTaps = 0;
    QListWidgetItem* FAlarmEntry = nullptr;
    QList<std::function<void()>> FEntryActions;
};
