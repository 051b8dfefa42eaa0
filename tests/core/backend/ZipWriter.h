#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

// Builds zip archives for the tests, hostile ones included: names are written as given, so an
// entry may be absolute, climb with "..", or be a link.
struct ZipEntry {
    enum class Kind { File, Folder, Symlink };
    QByteArray name;
    QByteArray content; // the file's bytes, or the link's target
    Kind kind = Kind::File;
    qint64 repeat = 1; // the content written this many times (a large file of few bytes)
};

bool WriteZip(const QString& file, const std::vector<ZipEntry>& entries);
