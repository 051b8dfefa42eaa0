/*
 * Builds the JSON bodies for sign-up, categories and stations from plain texts and store rows.
 * Rows pass through ObjectOf one at a time, ListDocument gathers the objects under one member
 * name, and Compact writes the result without whitespace.
 */
#include "core/account/AccountDocuments.h"

#include <nlohmann/json.hpp>

namespace Account {
namespace {

using Json = nlohmann::ordered_json;

QByteArray Compact(const Json& document) {
    // QString always converts to valid UTF-8; replace keeps a stray byte from ever throwing.
    return QByteArray::fromStdString(
        document.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

// Without names in only, the row's columns are taken as they come. With names, exactly those
// become members, in the order and spelling of the list, whatever order or case the row has.
Json ObjectOf(const Store::Upload::TextRow& row, const QStringList& only = {}) {
    Json object = Json::object();
    if (only.isEmpty()) {
        for (const auto& [name, value] : row)
            object[name.toStdString()] = value.toStdString();
        return object;
    }
    for (const QString& wanted : only) {
        // Stays empty when no column matches, so the member is still written, as an empty string;
        // of several matching columns the last one counts.
        QString value;
        for (const auto& [name, cell] : row)
            if (name.compare(wanted, Qt::CaseInsensitive) == 0)
                value = cell;
        object[wanted.toStdString()] = value.toStdString();
    }
    return object;
}

QByteArray ListDocument(const char* member, const QList<Store::Upload::TextRow>& rows,
                        const QStringList& only = {}) {
    if (rows.isEmpty())
        return QByteArrayLiteral("{}");
    Json list = Json::array();
    for (const auto& row : rows)
        list.push_back(ObjectOf(row, only));
    Json document = Json::object();
    document[member] = std::move(list);
    return Compact(document);
}

} // namespace

QByteArray SignUpBody(const QString& username, const QString& password) {
    Json body = Json::object();
    body["username"] = username.toStdString();
    body["password"] = password.toStdString();
    return Compact(body);
}

QByteArray CategoriesDocument(const QList<Store::Upload::TextRow>& rows) {
    return ListDocument(
        "Categories", rows,
        {QStringLiteral("ID_CAT"), QStringLiteral("CATNAME"), QStringLiteral("LIST_POS")});
}

QByteArray StationsDocument(const QList<Store::Upload::TextRow>& rows) {
    return ListDocument("Stations", rows);
}

} // namespace Account
