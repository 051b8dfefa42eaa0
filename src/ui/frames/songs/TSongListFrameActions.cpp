// What the round buttons, the keys and the confirmation of a song list do.
#include "core/log/VyrDebug.h"
#include "core/nowplaying/TSongStoreJobs.h"
#include "ui/frames/songs/TSongListFrame.h"
#include "ui/frames/songs/TSongListModel.h"

#include <QKeyEvent>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>

void TSongListFrame::Tell(const QString& text) const {
    FActions.ShowMessage(text);
}

// Also reached by a double click on a row and by Return or Enter. Like the other buttons it goes
// through WithSelected, so without a selected row nothing happens.
void TSongListFrame::BtnSpotifyClick() {
    WithSelected([this](const TSongItem& s) { FActions.LaunchSpotify(s.Title); });
}

void TSongListFrame::BtnYTClick() {
    WithSelected([this](const TSongItem& s) { FActions.LaunchYoutube(s.Title); });
}

void TSongListFrame::BtnDiscogsClick() {
    WithSelected([this](const TSongItem& s) { FActions.LaunchDiscogs(s.Title); });
}

void TSongListFrame::BtnShareClick() {
    WithSelected([this](const TSongItem& s) { FActions.Share(s); });
}

// Only starts the job, without asking first. The row stays in the list until SongDeleted reports
// success.
void TSongListFrame::BtnDelClick() {
    WithSelected([this](const TSongItem& s) { FJobs->Delete(s); });
}

void TSongListFrame::SongDeleted(bool ok, const TSongChange& change) {
    if (!ok) {
        Log(this, QStringLiteral("$Song not deleted"));
        Tell(tr("The song could not be deleted."));
        return;
    }
    // Found again by its key: the list may have been read anew meanwhile.
    FModel->RemoveRow(FModel->RowOf(change.Id));
    // An empty list leaves the buttons nothing to act on. Otherwise the selection goes to the top:
    // after deleting row 5, row 0 is selected.
    if (FModel->rowCount() == 0)
        ShowButtons(false);
    else
        SelectRow(0);
    Q_EMIT StoreChanged(change);
}

void TSongListFrame::BtnClearClick() {
    // The box is opened without blocking, so it lives on the heap and deletes itself on closing.
    // The answer arrives through its finished signal.
    auto* box = new QMessageBox(QMessageBox::Question, tr("Confirm"), tr("Clear the list?"),
                                QMessageBox::Yes | QMessageBox::No, window());
    box->setObjectName(QStringLiteral("ConfirmClear"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Pressing Enter straight away therefore keeps the list.
    box->setDefaultButton(QMessageBox::No);
    // With this frame as context, the connection ends if the frame is destroyed while the box is
    // open. Dismissing the box without Yes clears nothing.
    connect(box, &QMessageBox::finished, this, [this, box](int) {
        if (box->clickedButton() == box->button(QMessageBox::Yes))
            FJobs->Clear();
    });
    box->open();
}

// The screen closes after clearing, also when the store refused: the list is read anew next
// time, so it shows what the store really holds.
void TSongListFrame::ListCleared(bool ok, const TSongChange& change) {
    // The rows go only after the store confirmed; on a refusal they stay as they are.
    if (ok) {
        FModel->SetItems({});
        ShowButtons(false);
        Q_EMIT StoreChanged(change);
    } else {
        Log(this, QStringLiteral("$List not cleared"));
        Tell(tr("The list could not be cleared."));
    }
    Cancel();
}

void TSongListFrame::BtnCloseClick() {
    Q_EMIT ArrangeRequested();
    Cancel();
}

// True means the key is used up, even when no row was there to act on. Modifiers are ignored, so
// Ctrl+Home works like Home.
bool TSongListFrame::FrameKeyDown(int qtKey, Qt::KeyboardModifiers modifiers) {
    Q_UNUSED(modifiers);
    switch (qtKey) {
    case Qt::Key_Delete:
        BtnDelClick();
        return true;
    case Qt::Key_End:
        // With 20 rows this selects row 19; with none it passes -1, which SelectRow ignores.
        SelectRow(FModel->rowCount() - 1);
        return true;
    case Qt::Key_Home:
        SelectRow(0);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        BtnSpotifyClick();
        return true;
    default:
        return false;
    }
}

// Keys that FrameKeyDown does not use go on to the base class.
void TSongListFrame::keyPressEvent(QKeyEvent* event) {
    if (FrameKeyDown(event->key(), event->modifiers()))
        event->accept();
    else
        TFrameBase::keyPressEvent(event);
}
