#pragma once

#include "core/store/StoreUpload.h"

#include <QByteArray>
#include <QString>

// The bodies the account service is sent: compact JSON, every value a string, members in the
// order the service reads them; an empty list is the empty object.
namespace Account {

// {"username":..., "password":...}
QByteArray SignUpBody(const QString& username, const QString& password);
// {"Categories":[{"ID_CAT":..,"CATNAME":..,"LIST_POS":..}, ...]} or {}
QByteArray CategoriesDocument(const QList<Store::Upload::TextRow>& rows);
// {"Stations":[{<every column, in table order>}, ...]} or {}
QByteArray StationsDocument(const QList<Store::Upload::TextRow>& rows);

} // namespace Account
