#pragma once

#include <QObject>
#include <memory>

class TVyrentaApp;
class TfrmMain;
class TFrameHint;
namespace VyrUtil {
class THttpCancel;
}

// Who asked for the Christmas offer: the main timer once a year, or the side menu's entry.
enum class TXmasStart { Timer, Menu };

// Prepares and shows the Christmas hint: the animation and the station list are fetched through
// the HTTP client and checked on a worker, the list is imported as the new first category through
// the library's import, and only then does the hint slide in. The offer counts as made for the year
// once the hint is shown with its list; a timer's offer without any list is skipped, so the year's
// offer is not spent without a gift.
class TXmasOffer : public QObject {
    Q_OBJECT
public:
    TXmasOffer(TVyrentaApp& app, TfrmMain& window);
    ~TXmasOffer() override;

    void Start(TXmasStart start);
    bool Preparing() const { return FPreparing; }

Q_SIGNALS:
    // The hint is on screen; createdCat is the imported category or 0.
    void Shown(qint64 createdCat);
    // Preparation ended without showing the hint.
    void Skipped();

private:
    void Prepared(TXmasStart start, qint64 lastCat, const struct TXmasFiles& files);
    void Show(TXmasStart start, qint64 lastCat, qint64 createdCat);
    void MarkShown();

    TVyrentaApp& FApp;
    TfrmMain& FWindow;
    std::shared_ptr<VyrUtil::THttpCancel> FCancel;
    bool FPreparing = false;
};
