#pragma once

#include "core/util/ServiceSlot.h"
#include "ui/FrameBase.h"
#include "ui/frames/songs/SongActions.h"

#include <QList>

class QLabel;
class QListView;
class QToolButton;
class TDMUser;
class TSettings;
class TSongListModel;
class TSongStoreJobs;

// A list of songs over the radio screen's station area: the history of the last two days or the
// favourites, newest first. Round buttons over the list's lower right corner act on the
// selected row: YouTube, Spotify, share, Discogs, delete, and clear (after a confirmation).
// The store is read and written on a worker; the back button leaves through Cancel.
class TSongListFrame : public TFrameBase {
    Q_OBJECT
public:
    // The songs are read from the user database once the start opened it; favourite covers lie
    // in the configuration module's cover folder as <ID_FAVSONG>.png.
    TSongListFrame(TSongListKind kind, const TServiceSlot<TDMUser>& userDb,
                   const TSettings& settings, ISongActions& actions, QWidget* parent = nullptr);
    ~TSongListFrame() override;

    // Places and hides the buttons, then reads the list again.
    void Init() override;
    // Reads the list again (a song was added while the frame shows).
    void Reload();
    bool FrameKeyDown(int qtKey, Qt::KeyboardModifiers modifiers) override;

    TSongListKind Kind() const { return FKind; }
    TSongListModel* Model() const { return FModel; }
    // The row the buttons act on, or -1.
    int SelectedRow() const;

    void BtnSpotifyClick();
    void BtnYTClick();
    void BtnShareClick();
    void BtnDiscogsClick();
    void BtnDelClick();
    void BtnClearClick();
    void BtnCloseClick();

Q_SIGNALS:
    // The list shown after a read (tests and the window wait for it).
    void ListLoaded(int rows);
    // A song was deleted or the list cleared in the store.
    void StoreChanged(const TSongChange& change);
    // The list came on screen or is closed: the radio screen re-arranges, and the window shows
    // its back button while a screen lies over the radio screen.
    void ArrangeRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // Controls, named as their objectName; tests find them by that name.
    QLabel* TitleLabel = nullptr;
    QListView* lb = nullptr;
    QToolButton* BtnYT = nullptr;
    QToolButton* BtnSpotify = nullptr;
    QToolButton* BtnShare = nullptr;
    QToolButton* BtnDiscogs = nullptr;
    QToolButton* BtnDel = nullptr;
    QToolButton* BtnClear = nullptr;
    QToolButton* BtnClose = nullptr;

    void BuildButtons();
    void OrderTabStops();
    void PlaceButtons();
    void ShowButtons(bool show);
    void SongsLoaded(const QList<TSongItem>& songs);
    void SongDeleted(bool ok, const TSongChange& change);
    void ListCleared(bool ok, const TSongChange& change);
    void SelectRow(int row);
    const TSongItem* Selected() const;
    void WithSelected(const std::function<void(const TSongItem&)>& action) const;
    QList<QToolButton*> RoundButtons() const;
    void Tell(const QString& text) const;

    TSongListKind FKind;
    ISongActions& FActions;
    TSongListModel* FModel;
    TSongStoreJobs* FJobs;
};

// The "Playlist History" screen.
class TFrameRadioHistory : public TSongListFrame {
    Q_OBJECT
public:
    TFrameRadioHistory(const TServiceSlot<TDMUser>& userDb, const TSettings& settings,
                       ISongActions& actions, QWidget* parent = nullptr)
        : TSongListFrame(TSongListKind::History, userDb, settings, actions, parent) {}
    void LoadHistory() { Reload(); }
};

// The "Favourite Songs" screen.
class TFrameRadioFavSongs : public TSongListFrame {
    Q_OBJECT
public:
    TFrameRadioFavSongs(const TServiceSlot<TDMUser>& userDb, const TSettings& settings,
                        ISongActions& actions, QWidget* parent = nullptr)
        : TSongListFrame(TSongListKind::Favourites, userDb, settings, actions, parent) {}
    void LoadFavSongs() { Reload(); }
};
