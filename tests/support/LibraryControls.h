#pragma once

#include "NamedChild.h"
#include "ui/frames/radio/library/TCategoryBar.h"
#include "ui/frames/radio/library/TRadioLibrary.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QTimer>
#include <QToolButton>

// The station library's controls as a test reaches them: each by its object name, in the
// areas the radio screen places, among its timers and its pop-up menus. Look them up again
// after the library is built anew.
struct TLibraryControls {
    explicit TLibraryControls(const TRadioLibrary& library)
        : SearchEdit(Own<QLineEdit>(library.SearchArea(), "SearchEdit")),
          lbCat(Below<TCategoryBar>(library.TopArea(), "lbCat")),
          BtnCatBack(Below<QToolButton>(library.TopArea(), "BtnCatBack")),
          BtnCatNext(Below<QToolButton>(library.TopArea(), "BtnCatNext")),
          BtnCatEdit(Below<QToolButton>(library.TopArea(), "BtnCatEdit")),
          BtnWiz(Below<QToolButton>(library.TopArea(), "BtnWiz")),
          lb(Below<QListView>(library.StationArea(), "lb")),
          LabelLibraryProblem(Below<QLabel>(library.StationArea(), "LabelLibraryProblem")),
          BtnAdd(Below<QToolButton>(library.StationArea(), "BtnAdd")),
          BtnDel(Below<QToolButton>(library.StationArea(), "BtnDel")),
          BtnHP(Below<QToolButton>(library.StationArea(), "BtnHP")),
          BtnUp(Below<QToolButton>(library.StationArea(), "BtnUp")),
          BtnDown(Below<QToolButton>(library.StationArea(), "BtnDown")),
          TimerInput(Below<QTimer>(&library, "TimerInput")) {}

    QLineEdit* SearchEdit;
    TCategoryBar* lbCat;
    QToolButton* BtnCatBack;
    QToolButton* BtnCatNext;
    QToolButton* BtnCatEdit;
    QToolButton* BtnWiz;
    QListView* lb;
    QLabel* LabelLibraryProblem;
    QToolButton* BtnAdd;
    QToolButton* BtnDel;
    QToolButton* BtnHP;
    QToolButton* BtnUp;
    QToolButton* BtnDown;
    QTimer* TimerInput;

    // The pop-up menus are looked for only when a test asks: they are windows of their own,
    // told apart by name alone, so only one library may exist then.
    QMenu* PopupMenuStations() const { return Menu("PopupMenuStations"); }
    QAction* MenuUp() const { return Below<QAction>(PopupMenuStations(), "MenuUp"); }
    QAction* MenuDown() const { return Below<QAction>(PopupMenuStations(), "MenuDown"); }
    QMenu* MenuMove() const { return Below<QMenu>(PopupMenuStations(), "MenuMove"); }
    QAction* MenuDel() const { return Below<QAction>(PopupMenuStations(), "MenuDel"); }
    QMenu* PopupMenuCat() const { return Menu("PopupMenuCat"); }
    QAction* MenuDelCat() const { return Below<QAction>(PopupMenuCat(), "MenuDelCat"); }
    QAction* MenuExportCat() const { return Below<QAction>(PopupMenuCat(), "MenuExportCat"); }
    QAction* MenuImportCat() const { return Below<QAction>(PopupMenuCat(), "MenuImportCat"); }

private:
    template <class T> static T* Below(const QObject* parent, const char* name) {
        if (!parent)
            return nullptr;
        return NamedChild<T>(*parent, name);
    }
    // An area that is itself the control.
    template <class T> static T* Own(QWidget* area, const char* name) {
        if (area && area->objectName() == QLatin1String(name))
            return qobject_cast<T*>(area);
        return area ? Below<T>(area, name) : nullptr;
    }
    static QMenu* Menu(const char* name) {
        QMenu* found = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* menu = qobject_cast<QMenu*>(w);
                menu && !menu->parentWidget() && menu->objectName() == QLatin1String(name)) {
                if (found)
                    ADD_FAILURE() << "two libraries have a menu named " << name;
                found = menu;
            }
        if (!found)
            ADD_FAILURE() << "no menu named " << name;
        return found;
    }
};
