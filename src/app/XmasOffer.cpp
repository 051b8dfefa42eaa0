/*
 * Prepares the Christmas offer in asynchronous steps and puts it on the hint frame. Start fetches
 * the files, Prepared passes a station list to the library's import, and Show displays the hint
 * with the category the import created. FPreparing spans these steps and turns away a second
 * Start. Prepared and Show look the frames up again, since time has passed since Start checked
 * them.
 */
#include "app/XmasOffer.h"

#include "app/HintFiles.h"
#include "app/VyrentaApp.h"
#include "core/config/Settings.h"
#include "core/log/VyrDebug.h"
#include "core/util/Http.h"
#include "core/util/ReceiverPost.h"
#include "ui/FrameStand.h"
#include "ui/frames/hint/TFrameHint.h"
#include "ui/frames/radio/TFrameRadio.h"
#include "ui/frames/radio/library/TRadioLibrary.h"
#include "ui/frmMain.h"

#include <QPointer>

TXmasOffer::TXmasOffer(TVyrentaApp& app, TfrmMain& window)
    : FApp(app), FWindow(window), FCancel(std::make_shared<VyrUtil::THttpCancel>()) {
    setObjectName(QStringLiteral("XmasOffer"));
}

// A download still running is abandoned, so leaving the program never waits for it.
TXmasOffer::~TXmasOffer() {
    FCancel->Cancel();
}

void TXmasOffer::Start(TXmasStart start) {
    // One offer at a time: the one being prepared or on screen is answered first.
    if (FPreparing || FWindow.FrameStand().IsVisible(TFrameSlot::Hint))
        return;
    auto* hint = qobject_cast<TFrameHint*>(FWindow.FrameStand().Get(TFrameSlot::Hint));
    TFrameRadio* radio = FWindow.GetFS_Radio();
    if (!hint || !radio || !radio->Library()) {
        Log(this, QStringLiteral("!XMAS hint skipped: no hint or radio screen"));
        Q_EMIT Skipped();
        return;
    }
    FPreparing = true;
    hint->Init();
    hint->PrepareXMAS(FApp.AppSettings().App().Homepage);
    // Remembered before anything is imported and carried through every step, because the import
    // may change the library's current category before the hint receives it.
    const qint64 lastCat = radio->Library()->CurCat();
    TXmasSources sources;
    sources.ImgURL = hint->Definition().ImgURL;
    sources.DownloadURL = hint->Definition().DownloadURL;
    if (TDM* dm = FApp.DM()) {
        sources.InstalledFolder = dm->DataFilesHintPath;
        sources.TempFolder = dm->TempPath;
    }
    // The fetch shares this token, which is how the destructor's Cancel reaches it.
    sources.Cancel = FCancel;
    // With this object as context, Prepared runs on its thread and is not called once the object
    // is gone.
    FetchXmasFiles(sources).then(
        this, [this, start, lastCat](const TXmasFiles& files) { Prepared(start, lastCat, files); });
}

void TXmasOffer::Prepared(TXmasStart start, qint64 lastCat, const TXmasFiles& files) {
    auto* hint = qobject_cast<TFrameHint*>(FWindow.FrameStand().Frame(TFrameSlot::Hint));
    TFrameRadio* radio = FWindow.GetFS_Radio();
    if (!hint || !radio || !radio->Library()) {
        FPreparing = false;
        Q_EMIT Skipped();
        return;
    }
    hint->SetAnimation(files.Animation);
    // A missing list does not end the offer here: Show gets 0 as the category and decides by the
    // kind of start.
    if (files.StationListPath.isEmpty()) {
        Show(start, lastCat, 0);
        return;
    }
    // The library's own import: read on its worker, stored in one transaction, shown first.
    TRadioLibrary* library = radio->Library();
    // The handler needs its own connection to disconnect it, but connect returns that only after
    // the handler is built, hence the shared holder. Without the disconnect, every later import
    // would show the offer again. Connecting comes before the import starts, so its answer cannot
    // be missed.
    auto once = std::make_shared<QMetaObject::Connection>();
    *once = connect(library, &TRadioLibrary::StationListImported, this,
                    [this, once, start, lastCat](qint64 catId) {
                        disconnect(*once);
                        LogPair(this,
                                catId ? QStringLiteral("New Cat created")
                                      : QStringLiteral("!Import failed"),
                                QString::number(catId));
                        Show(start, lastCat, catId);
                    });
    library->ImportStationListFile(files.StationListPath);
}

void TXmasOffer::Show(TXmasStart start, qint64 lastCat, qint64 createdCat) {
    FPreparing = false;
    auto* hint = qobject_cast<TFrameHint*>(FWindow.FrameStand().Frame(TFrameSlot::Hint));
    TFrameRadio* radio = FWindow.GetFS_Radio();
    if (!hint || !radio)
        return;
    // A Timer start with category 0 stops here, while any other start with 0 goes on and shows the
    // hint without a new category.
    if (start == TXmasStart::Timer && createdCat == 0) {
        Log(this, QStringLiteral("!XMAS hint skipped: no station list to offer"));
        radio->CheckAdDisplay(); // the timer had made room for the hint
        Q_EMIT Skipped();
        return;
    }
    hint->SetHint(TFrameHint::cXmasID, lastCat);
    hint->SetCreatedCat(createdCat);
    radio->MakeRoomForHint();
    FWindow.FrameStand().Show(hint);
    // Only a hint that came with a new category is recorded as shown; one displayed with 0 leaves
    // the settings untouched.
    if (createdCat != 0)
        MarkShown();
    Q_EMIT Shown(createdCat);
}

void TXmasOffer::MarkShown() {
    // Taken from the window's clock, so a run set to another day records that day.
    const QDateTime now = FWindow.Services().Now();
    FApp.AppSettings().Update([now](TAppCfg&, TUserCfg& u) {
        u.HintXMAS_Shown = true;
        u.HintXMAS_ShownDate = now;
    });
}
