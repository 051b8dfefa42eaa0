/*
 * Turns the query parameters of a directory request into filtered, sorted and paged results.
 * FromParams reads the text parameters into a query object and rejects a malformed boolean, number
 * or order with a message. Run then keeps the stations that pass Matches, computes one sort key
 * for each hit, sorts, and cuts out the requested page. ListQuery does the same sorting and paging
 * for count rows, without filtering them. StationToJson renders one station as a JSON object.
 */
#include "RadioBrowserSearch.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <map>

namespace fakes {
namespace {

bool ContainsNoCase(const std::string& text, const std::string& part) {
    return AsciiLower(text).find(AsciiLower(part)) != std::string::npos;
}

bool EqualsNoCase(const std::string& a, const std::string& b) {
    return AsciiLower(a) == AsciiLower(b);
}

// True as soon as one trimmed item of the comma-separated list passes the test; a list without
// items gives false.
bool AnyItem(const std::string& list, const std::function<bool(const std::string&)>& test) {
    for (const auto& item : SplitList(list))
        if (test(item))
            return true;
    return false;
}

// A missing parameter counts as success and leaves out untouched, so the default set by the caller
// survives. Spellings such as "TRUE" or "1" are errors.
bool ReadBool(const ParamMap& params, const char* key, bool& out, std::string& error) {
    auto it = params.find(key);
    if (it == params.end())
        return true;
    if (it->second == "true" || it->second == "false") {
        out = it->second == "true";
        return true;
    }
    error = std::string("parameter ") + key + " must be true or false, got '" + it->second + "'";
    return false;
}

bool ReadCount(const ParamMap& params, const char* key, size_t& out, std::string& error) {
    auto it = params.find(key);
    if (it == params.end())
        return true;
    const std::string& v = it->second;
    // from_chars takes no sign for an unsigned type and skips no spaces, so "-1" and " 5" fail.
    // For "12x" it stops at the x, which the comparison of end with the end of the text catches; a
    // number too large for size_t is reported through ec.
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    if (v.empty() || ec != std::errc() || end != v.data() + v.size()) {
        error = std::string("parameter ") + key + " must be a number, got '" + v + "'";
        return false;
    }
    return true;
}

// A missing parameter and one sent empty both come back as an empty string, which the filters
// treat as not set.
std::string Text(const ParamMap& params, const char* key) {
    auto it = params.find(key);
    return it == params.end() ? std::string() : it->second;
}

bool TextMatch(const std::string& value, const std::string& wanted, bool exact) {
    if (wanted.empty())
        return true;
    return exact ? EqualsNoCase(value, wanted) : ContainsNoCase(value, wanted);
}

// A sort key computed once per station: a number or a text, whichever the order uses.
using SortKey = std::pair<long long, std::string>;
using KeyOf = SortKey (*)(const FakeStation&);

// Maps an order name to the function that builds its sort key, or nullopt for an unknown name.
// Pairs compare the number first and then the text. Text orders keep the number at 0 so the text
// decides, and numeric orders leave the text empty.
std::optional<KeyOf> OrderBy(const std::string& order) {
    static const std::map<std::string, KeyOf> orders = {
        {"name",
         [](const FakeStation& s) {
             return SortKey{0, AsciiLower(s.name)};
         }},
        {"url",
         [](const FakeStation& s) {
             return SortKey{0, s.url};
         }},
        {"homepage",
         [](const FakeStation& s) {
             return SortKey{0, s.homepage};
         }},
        {"favicon",
         [](const FakeStation& s) {
             return SortKey{0, s.favicon};
         }},
        {"tags",
         [](const FakeStation& s) {
             return SortKey{0, s.tags};
         }},
        {"country",
         [](const FakeStation& s) {
             return SortKey{0, AsciiLower(s.country)};
         }},
        {"state",
         [](const FakeStation& s) {
             return SortKey{0, s.state};
         }},
        {"language",
         [](const FakeStation& s) {
             return SortKey{0, s.language};
         }},
        {"votes",
         [](const FakeStation& s) {
             return SortKey{s.votes, {}};
         }},
        {"codec",
         [](const FakeStation& s) {
             return SortKey{0, s.codec};
         }},
        {"bitrate",
         [](const FakeStation& s) {
             // Kept as a number so that 64 sorts before 128; compared as text, "128" would come
             // first.
             return SortKey{s.bitrate, {}};
         }},
        {"lastcheckok",
         [](const FakeStation& s) {
             return SortKey{s.lastcheckok, {}};
         }},
        {"lastchecktime",
         [](const FakeStation& s) {
             // Text in the form YYYY-MM-DD hh:mm:ss sorts chronologically as it stands. The two
             // timestamp orders below use the same field.
             return SortKey{0, s.lastchangetime};
         }},
        {"clicktimestamp",
         [](const FakeStation& s) {
             return SortKey{0, s.lastchangetime};
         }},
        {"clickcount",
         [](const FakeStation& s) {
             return SortKey{s.clickcount, {}};
         }},
        {"clicktrend",
         [](const FakeStation& s) {
             return SortKey{s.clicktrend, {}};
         }},
        {"changetimestamp",
         [](const FakeStation& s) {
             return SortKey{0, s.lastchangetime};
         }},
        {"random",
         [](const FakeStation& s) {
             // Sorting by changeuuid gives the same sequence on each call for the same stations,
             // so successive pages neither repeat nor skip any.
             return SortKey{0, s.changeuuid};
         }},
    };
    auto it = orders.find(order);
    if (it == orders.end())
        return std::nullopt;
    return it->second;
}

} // namespace

std::optional<StationQuery> StationQuery::FromParams(const ParamMap& p, std::string& error) {
    StationQuery q;
    q.name = Text(p, "name");
    q.country = Text(p, "country");
    q.countrycode = Text(p, "countrycode");
    q.state = Text(p, "state");
    q.language = Text(p, "language");
    q.tag = Text(p, "tag");
    q.codec = Text(p, "codec");
    q.tagList = SplitList(Text(p, "tagList"));
    // Assigned only when sent, so the default order "name" stays otherwise. An order sent empty
    // does replace it and is rejected below.
    if (p.count("order"))
        q.order = Text(p, "order");
    bool https = false;
    // The chain stops at the first bad parameter, so error describes that one.
    if (!ReadBool(p, "nameExact", q.nameExact, error) ||
        !ReadBool(p, "countryExact", q.countryExact, error) ||
        !ReadBool(p, "stateExact", q.stateExact, error) ||
        !ReadBool(p, "languageExact", q.languageExact, error) ||
        !ReadBool(p, "tagExact", q.tagExact, error) || !ReadBool(p, "reverse", q.reverse, error) ||
        !ReadBool(p, "hidebroken", q.hidebroken, error) || !ReadBool(p, "is_https", https, error) ||
        !ReadCount(p, "offset", q.offset, error) || !ReadCount(p, "limit", q.limit, error))
        return std::nullopt;
    // isHttps has three states: unset filters nothing, true keeps https stations, and false keeps
    // only the others. The local bool alone could not tell false from not sent.
    if (p.count("is_https"))
        q.isHttps = https;
    // Checked here because Run dereferences the result of OrderBy without testing it.
    if (!OrderBy(q.order)) {
        error = "unknown order '" + q.order + "'";
        return std::nullopt;
    }
    return q;
}

// All filters must pass; the first that fails ends the test.
bool StationQuery::Matches(const FakeStation& s) const {
    if (hidebroken && !s.lastcheckok)
        return false;
    if (!TextMatch(s.name, name, nameExact) || !TextMatch(s.country, country, countryExact) ||
        !TextMatch(s.state, state, stateExact))
        return false;
    if (!countrycode.empty() && !EqualsNoCase(s.countrycode, countrycode))
        return false;
    if (!codec.empty() && !EqualsNoCase(s.codec, codec))
        return false;
    // With languageExact one whole item must match, so "german" finds "english,german" but "germ"
    // does not. Without it, the substring is searched in the whole comma-separated text.
    if (!language.empty() && !(languageExact ? AnyItem(s.language,
                                                       [&](const std::string& item) {
                                                           return EqualsNoCase(item, language);
                                                       })
                                             : ContainsNoCase(s.language, language)))
        return false;
    // Each tag is tested on its own, so a substring match cannot run across a comma.
    if (!tag.empty() && !AnyItem(s.tags, [&](const std::string& item) {
            return tagExact ? EqualsNoCase(item, tag) : ContainsNoCase(item, tag);
        }))
        return false;
    // For tags "jazz,smooth jazz", a tagList of "jazz,blues" fails because no whole tag equals
    // "blues".
    for (const auto& wanted : tagList)
        if (!AnyItem(s.tags, [&](const std::string& item) { return EqualsNoCase(item, wanted); }))
            return false;
    if (isHttps && (s.url.rfind("https://", 0) == 0) != *isHttps)
        return false;
    return true;
}

// The returned pointers refer to elements of stations, so they hold only while that vector lives
// and is not reallocated.
std::vector<const FakeStation*> StationQuery::Run(const std::vector<FakeStation>& stations) const {
    // Requires a known order. FromParams guarantees this; a query filled in by hand must see to it
    // itself.
    KeyOf keyOf = *OrderBy(order);
    std::vector<std::pair<SortKey, const FakeStation*>> hits;
    for (const auto& s : stations)
        if (Matches(s))
            hits.emplace_back(keyOf(s), &s);
    // Reverse swaps the operands instead of flipping the finished list, so stations with equal
    // keys keep their directory order in both directions.
    std::stable_sort(hits.begin(), hits.end(), [&](const auto& a, const auto& b) {
        return reverse ? b.first < a.first : a.first < b.first;
    });
    std::vector<const FakeStation*> page;
    // With 25 hits, offset 20 and limit 10, this takes hits 20 to 24. An offset past the end gives
    // an empty page.
    for (size_t i = offset; i < hits.size() && page.size() < limit; ++i)
        page.push_back(hits[i].second);
    return page;
}

std::optional<ListQuery> ListQuery::FromParams(const ParamMap& p, std::string& error) {
    ListQuery q;
    bool hidebroken = false;
    std::string order = p.count("order") ? p.at("order") : "name";
    if (order != "name" && order != "stationcount") {
        error = "unknown order '" + order + "'";
        return std::nullopt;
    }
    q.byCount = order == "stationcount";
    if (!ReadBool(p, "reverse", q.reverse, error) ||
        !ReadBool(p, "hidebroken", hidebroken, error) || !ReadCount(p, "offset", q.offset, error) ||
        !ReadCount(p, "limit", q.limit, error))
        return std::nullopt;
    return q;
}

// Works on its own copy of the rows, so the order and size of the caller's list stay as they were.
std::vector<CountRow> ListQuery::Apply(std::vector<CountRow> rows) const {
    std::stable_sort(rows.begin(), rows.end(), [&](const CountRow& a, const CountRow& b) {
        bool less = byCount ? a.stationcount < b.stationcount : a.name < b.name;
        bool greater = byCount ? b.stationcount < a.stationcount : b.name < a.name;
        return reverse ? greater : less;
    });
    // Must come before the erase, whose end iterator would otherwise lie beyond the last row.
    if (offset >= rows.size())
        return {};
    rows.erase(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(offset));
    // Only ever shrinks: resizing 2 rows to a limit of 5 would append 3 blank ones.
    if (rows.size() > limit)
        rows.resize(limit);
    return rows;
}

nlohmann::ordered_json StationToJson(const FakeStation& s) {
    using Json = nlohmann::ordered_json;
    // Absent coordinates become null, which keeps them distinct from a real 0. Both branches name
    // Json so that the conditional has a single type.
    auto geo = [](const std::optional<double>& v) { return v ? Json(*v) : Json(nullptr); };
    // The ISO time joins characters 0 to 9, a "T", the text from character 11 and a "Z", dropping
    // the blank between. lastchangetime needs at least 11 characters, or substr throws.
    return Json{
        {"changeuuid", s.changeuuid},
        {"stationuuid", s.stationuuid},
        {"serveruuid", nullptr},
        {"name", s.name},
        {"url", s.url},
        {"url_resolved", s.url_resolved},
        {"homepage", s.homepage},
        {"favicon", s.favicon},
        {"tags", s.tags},
        {"country", s.country},
        {"countrycode", s.countrycode},
        {"iso_3166_2", nullptr},
        {"state", s.state},
        {"language", s.language},
        {"languagecodes", s.languagecodes},
        {"votes", s.votes},
        {"lastchangetime", s.lastchangetime},
        {"lastchangetime_iso8601",
         s.lastchangetime.substr(0, 10) + "T" + s.lastchangetime.substr(11) + "Z"},
        {"codec", s.codec},
        {"bitrate", s.bitrate},
        {"hls", s.hls ? 1 : 0},
        {"lastcheckok", s.lastcheckok ? 1 : 0},
        {"lastchecktime", s.lastchangetime},
        {"clicktimestamp", s.lastchangetime},
        {"clickcount", s.clickcount},
        {"clicktrend", s.clicktrend},
        {"ssl_error", s.ssl_error},
        {"geo_lat", geo(s.geo_lat)},
        {"geo_long", geo(s.geo_long)},
        {"has_extended_info", false},
    };
}

} // namespace fakes
