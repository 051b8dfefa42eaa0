#pragma once

#include "TestSettings.h"
#include "core/store/TDMUser.h"
#include "ui/frames/songs/TSongListFrame.h"
#include "ui/frames/songs/TSongListModel.h"

#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

class QToolButton;

// A song list screen over a fresh User.sdb with a settable clock, shown offscreen in a small
// host. What the screen asks of the radio screen is recorded.
class SongsFixture : public ::testing::Test, public ISongActions {
protected:
    void LaunchSpotify(const QString& title) override { Spotify.append(title); }
    void LaunchYoutube(const QString& title) override { Youtube.append(title); }
    void LaunchDiscogs(const QString& title) override { Discogs.append(title); }
    void Share(const TSongItem& song) override { Shared.append(song); }
    void ShowMessage(const QString& text) override { Messages.append(text); }

    void SetUp() override;
    void TearDown() override;

    // Builds the screen of this kind and shows it as the window does: Init, then visible.
    void ShowFrame(TSongListKind kind);
    // Init again and wait until the list was read.
    void Reload();

    // A history row or a favourite dated at, through the store as the player writes them.
    qint64 AddHistory(const QString& title, const QDateTime& at,
                      const QString& station = "Radio One");
    qint64 AddFavourite(const QString& title, const QDateTime& at);
    // A cover file for a favourite, as the favourite button saves it.
    QString SaveCover(qint64 id, const QColor& colour);

    // The store refuses every delete on this table from now on (a locked or broken file).
    void RefuseDeletes(const QString& table);

    QStringList ShownTitles() const;
    void ClickRow(int row);
    void Click(QToolButton* button);
    void Key(int key);
    void AnswerConfirm(bool yes);
    static bool ConfirmationOpen();
    // The configuration module's cover folder.
    QString Covers() { return Config.DM().ImgCoverCachePath; }

    TTestSettings Config;
    QTemporaryDir FDir;
    QDateTime FNow = QDateTime(QDate(2026, 6, 15), QTime(12, 0));
    std::shared_ptr<TDMUser> FUser;
    TServiceSlot<TDMUser> FUserDb;
    std::unique_ptr<QWidget> FHost;
    TSongListFrame* Frame = nullptr;
    int Loads = 0;
    int Cancels = 0;

    QStringList Spotify, Youtube, Discogs;
    QList<TSongItem> Shared;
    QList<TSongChange> Changes;
    QStringList Messages;
};
