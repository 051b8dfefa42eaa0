/*
 * Checks the directory client's pure parts without a fake server: how server entries become base
 * URLs, how TRowTable turns JSON answers into rows, and how the application configuration becomes
 * directory settings. Most tests feed a literal answer to TRowTable::FromJson, which gives an
 * empty optional for anything that is no table, and then read cells back by column name. The
 * larger tests build their JSON in loops to check storage cost and row lookup.
 */
#include "core/config/AppCfg.h"
#include "core/directory/DirectorySettings.h"
#include "core/directory/RowTable.h"
#include "core/directory/TDMRadio.h"

#include <gtest/gtest.h>

namespace {

struct TextCase {
    QString input;
    QString expected;
};

} // namespace

TEST(DirectoryServers, EntriesAreNormalisedToHttpsJsonBases) {
    // A bare host gains the https scheme and the /json/ path, and a trailing slash is not doubled.
    // An http entry is moved to https. An entry that already ends in the json path comes back
    // exactly as written, even with an upper-case scheme or no final slash.
    const TextCase cases[] = {
        {QStringLiteral("de1.api.radio-browser.info"),
         QStringLiteral("https://de1.api.radio-browser.info/json/")},
        {QStringLiteral("https://fi1.api.radio-browser.info"),
         QStringLiteral("https://fi1.api.radio-browser.info/json/")},
        {QStringLiteral("HTTPS://de2.api.radio-browser.info/json/"),
         QStringLiteral("HTTPS://de2.api.radio-browser.info/json/")},
        {QStringLiteral("https://mirror.example/json"),
         QStringLiteral("https://mirror.example/json")},
        {QStringLiteral("mirror.example/"), QStringLiteral("https://mirror.example/json/")},
        {QStringLiteral("http://mirror.example"), QStringLiteral("https://mirror.example/json/")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TDMRadio::NormaliseRadioServer(c.input), c.expected) << c.input.toStdString();
    for (const QString& builtIn : TDMRadio::BuiltInRadioServers())
        EXPECT_TRUE(TDMRadio::NormaliseRadioServer(builtIn).endsWith(QLatin1String("/json/")));
}

TEST(DirectoryRows, ColumnsIgnoreCaseAndValuesSurviveTheServicesForms) {
    const QByteArray json = R"([
        {"stationuuid":"a","name":"Caf\u00e9 Jazz","stationcount":"12","ok":"true",
         "geo_lat":null,"tags":"jazz,lounge","extra":{"x":1}},
        {"stationuuid":"b","name":"Two","stationcount":7,"ok":false,"new_member":1.5}
    ])";
    auto table = TRowTable::FromJson(json);
    ASSERT_TRUE(table);
    ASSERT_EQ(table->RowCount(), 2);
    const TDirRow first = table->Row(0), second = table->Row(1);
    EXPECT_EQ(first.Text(QStringLiteral("STATIONUUID")), QStringLiteral("a"));
    EXPECT_EQ(first.Text(QStringLiteral("Name")), QStringLiteral("Café Jazz"));
    EXPECT_EQ(first.Integer(QStringLiteral("stationcount")), 12);
    EXPECT_EQ(second.Integer(QStringLiteral("StationCount")), 7);
    EXPECT_TRUE(first.Bool(QStringLiteral("ok")));
    // The fallback is true, so a false result proves the member itself was read.
    EXPECT_FALSE(second.Bool(QStringLiteral("ok"), true));
    // A null value, a column the table does not have and a member absent from this row all read as
    // empty text.
    EXPECT_EQ(first.Text(QStringLiteral("geo_lat")), QString());
    EXPECT_EQ(first.Text(QStringLiteral("missing")), QString());
    EXPECT_EQ(second.Text(QStringLiteral("new_member")), QStringLiteral("1.5"));
    EXPECT_EQ(second.Text(QStringLiteral("tags")), QString()) << "a member only the first row has";

    QString error;
    // An HTML error page in place of JSON is refused, and the reason lands in the error text.
    EXPECT_FALSE(TRowTable::FromJson("<!DOCTYPE html><html>502</html>", &error));
    EXPECT_FALSE(error.isEmpty());
    // Valid JSON, but its elements are no objects and so cannot be rows.
    EXPECT_FALSE(TRowTable::FromJson("[1,2]"));
    // A single object outside an array counts as a table of one row.
    auto stats = TRowTable::FromJson(R"({"status":"OK","stations":3})");
    ASSERT_TRUE(stats);
    EXPECT_EQ(stats->RowCount(), 1);
}

