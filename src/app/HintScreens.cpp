#include "app/HintScreens.h"

#include "app/VyrentaApp.h"
#include "app/XmasOffer.h"
#include "core/log/VyrDebug.h"
#include "core/store/StoreLibrary.h"
#include "core/store/TDMUser.h"
#include "ui/FrameStand.h"
#include "ui/frames/hint/TFrameHint.h"
#include "ui/frames/radio/TFrameRadio.h"
#include "ui/frames/radio/library/TRadioLibrary.h"
#include "ui/frmMain.h"

namespace {

// The declined offer leaves the library as it was: the imported category goes with its
// stations in one transaction, and the category selected before comes back. The tabs are
// numbered again as after any change of the list, which also gives a logged-in account the
// list without the offered category.
void RemoveOfferedCategory(TVyrentaApp* app, TfrmMain* window, qint64 created, qint64 last) {
    TDMUser* db = app->UserStore();
    if (!db || !Store::Categories::DeleteWithStations(*db, created)) {
        LogPair(LogSender{"THintScreens"}, QStringLiteral("!Hint category not removed"),
                QString::number(created));
        return;
    }
    TFrameRadio* radio = window->GetFS_Radio();
    if (!radio || !radio->Library())
        return;
    TRadioLibrary* library = radio->Library();
    library->LoadCats(); // selects the first category
    library->CatUpdatePos();
    if (last != 0 && library->HasCategory(last))
        library->LoadStations(last);
}

} // namespace

std::unique_ptr<TXmasOffer> RegisterHintScreens(TVyrentaApp& app, TfrmMain& window) {
    TVyrentaApp* a = &app;
    TfrmMain* w = &window;
    window.FrameStand().SetFactory(
        TFrameSlot::Hint,
        [a, w](QWidget* parent) {
            auto* hint = new TFrameHint(a->Desktop(), parent);
            QObject::connect(hint, &TFrameHint::OfferDeclined, w,
                             [a, w](qint64 created, qint64 last) {
                                 RemoveOfferedCategory(a, w, created, last);
                             });
            return hint;
        },
        TStand::HintRightLeft);
    return std::make_unique<TXmasOffer>(app, window);
}
