#pragma once

#include "core/store/StoreRows.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// Station list files (.sfm): one category with its stations as a JSON object whose values are
// all strings, written in a fixed member order as UTF-8 with indentation. The category name
// and each station's name and state are Base64 of their UTF-8 bytes.
namespace StationList {

// Larger files are refused before they are parsed; further stations are skipped.
inline constexpr qint64 kMaxFileBytes = 16 * 1024 * 1024;
inline constexpr int kMaxStations = 10000;
// The width of a category name (CATNAME); the editor allows no more either.
inline constexpr int kCategoryNameWidth = 20;
inline constexpr int kMaxAddressLength = 2048;
inline constexpr int kMaxTagsLength = 1024;
inline constexpr int kMaxTextLength = 256;

inline constexpr const char* kInvalidFileText =
    QT_TRANSLATE_NOOP("StationList", "Seems not to be a valid .SFM file!");

struct THeader {
    QString fileType; // the program's name followed by " StationList"
    QString homepage; // the program's web address
    QDateTime exportDate;
};

// The document for a category and its stations, in the order given.
QByteArray Write(const QString& categoryName, const QList<Store::StationRow>& stations,
                 const THeader& header);

// What a file holds once read and checked. Stations are ready to store: active, numbered
// 0, 10, 20... in file order, names in display form, addresses http or https only.
struct TReadResult {
    QString error; // why the file is refused, for the listener; empty when it was read
    QString fileType;
    QString categoryName;
    QList<Store::StationRow> stations;
    int skipped = 0;         // stations left out
    QStringList skipReasons; // the first few reasons, for the log and the listener
    bool Ok() const { return error.isEmpty(); }
};

// Reads UTF-8 (with or without byte order mark), UTF-16 or UTF-32 with a byte order mark, and
// takes bytes that are not UTF-8 as Windows-1252. A station that cannot be used (no http or
// https stream address, not an object) is skipped and counted; a file without a category name,
// not a JSON object, too large, or naming stations none of which can be used is refused as a
// whole.
TReadResult Read(const QByteArray& bytes);
TReadResult ReadFile(const QString& path);

// A one-line account of a read for the listener: what was imported and what was skipped.
QString SkippedText(const TReadResult& result);

} // namespace StationList
