#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace fakes {

// One station as the directory describes it (the members the fake serves).
struct FakeStation {
    std::string stationuuid;
    std::string changeuuid;
    std::string name;
    std::string url;
    std::string url_resolved;
    std::string homepage;
    std::string favicon;
    std::string tags; // comma-separated, lower case
    std::string country;
    std::string countrycode;
    std::string state;
    std::string language;      // comma-separated
    std::string languagecodes; // comma-separated
    std::string codec = "MP3";
    int bitrate = 128;
    int votes = 0;
    int clickcount = 0;
    int clicktrend = 0;
    bool lastcheckok = true;
    bool hls = false;
    int ssl_error = 0;
    std::optional<double> geo_lat;
    std::optional<double> geo_long;
    std::string lastchangetime = "2026-11-02 10:00:00";
};

struct CountryEntry {
    std::string name;
    std::string code; // ISO 3166-1 alpha-2, upper case
};

struct LanguageEntry {
    std::string name;                // lower case, as the directory lists it
    std::optional<std::string> code; // ISO 639-1, lower case; some languages have none
};

struct CountRow {
    std::string name;
    std::optional<std::string> code;
    int stationcount = 0;
};

// A deterministic directory: the same seed always gives the same stations.
class RadioBrowserData {
public:
    static RadioBrowserData Generate(uint64_t seed, size_t stationCount = 20000);

    // Adds stations from a JSON file: an array of station objects; missing members get
    // defaults, a missing stationuuid a generated one. False with a message on a bad file.
    bool LoadExtraStations(const std::string& path, std::string& error);
    void AddStation(FakeStation station);

    std::vector<FakeStation>& Stations() { return stations_; }
    const std::vector<FakeStation>& Stations() const { return stations_; }
    FakeStation* FindByUuid(const std::string& uuid);

    // Aggregates as the directory lists them (broken stations included).
    std::vector<CountRow> Countries() const;
    std::vector<CountRow> Languages() const;
    std::vector<CountRow> Tags() const;

    static const std::vector<CountryEntry>& KnownCountries();
    static const std::vector<LanguageEntry>& KnownLanguages();

private:
    std::vector<FakeStation> stations_;
    uint64_t uuidState_ = 0x5eed;
};

// Splits "a,b, c" into trimmed, non-empty items.
std::vector<std::string> SplitList(const std::string& text);
std::string AsciiLower(std::string text);

} // namespace fakes