// Numbers no 64-bit integer holds (a broken or hostile server) read as the fallback, never as
// a wrapped value; they keep their text form.
TEST(DirectoryRows, NumbersOutOfIntegerRangeReadAsTheFallback) {
    const struct {
        const char* json;
        qint64 expected;
    } cases[] = {
        {R"({"n":1e300})", -1},   {R"({"n":-1e300})", -1}, {R"({"n":"1e300"})", -1},
        {R"({"n":"-inf"})", -1},  {R"({"n":"nan"})", -1},  {R"({"n":9.3e18})", -1},
        {R"({"n":"1e3"})", 1000}, {R"({"n":"12.9"})", 12}, {R"({"n":-4096})", -4096},
    };
    for (const auto& c : cases) {
        const auto table = TRowTable::FromJson(c.json);
        ASSERT_TRUE(table) << c.json;
        EXPECT_EQ(table->Row(0).Integer(QStringLiteral("n"), -1), c.expected) << c.json;
        EXPECT_FALSE(table->Row(0).Text(QStringLiteral("n")).isEmpty()) << c.json;
    }
}

TEST(DirectoryRows, AppendingKeepsColumnsByName) {
    TRowTable view;
    view.AppendRows(*TRowTable::FromJson(R"([{"name":"A","url":"u1"}])"));
    // The second answer has its members in another order and spells URL in capitals. Matching by
    // position would put "u2" under name; matching by name puts it under url. The new homepage
    // column leaves row 0 without a value there.
    view.AppendRows(*TRowTable::FromJson(R"([{"URL":"u2","name":"B","homepage":"h"}])"));
    ASSERT_EQ(view.RowCount(), 2);
    EXPECT_EQ(view.Text(1, QStringLiteral("url")), QStringLiteral("u2"));
    EXPECT_EQ(view.Text(1, QStringLiteral("homepage")), QStringLiteral("h"));
    EXPECT_EQ(view.Text(0, QStringLiteral("homepage")), QString());
    // Closing drops the columns along with the rows.
    view.Close();
    EXPECT_TRUE(view.IsEmpty());
    EXPECT_TRUE(view.Columns().isEmpty());
}

// A hostile mirror may send a new member name in every row or thousands in one object. The
// table must hold one value per member sent, never rows times columns, and still find every
// column by name without regard to case.
TEST(DirectoryRows, ManyDistinctMemberNamesCostOneCellEach) {
    constexpr int kKeys = 5000;
    // perRow becomes 5000 objects with one member each, and oneObject a single object with 5000
    // members. Both use the names key0 to key4999, each with its own index as value.
    QByteArray perRow = "[", oneObject = "{";
    for (int i = 0; i < kKeys; ++i) {
        const QByteArray member = "\"key" + QByteArray::number(i) + "\":" + QByteArray::number(i);
        perRow += (i ? ",{" : "{") + member + "}";
        oneObject += (i ? "," : "") + member;
    }
    perRow += "]";
    oneObject += "}";

    const auto rows = TRowTable::FromJson(perRow);
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->RowCount(), kKeys);
    EXPECT_EQ(rows->Columns().size(), kKeys);
    // A full grid would need 5000 times 5000, or 25 million cells; one per member sent makes 5000.
    EXPECT_EQ(rows->CellCount(), kKeys);
    const TDirRow last = rows->Row(kKeys - 1);
    EXPECT_EQ(last.Integer(QStringLiteral("KEY4999"), -1), 4999);
    // Has tells whether the table has the column, not whether this row sent a value, so it is true
    // while the text is empty.
    EXPECT_TRUE(last.Has(QStringLiteral("key0")));
    EXPECT_EQ(last.Text(QStringLiteral("key0")), QString()) << "a member only the first row has";

    const auto wide = TRowTable::FromJson(oneObject);
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->RowCount(), 1);
    EXPECT_EQ(wide->CellCount(), kKeys);
    EXPECT_EQ(wide->Row(0).Integer(QStringLiteral("Key2500"), -1), 2500);

    TRowTable view;
    view.AppendRows(*rows);
    view.AppendRows(*wide);
    // Both answers use the same names, so the columns stay at 5000 while the cells add up to
    // 10000.
    EXPECT_EQ(view.Columns().size(), kKeys);
    EXPECT_EQ(view.CellCount(), 2 * kKeys);
    // Rows 0 to 4999 came from the first answer, so row 5000 is the wide object.
    EXPECT_EQ(view.Row(kKeys).Integer(QStringLiteral("key17"), -1), 17);
}

TEST(DirectoryRows, MemberNamesDifferingInCaseShareOneColumn) {
    // The first object sends the same member twice in different case. It takes one cell, which
    // with the second row's makes two. Both values are "a", so the test does not settle which one
    // wins.
    const auto table = TRowTable::FromJson(R"([{"name":"a","NAME":"a"},{"Name":"b"}])");
    ASSERT_TRUE(table);
    EXPECT_EQ(table->Columns().size(), 1);
    EXPECT_EQ(table->CellCount(), 2);
    EXPECT_EQ(table->Text(1, QStringLiteral("nAmE")), QStringLiteral("b"));
}

