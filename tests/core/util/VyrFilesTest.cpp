/*
 * Checks the deletion of single files and of old files by name pattern, each test in a temporary
 * folder of its own.
 */
#include "core/util/VyrFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

void WriteFile(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
}

TEST(VyrFiles, DeleteFileIfExistsReportsWhetherTheFileIsGone) {
    QTemporaryDir dir;
    const QString file = dir.filePath("a.txt");
    WriteFile(file);
    EXPECT_TRUE(VyrUtil::DeleteFileIfExists(file));
    EXPECT_FALSE(QFile::exists(file));
    // A file that was never there counts as gone, so this is true. A folder of that name is not
    // removed and gives false.
    EXPECT_TRUE(VyrUtil::DeleteFileIfExists(dir.filePath("never.txt")));
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    EXPECT_FALSE(VyrUtil::DeleteFileIfExists(dir.filePath("folder")));
}

TEST(VyrFiles, DeleteOldFilesTakesOnlyMatchingFilesOfTheFolder) {
    QTemporaryDir dir;
    WriteFile(dir.filePath("a.jpg"));
    WriteFile(dir.filePath("b.jpg"));
    WriteFile(dir.filePath("keep.png"));
    // The folder's own name matches the pattern, which shows that folders are neither deleted nor
    // searched.
    ASSERT_TRUE(QDir(dir.path()).mkpath("sub.jpg"));
    WriteFile(dir.filePath("sub.jpg/inner.jpg"));

    EXPECT_EQ(VyrUtil::DeleteOldFiles(dir.path(), "*.jpg", 1), 0); // all are younger than a day
    // Lets the files age a little, so that with a limit of zero days they are clearly older than
    // the moment of the call.
    QThread::msleep(20);
    EXPECT_EQ(VyrUtil::DeleteOldFiles(dir.path(), "*.jpg", 0), 2);
    EXPECT_FALSE(QFile::exists(dir.filePath("a.jpg")));
    EXPECT_FALSE(QFile::exists(dir.filePath("b.jpg")));
    EXPECT_TRUE(QFile::exists(dir.filePath("keep.png")));
    EXPECT_TRUE(QFile::exists(dir.filePath("sub.jpg/inner.jpg")));
}

TEST(VyrFiles, DeleteOldFilesOfAMissingFolderDoesNothing) {
    QTemporaryDir dir;
    EXPECT_EQ(VyrUtil::DeleteOldFiles(dir.filePath("missing"), "*", 0), 0);
}

} // namespace
