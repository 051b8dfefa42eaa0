#pragma once

#include "ui/FrameStand.h"
#include "ui/TabChain.h"

#include <QObject>
#include <QRect>

class QLabel;
class TFrameBase;
class TFrameRadio;

// The parts of the window the navigation shows and hides.
struct TNavChrome {
    QWidget* BtnBack;
    QWidget* PanelTop;
    QLabel* LabelKeyMain;
    QLabel* LabelKeyLb;
    QWidget* LayoutFrame; // the area the frames fill
};

// Which screen lies over which, and what back, home and the bottom bar do with them. Frames are
// driven only through their contracts; what concerns the modules behind a screen (closing a
// search, sending edited categories) goes out as signals.
class TMainNavigator : public QObject {
    Q_OBJECT
public:
    TMainNavigator(TFrameStand& stand, TNavChrome chrome, QObject* parent = nullptr);

    // True while a screen lies over the radio screen's lists.
    bool OtherFrameVis() const;
    void HideAllFrames();
    // Fits the overlays to the radio screen's lists.
    void DoCheckFrames();
    // What an overlay over the radio screen covers, in the frame area's coordinates: from the
    // screen's top edge to the foot of the station list, the whole width.
    QRect OverlayArea() const;
    // The station list alone, where the results of the radio screen's search edit lie.
    QRect StationArea() const;
    void HideSlide();
    void UpdateBackButton();
    void ShowRadioHistory();
    void ShowRadioFavs();
    void ShowRadioCat();
    void ShowRadioSearch();

    void BtnBackClick();
    void BtnHomeClick();
    void BtnMenuClick();
    void BtnSearchExClick();
    void BtnRadioClick();
    // A screen that fills the window (settings, about, the debug log) over the others; false
    // when the application has none for the slot.
    bool ShowScreen(TFrameSlot slot);
    // The genre wizard over every other screen; false when the application has none.
    bool ShowWizard(bool initial);

Q_SIGNALS:
    // The search results or the search screen were left: the directory may drop what it holds
    // for them.
    void SearchClosed();
    // The category editor was left: the order and names may have changed.
    void CategoriesEdited();
    // The search screen came up: its lists may be refreshed.
    void SearchOpened();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Every overlay that exists takes the area it covers again: the window was resized, or the
    // radio screen's lists moved.
    void LayoutOverlays();
    bool FrameVisible(TFrameSlot slot) const { return FStand.IsVisible(slot); }
    TFrameRadio* Radio() const;
    void InstallCancelHook(TFrameSlot slot, QWidget* frame);
    void ShowOverlay(QWidget* frame);
    void CategoryEditorLeft(TFrameBase* editorFrame);
    // The radio screen's controls beneath the screens shown over it leave the Tab chain.
    void CoverRadioControls();

    TFrameStand& FStand;
    TNavChrome FChrome;
    TCoveredControls FCovered;
};
