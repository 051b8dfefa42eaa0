#pragma once

#include <QList>
#include <QString>
#include <optional>
#include <utility>

class TDMUser;

// The library as the account service is sent it: rows of named texts, one cell per column in
// the table's column order. Integers are decimal, NULL is the empty text, date-times are in
// the local date and time format.
namespace Store::Upload {
using TextRow = QList<std::pair<QString, QString>>;

// Every category (ID_CAT, CATNAME, LIST_POS) in LIST_POS order; nothing when the read failed.
std::optional<QList<TextRow>> Categories(TDMUser& db);
// Every column of every station of the category, in LIST_POS order; nothing when the read
// failed.
std::optional<QList<TextRow>> Stations(TDMUser& db, qint64 categoryId);
} // namespace Store::Upload
