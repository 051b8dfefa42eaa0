#pragma once

// A User.sdb that cannot grow, as on a full disk. While a TFullDisk lives, every SQLite
// connection this process opens may not make its file larger than the file is at that moment
// (PRAGMA max_page_count), so a write that needs one more page fails with SQLite's own
// SQLITE_FULL, "database or disk is full", through whatever layer made it. Overwriting pages
// the file already has still works, as on a real full disk. Connections opened before it keep
// growing: make one before anything opens the file.
//
// Link SQLite::SQLite3: the Qt driver uses the same system library, so it sees the limit.

#include <QString>
#include <gtest/gtest.h>
#include <sqlite3.h>

class TFullDisk {
public:
    TFullDisk() { sqlite3_auto_extension(Entry()); }
    ~TFullDisk() { sqlite3_cancel_auto_extension(Entry()); }
    TFullDisk(const TFullDisk&) = delete;
    TFullDisk& operator=(const TFullDisk&) = delete;

    // Takes up the room left in the file's pages with rows of insertSql (a small row, so every
    // real row is at least as large) until SQLite reports the disk full. The rows it added.
    static int FillUp(const QString& file, const char* insertSql) {
        sqlite3* db = nullptr;
        int added = 0;
        if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) ==
            SQLITE_OK) {
            int rc = SQLITE_OK;
            while (added < 100000 &&
                   (rc = sqlite3_exec(db, insertSql, nullptr, nullptr, nullptr)) == SQLITE_OK)
                ++added;
            EXPECT_EQ(rc, SQLITE_FULL) << sqlite3_errmsg(db);
        }
        sqlite3_close(db);
        return added;
    }

private:
    using EntryFn = void (*)();
    static EntryFn Entry() { return reinterpret_cast<EntryFn>(&CapAtOpen); }

    // 1 is below any file's size, and SQLite never sets the limit below the pages the file has.
    static int CapAtOpen(sqlite3* db, const char**, const sqlite3_api_routines*) {
        sqlite3_busy_timeout(db, 10000);
        sqlite3_exec(db, "PRAGMA max_page_count = 1", nullptr, nullptr, nullptr);
        return SQLITE_OK;
    }
};
