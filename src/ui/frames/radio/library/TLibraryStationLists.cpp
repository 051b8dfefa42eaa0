// Station list files from the category menu and the desktop: the current category written to
// a file, a file read on a worker and stored as a new first category.
#include "core/library/TLibraryController.h"
#include "core/log/VyrDebug.h"
#include "core/stationlist/StationListStore.h"
#include "ui/frames/radio/library/TCategoryBar.h"
#include "ui/frames/radio/library/TLibraryView.h"

#include <QDir>
#include <QFileDialog>
#include <QFuture>
#include <QMessageBox>
#include <QtConcurrent/QtConcurrentRun>

namespace {

// A category name proposes the file name: characters no file name can hold become "_".
QString ProposedFileName(const QString& category) {
    // "Rock/Pop: 80s" becomes "Rock_Pop_ 80s.sfm".
    QString name = category;
    for (QChar& c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20 ||
            QStringLiteral(":*?\"<>|").contains(c))
            c = QLatin1Char('_');
    name = name.trimmed();
    // A blank name gives "Stations.sfm", and ".fm" gives "Stations.fm.sfm", so the proposal does
    // not start with a dot, which would hide the file on Unix systems.
    if (name.isEmpty() || name.startsWith(QLatin1Char('.')))
        name.prepend(QStringLiteral("Stations"));
    return name + QStringLiteral(".sfm");
}

} // namespace

// The file name is taken from the tab's text, so a current category without a tab cannot be
// exported.
void TLibraryView::MenuExportClick() {
    const qint64 id = FCtl.CurCat();
    const int tab = lbCat->RowOfId(id);
    if (tab < 0 || !FCtl.HasDatabase())
        return;
    const QString proposed = ProposedFileName(lbCat->item(tab)->text());
    // The dialog does not block. The id is captured by value, so the category chosen at the click
    // is exported even if another becomes current before a file is picked.
    AskFile(true, proposed, [this, id](const QString& path) {
        const StationList::THeader header =
            ExportHeader ? ExportHeader()
                         : StationList::HeaderFor(QStringLiteral("Vyrenta FM"), QString());
        // An empty string means success; otherwise the text is both logged and shown to the
        // listener.
        const QString error = FCtl.ExportCategory(id, path, header);
        LogValue(this, error.isEmpty() ? QStringLiteral("Exported to ") : QStringLiteral("!"),
                 error.isEmpty() ? path : error);
        if (!error.isEmpty())
            Tell(error);
    });
}

void TLibraryView::MenuImportClick() {
    AskFile(false, QString(), [this](const QString& path) { ImportStationListFile(path); });
}

void TLibraryView::ImportStationListFile(const QString& path) {
    LogValue(this, QStringLiteral("ImportStationList "), path);
    // Only the reading runs on the worker, with its own copy of the path. Passing the view as
    // context brings FinishImport back to the view's thread, where it may touch widgets, and drops
    // the call if the view is gone by then.
    QtConcurrent::run([path] {
        return StationList::ReadFile(path);
    }).then(this, [this](const StationList::TReadResult& list) { FinishImport(list); });
}

// Each way out emits StationListImported once, with 0 for a file that could not be read or stored,
// so a listener waiting for the end of an import is always answered.
void TLibraryView::FinishImport(const StationList::TReadResult& list) {
    if (!list.Ok()) {
        LogValue(this, QStringLiteral("!ImportStationList "), list.error);
        Tell(list.error);
        Q_EMIT StationListImported(0);
        return;
    }
    const std::optional<qint64> id = FCtl.ImportStationList(list);
    if (!id) {
        Tell(tr("The station list could not be stored; your library is unchanged."));
        Q_EMIT StationListImported(0);
        return;
    }
    CatUpdatePos(); // the tabs on screen become 10, 20, ...: the new category stays first
    LoadCats();
    // Skipped entries do not undo the import; the message comes on top of the stored category.
    if (list.skipped > 0)
        Tell(StationList::SkippedText(list));
    Q_EMIT StationListImported(*id);
}

void TLibraryView::AskFile(bool save, const QString& proposed,
                           std::function<void(const QString&)> onFile) {
    // Opened without blocking: AskFile returns at once and onFile runs later, or not at all when
    // the dialog is cancelled.
    auto* dialog =
        new QFileDialog(FStations->window(), save ? tr("Export to file") : tr("Import from File"));
    dialog->setObjectName(save ? QStringLiteral("SaveStationList")
                               : QStringLiteral("OpenStationList"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog->setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog->setNameFilter(tr("Vyrenta Stationlist (*.sfm);;All Files (*)"));
    // A name typed without an ending, such as "Jazz", is returned as "Jazz.sfm".
    dialog->setDefaultSuffix(QStringLiteral("sfm"));
    dialog->setDirectory(QDir::homePath());
    if (!proposed.isEmpty())
        dialog->selectFile(proposed);
    // With the view as context the connection ends with it, so a callback that captured the view
    // cannot run after its destruction.
    connect(dialog, &QFileDialog::fileSelected, this,
            [onFile = std::move(onFile)](const QString& path) {
                if (!path.isEmpty())
                    onFile(path);
            });
    dialog->open();
}

void TLibraryView::Tell(const QString& text) {
    auto* box = new QMessageBox(QMessageBox::Information, tr("Station List"), text, QMessageBox::Ok,
                                FStations->window());
    box->setObjectName(QStringLiteral("StationListMessage"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Does not wait for the listener: the caller goes on while the message is still open, and the
    // box deletes itself on closing.
    box->open();
}
