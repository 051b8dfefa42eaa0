// The search edit: a search text starts the combined search, a stream address plays at once.
#include "core/library/TLibraryController.h"
#include "core/log/VyrDebug.h"
#include "core/player/LocalPlaylist.h"
#include "ui/frames/radio/library/TCategoryBar.h"
#include "ui/frames/radio/library/TLibraryView.h"

#include <QInputDialog>
#include <QLineEdit>

void TLibraryView::SearchEditTyping() {
    const int len = int(SearchEdit->text().size());
    FSearchTextPasted = len - FSearchTextLen > 1;
    FSearchTextLen = len;
    if (len < 3)
        TimerInput.stop();
    else
        TimerInput.start();
}

void TLibraryView::SearchEditKeyUp(int key) {
    Q_EMIT SideMenuCloseRequested();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    const QString text = SearchEdit->text().trimmed();
    if (text.left(4).compare(QStringLiteral("http"), Qt::CaseInsensitive) == 0) {
        TimerInput.stop(); // an address is never a search text
        if (enter || FSearchTextPasted) {
            SearchEdit->clear();
            FSearchTextLen = 0;
            FSearchTextPasted = false;
            PlayTypedAddress(text);
        }
        return;
    }
    if (enter) {
        TimerInputTimer();
        return;
    }
    if (SearchEdit->text().size() > 2)
        TimerInput.start();
}

// The station plays already, so a cancelled name prompt still keeps it (with an empty name).
// A local playlist is read at once: the file may be moved before the name is given.
void TLibraryView::PlayTypedAddress(const QString& address) {
    const QString uuid = FCtl.PlayAddress(address);
    const QString stored = StationAddressFor(address);
    if (stored.isEmpty()) {
        LogValue(this, QStringLiteral("!No stream address in "), address);
        return;
    }
    FNamePrompt = AskText(tr("Name"), [this, stored, uuid](const QString& name) {
        FNamePrompt = nullptr;
        Q_EMIT StationNamed(uuid, name);
        if (!FCtl.HasDatabase())
            return;
        FCtl.AddStation(name, stored, uuid);
        LoadStations(FCtl.CurCat());
    });
    FNamePromptUuid = uuid;
    FProposedName.clear();
}

// The stream names its station only once it plays, after the prompt opened: the name goes
// into the box unless the listener has typed one already.
void TLibraryView::ProposeStationName(const QString& uuid, const QString& name) {
    if (!FNamePrompt || uuid != FNamePromptUuid || name.isEmpty())
        return;
    if (FNamePrompt->textValue() != FProposedName)
        return;
    FProposedName = name;
    FNamePrompt->setTextValue(name);
    if (auto* edit = FNamePrompt->findChild<QLineEdit*>())
        edit->selectAll();
}

void TLibraryView::SearchEditClickFind() {
    TimerInputTimer();
}

void TLibraryView::TimerInputTimer() {
    TimerInput.stop();
    Q_EMIT CombiSearchRequested();
}

void TLibraryView::SearchEditClickClear() {
    SearchEdit->clear();
    TimerInput.stop();
    FSearchTextLen = 0;
    Q_EMIT HideSearchResultsRequested();
    if (QListWidgetItem* tab = lbCat->currentItem())
        LoadStations(TCategoryBar::TabId(tab));
    else if (lbCat->count() > 0)
        lbCat->setCurrentRow(0);
    Q_EMIT CloseSearchRequested();
}
