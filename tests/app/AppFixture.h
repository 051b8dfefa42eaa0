#pragma once

#include "LibraryControls.h"
#include "app/VyrentaApp.h"
#include "ui/frmMain.h"

#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class TDMUser;
class TFrameRadio;
class TFrameSearchResults;

// A data folder with a stored library, and the application built from it exactly as main
// builds it. Links go out as main sends them, to a recording xdg-open first on PATH; message
// boxes are recorded instead.
class AppFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // app_update.ini of the data folder gets these [Config] lines before the start.
    void WriteUpdateConfig(const QStringList& configLines);
    // A category with one station playing streamUrl, and favCount favourite songs.
    void StoreLibrary(const QString& category, const QString& streamUrl, int favCount,
                      const QString& pictureUrl = {});
    // Further empty categories after the stored ones.
    void AddCategories(const QStringList& names);
    // Builds, shows and waits until the start sequence has finished; BeforeShow (when set) runs
    // on the built application just before its window shows.
    void Start();
    std::function<void()> BeforeShow;

    // A double click on a row of the station list, as a listener starts a station.
    void DoubleClickStation(int row);
    // Plays the first stored station by a double click, as a listener does, until its title
    // shows.
    void PlayFirstStation(const QString& title);
    // The side menu opened with its button and an entry clicked, as the listener does.
    void OpenSideMenu();
    void ClickMenuEntry(const QString& text);
    void ChooseMenuEntry(const QString& text); // both
    TFrameRadio* Radio() const;
    // The radio screen's library controls, found by their names.
    TLibraryControls LibraryUi() const;
    // The search results screen once it shows rows (up to 30 s); null when it never does.
    TFrameSearchResults* ShownSearchResults() const;
    TDMUser* Db() const;
    template <class T> T* Find(const char* name) const {
        return App->Window().template findChild<T*>(name);
    }

    static constexpr const char* cStationUuid = "0b5f4a0e-1111-4c6e-9a55-000000000001";

    QTemporaryDir Home;
    TDMOptions Options;
    std::unique_ptr<TVyrentaApp> App;
    QStringList Arguments; // the command line's addresses and files, given to Start
    // The application's clock; empty: the local one.
    std::function<QDateTime()> Now;
    // What the desktop's opener received, one entry per call with its arguments joined by
    // blanks. Waits until at least `atLeast` calls arrived (up to 10 s), and then a moment
    // longer, so that a call too many is heard as well.
    QStringList OpenedUrls(qsizetype atLeast = 0) const;
    QStringList Messages;

private:
    void InstallRecordingOpener();
    QTemporaryDir FOpenerDir;
    QByteArray FPathBefore;
};
