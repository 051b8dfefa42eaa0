#pragma once

#include "FixedLibraryHost.h"
#include "LibraryControls.h"
#include "core/store/StoreLibrary.h"
#include "core/store/TDMUser.h"
#include "ui/frames/radio/library/TRadioLibrary.h"

#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

struct PlayCall {
    QString Station, URL, UUID, HP, Tags;
};

// A library over a fresh User.sdb in a temporary folder, shown offscreen in a small host.
class LibraryFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens (again) the database in the test folder, as a new start of the program does.
    TDMUser& OpenUser();
    void MakeLibrary();
    qint64 AddCat(const QString& name, qint64 listPos);
    qint64 AddStation(qint64 cat, const QString& name, qint64 listPos,
                      const QString& favicon = QString(), const QString& uuid = QString());
    // Names of the category's stations in stored order (active ones).
    QStringList StoredNames(qint64 cat);
    QList<qint64> StoredPositions(qint64 cat);
    QStringList ShownTitles() const; // visible rows, top to bottom
    QStringList TabTexts() const;
    QString ImgCache() const { return FDir.filePath(QStringLiteral("ImgCache")); }

    // Answers the dialog the library has open: Yes/No, or a text (empty = Cancel).
    void AnswerConfirm(bool yes);
    void AnswerText(const QString& text, bool ok = true);
    static bool DialogOpen();
    void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier);
    // The library's controls, found by their names.
    TLibraryControls Ui() const { return TLibraryControls(*Lib); }

    QTemporaryDir FDir;
    std::unique_ptr<TDMUser> FUser;
    std::unique_ptr<QWidget> FHost;
    TRadioLibrary* Lib = nullptr;

    QList<PlayCall> Plays;
    int Stops = 0;
    TFixedLibraryHost Around;
    bool& Playing = Around.Playing;
    bool& LoggedIn = Around.LoggedInToAccount;
    int CatUploads = 0;
    QStringList StationUploads;
    QList<QStringList> ThumbRequests;
    int Searches = 0;
};
