#pragma once

#include "RadioBrowserData.h"

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace fakes {

using ParamMap = std::map<std::string, std::string>;

// The station search as the directory runs it: `name`, `country`, `state` and `language` match
// case-insensitive substrings (whole values with their `...Exact` flag), `countrycode` ignores
// case, `tag` matches a substring of any tag (a whole tag with `tagExact`), `tagList` needs every
// listed tag; booleans are only "true" or "false"; empty values filter nothing; unknown
// parameters are ignored.
struct StationQuery {
    std::string name, country, countrycode, state, language, tag, codec;
    std::vector<std::string> tagList;
    bool nameExact = false, countryExact = false, stateExact = false, languageExact = false,
         tagExact = false, reverse = false, hidebroken = false;
    std::optional<bool> isHttps;
    std::string order = "name";
    size_t offset = 0;
    size_t limit = 100000;

    static std::optional<StationQuery> FromParams(const ParamMap& params, std::string& error);
    bool Matches(const FakeStation& s) const;
    std::vector<const FakeStation*> Run(const std::vector<FakeStation>& stations) const;
};

// order (name or stationcount), reverse, offset, limit, hidebroken for the count lists.
struct ListQuery {
    bool byCount = false;
    bool reverse = false;
    size_t offset = 0;
    size_t limit = 100000;

    static std::optional<ListQuery> FromParams(const ParamMap& params, std::string& error);
    std::vector<CountRow> Apply(std::vector<CountRow> rows) const;
};

nlohmann::ordered_json StationToJson(const FakeStation& s);

} // namespace fakes
