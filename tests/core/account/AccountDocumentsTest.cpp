// The bodies the account service is sent, from User.sdb as the program stores it.
#include "core/account/AccountDocuments.h"

#include "TestUserDb.h"
#include "core/store/StoreLibrary.h"
#include "core/store/StoreUpload.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

// Gives each test a new user database in its own temporary folder. The tests insert rows through
// the store, read them back with the upload queries and compare the document built from them.
class AccountDocuments : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Dir.isValid());
        Db = OpenTestUserDb(Dir.path());
        ASSERT_TRUE(Db->Connected());
    }
    // Must stay declared before Db: members are destroyed in reverse order, so the database closes
    // before the folder is deleted.
    QTemporaryDir Dir;
    std::unique_ptr<TDMUser> Db;
};

TEST(AccountBodies, SignUpBodyIsCompactJsonWhateverThePasswordHolds) {
    const struct {
        const char* user;
        const char* password;
    } cases[] = {
        {"a@b.test", "plain"},
        {"a@b.test", "say \"hi\""},
        {"a@b.test", "back\\slash and\nnew line"},
        {"j\u00F6rg@b.test", "\u00FC\u20AC{}[],:"},
    };
    for (const auto& c : cases) {
        const QByteArray body = Account::SignUpBody(c.user, c.password);
        // The false makes parse return a discarded value instead of throwing, so bad JSON fails
        // the assertion below with the body printed.
        const auto parsed = nlohmann::ordered_json::parse(body.toStdString(), nullptr, false);
        ASSERT_FALSE(parsed.is_discarded()) << body.toStdString();
        EXPECT_EQ(parsed.dump(), body.toStdString()) << "not compact";
        ASSERT_EQ(parsed.size(), 2u);
        // ordered_json keeps the order of the text, so this shows that the user name really comes
        // first.
        EXPECT_EQ(parsed.begin().key(), "username");
        EXPECT_EQ(parsed["username"], std::string(c.user));
        EXPECT_EQ(parsed["password"], std::string(c.password));
    }
}

TEST_F(AccountDocuments, CategoriesAreSentInListOrderAsTexts) {
    // With no rows the document is an empty object, not an object with an empty "Categories"
    // array.
    EXPECT_EQ(Account::CategoriesDocument(*Store::Upload::Categories(*Db)), "{}");
    // Rock is inserted first but has position 20, Jazz second with 10. The document must list Jazz
    // first, so the order follows the list position and not the insertion.
    const auto rock = Store::Categories::Insert(*Db, "Rock \"n\" Roll", 20, true);
    const auto jazz = Store::Categories::Insert(*Db, "Jazz", 10, false);
    ASSERT_TRUE(rock && jazz);
    const QByteArray doc = Account::CategoriesDocument(*Store::Upload::Categories(*Db));
    // The ids are assigned by the database, so they are spliced in. Ids and positions are quoted:
    // they are sent as texts, not as numbers.
    EXPECT_EQ(doc.toStdString(), R"({"Categories":[{"ID_CAT":")" + std::to_string(*jazz) +
                                     R"(","CATNAME":"Jazz","LIST_POS":"10"},{"ID_CAT":")" +
                                     std::to_string(*rock) +
                                     R"(","CATNAME":"Rock \"n\" Roll","LIST_POS":"20"}]})");
}

TEST_F(AccountDocuments, StationsCarryEveryColumnInTableOrderWithNullAsEmptyText) {
    const auto cat = Store::Categories::Insert(*Db, "Jazz", 10, true);
    ASSERT_TRUE(cat);
    // The category exists but has no stations yet, which also gives an empty object.
    EXPECT_EQ(Account::StationsDocument(*Store::Upload::Stations(*Db, *cat)), "{}");
    Store::StationRow station;
    station.categoryId = *cat;
    station.uuid = "0b5f4a0e-1111-4c6e-9a55-000000000001";
    station.name = "Smooth \"Jazz\"";
    station.urlStream = "https://stream.test/live";
    ASSERT_TRUE(Store::Stations::Insert(*Db, station));

    // Parsed as ordered_json because the plain json type would sort the keys and hide the column
    // order.
    const auto doc = nlohmann::ordered_json::parse(
        Account::StationsDocument(*Store::Upload::Stations(*Db, *cat)).toStdString());
    ASSERT_EQ(doc["Stations"].size(), 1u);
    const auto& row = doc["Stations"][0];
    std::vector<std::string> names;
    for (auto it = row.begin(); it != row.end(); ++it) {
        EXPECT_TRUE(it.value().is_string()) << it.key();
        names.push_back(it.key());
    }
    const std::vector<std::string> columns = {
        "ID_STATION",  "ID_CATEGORY",  "LIST_POS",    "UUID",       "ACTIVE",
        "CUSTOM",      "LAST_USED",    "STATIONNAME", "URL_STREAM", "URL_HOMEPAGE",
        "URL_FAVICON", "TAGS",         "ICON_FILE",   "LANGUAGE",   "LANGUAGE_CODES",
        "COUNTRY",     "COUNTRY_CODE", "STATE",       "GEO_LAT",    "GEO_LONG"};
    // Comparing the whole vectors catches a missing, an added and a moved column alike.
    EXPECT_EQ(names, columns);
    // The station was inserted without this value, so the null has to arrive as an empty text.
    EXPECT_EQ(row["LAST_USED"], "");
    EXPECT_EQ(row["ID_CATEGORY"], std::to_string(*cat));
    EXPECT_EQ(row["STATIONNAME"], "Smooth \"Jazz\"");
}

} // namespace
