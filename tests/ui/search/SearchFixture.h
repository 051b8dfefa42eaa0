#pragma once

#include "FakeRadioBrowser.h"
#include "FakeServerHost.h"
#include "RecordingDesktop.h"
#include "TestSettings.h"
#include "core/directory/DirectoryService.h"
#include "core/session/TRadioSession.h"
#include "core/store/TDMUser.h"
#include "ui/frames/search/TFrameSearchResults.h"

#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// A small fake directory of its own (a seeded set plus the stations the tests search for),
// a directory service on it, a User.sdb and the settings in temporary folders, a radio session
// without an engine, and the result list shown offscreen; the desktop records what it is told.
class SearchFixture : public ::testing::Test {
protected:
    static constexpr int kWaitMs = 30000;

    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    static fakes::FakeServerHost& Host() { return *gHost; }
    static std::vector<fakes::LoggedRequest> Searches();

    TDMUser& User();
    // Closes and opens User.sdb again, as a restart does.
    void ReopenUser();
    void MakeResults();
    // The directory service the screens find (replacing the fixture's own).
    void UseService(std::shared_ptr<TDirectoryService> service);
    // Changes the listener's settings a search reads.
    void Settings(const TSettings::TChange& change) { Config.Settings().Update(change); }
    // Starts a search and waits until its loader finished.
    void Search(TSearchMode mode, const QString& text);
    bool WaitIdle();
    // Real key press and release on the focused result list.
    void PressOnList(int key);
    QRect RowRect(int row) const;
    void ClickRow(int row);
    QStringList VisibleTitles() const;
    QStringList VisibleUuids() const;

    QTemporaryDir FDir;
    TTestSettings Config;
    std::shared_ptr<TDMUser> FUser;
    TServiceSlot<TDMUser> FUserDb;
    std::shared_ptr<TDirectoryService> FService;
    TServiceSlot<TDirectoryService> FDirectory;
    TRadioSession FSession{TRadioSessionParts{}};
    TRecordingDesktop FDesktop;
    QStringList& FMessages = FDesktop.Messages;
    std::unique_ptr<TFrameSearchResults> FResults;
    QList<qint64> FShownCategories;

private:
    static fakes::FakeServerHost* gHost;
};

// The stations the tests look for, added to the seeded set.
namespace searchdata {
inline const QString kBulkName = QStringLiteral("Zyxwave"); // 100 stations whose tag holds the name
inline const QString kBulkTag = QStringLiteral("zyxwaveclub");
inline const QString kLateName = QStringLiteral("Qorvath");        // 12 stations
inline const QString kTwinWeak = QStringLiteral("Dupe Twin FM");   // no country, tags or picture
inline const QString kTwinStrong = QStringLiteral("dupe twin fm"); // country, tags and picture
inline const QString kCaseWeak = QStringLiteral("Rock FM Qwz");    // no country, tags or picture
inline const QString kCaseStrong = QStringLiteral("rock fm qwz");  // described, tagged "qwz"
inline const QString kCaseTag = QStringLiteral("qwz");
inline const QString kCaseWeakUuid = QStringLiteral("00007771-0000-4000-8000-000000000001");
inline const QString kCaseStrongUuid = QStringLiteral("00007771-0000-4000-8000-000000000002");
inline const QString kBanned = QStringLiteral("Blocked Beat Radio");
inline const QString kBannedUuid = QStringLiteral("0000b10c-0000-4000-8000-000000000001");
inline const QString kTwinWeakUuid = QStringLiteral("00007770-0000-4000-8000-000000000001");
inline const QString kTwinStrongUuid = QStringLiteral("00007770-0000-4000-8000-000000000002");
} // namespace searchdata