// A row handed out keeps reading the columns it was made with when the table grows later.
TEST(DirectoryRows, RowsHandedOutSurviveAppendingAndClosing) {
    TRowTable view = *TRowTable::FromJson(R"([{"name":"A"}])");
    // Taken before the append: the row must neither see the later homepage column nor lose its
    // value once the table is closed.
    const TDirRow first = view.Row(0);
    view.AppendRows(*TRowTable::FromJson(R"([{"homepage":"h","name":"B"}])"));
    EXPECT_FALSE(first.Has(QStringLiteral("homepage")));
    view.Close();
    EXPECT_EQ(first.Text(QStringLiteral("NAME")), QStringLiteral("A"));
}

TEST(DirectorySettings, ComeFromTheApplicationConfiguration) {
    TAppCfg cfg;
    cfg.Name = QStringLiteral("VyrentaFM");
    cfg.Version = QStringLiteral("1.0.75");
    // A missing list is an empty optional, which is distinct from a list that is present.
    EXPECT_FALSE(DirectorySettingsFromConfig(cfg).RadioServerList) << "no list: built-in servers";
    cfg.SetList(TCfgList::RadioServerList, {QStringLiteral("mirror.example")});
    const TDirectorySettings settings = DirectorySettingsFromConfig(cfg);
    ASSERT_TRUE(settings.RadioServerList);
    EXPECT_EQ(*settings.RadioServerList, QStringList{QStringLiteral("mirror.example")});
    // The user agent is made of name and version alone, so neither a database nor Init is needed.
    TDMRadio radio(settings, nullptr);
    EXPECT_EQ(radio.UserAgent(), QByteArray("VyrentaFM/1.0.75"));
}

// Answers as the event parser reads them: kept columns only, nested values as compact JSON,
// and what is no table refused with a reason.
TEST(DirectoryRows, KeptColumnsNestedValuesAndRefusedAnswers) {
    // The names to keep are in mixed case, since they are matched without regard to it.
    const QStringList keep{QStringLiteral("NAME"), QStringLiteral("TAGS"), QStringLiteral("geo")};
    const auto table = TRowTable::FromJson(
        R"([{"name":"A \"q\"","codec":"MP3","tags":"x","geo":{"lat":1.5,"n":[1,"a\nb",null,true]}},
            {"NAME":"B","votes":12}])",
        nullptr, &keep);
    ASSERT_TRUE(table);
    ASSERT_EQ(table->RowCount(), 2);
    EXPECT_EQ(table->Text(0, QStringLiteral("name")), QStringLiteral("A \"q\""));
    // A nested object is kept as the text of its JSON, with the order of members, the null and the
    // \n escape preserved.
    EXPECT_EQ(table->Text(0, QStringLiteral("geo")),
              QStringLiteral(R"({"lat":1.5,"n":[1,"a\nb",null,true]})"));
    EXPECT_EQ(table->Text(1, QStringLiteral("name")), QStringLiteral("B"));
    EXPECT_EQ(table->ColumnIndex(QStringLiteral("codec")), -1) << "not asked for: not kept";
    // Three cells from the first row (name, tags, geo) and one from the second; codec and votes
    // are dropped.
    EXPECT_EQ(table->CellCount(), 4);

    // Besides the cut-off array: a bracket too many, an array inside the array, a bare string and
    // an empty answer. Each must also leave a reason in the error text.
    const char* refused[] = {
        "[{\"name\":\"a\"}", // cut off
        "[{\"name\":\"a\"}]]", "[[{\"name\":\"a\"}]]", "\"just a text\"", "",
    };
    for (const char* json : refused) {
        QString error;
        EXPECT_FALSE(TRowTable::FromJson(json, &error)) << json;
        EXPECT_FALSE(error.isEmpty()) << json;
    }
    QString error;
    // One byte over the limit for a single value, so the whole answer is refused and not just
    // shortened.
    const QByteArray giant =
        "[{\"name\":\"" + QByteArray(TRowTable::kMaxValueBytes + 1, 'n') + "\"}]";
    EXPECT_FALSE(TRowTable::FromJson(giant, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("too long"))) << error.toStdString();
}

// Many rows: each one is found again whole, wherever it sits between the table's marks.
TEST(DirectoryRows, EveryRowOfALargeAnswerReadsBack) {
    QByteArray json = "[";
    for (int i = 0; i < 1000; ++i)
        json += (i ? ",{" : "{") + QByteArray(i % 3 ? "\"url\":\"u" : "\"URL\":\"u") +
                QByteArray::number(i) + "\",\"n\":" + QByteArray::number(i) + "}";
    json += "]";
    const auto table = TRowTable::FromJson(json);
    ASSERT_TRUE(table);
    ASSERT_EQ(table->RowCount(), 1000);
    for (int i = 0; i < 1000; ++i) {
        // ASSERT stops at the first wrong row instead of reporting up to a thousand.
        ASSERT_EQ(table->Text(i, QStringLiteral("url")), QStringLiteral("u%1").arg(i));
        ASSERT_EQ(table->Row(i).Integer(QStringLiteral("n"), -1), i);
    }
}
