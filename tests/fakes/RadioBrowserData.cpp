/*
 * Builds the station set the fake directory serves and counts it by country, language and tag.
 * Generate draws each station from a seeded random sequence and mixes in awkward cases at fixed
 * index patterns, while AddStation and LoadExtraStations append further stations to the same list.
 * The three count methods walk that list on each call, so they include stations added up to then.
 * The sequence is shared by everything Generate draws: adding, removing or moving one draw changes
 * the data that follows it, even for the same seed.
 */
#include "RadioBrowserData.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

namespace fakes {
namespace {

// splitmix64: portable, so a seed gives the same data set with every standard library.
class Random {
public:
    explicit Random(uint64_t seed) : state_(seed) {}
    uint64_t Next() {
        uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    // An empty range gives 0 without a draw, so it does not advance the sequence.
    size_t Below(size_t n) { return n == 0 ? 0 : static_cast<size_t>(Next() % n); }
    // Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53, so the result
    // is at least 0 and below 1.
    double Unit() { return static_cast<double>(Next() >> 11) / 9007199254740992.0; }
    // Small indices much more often than large ones, like real popularity.
    size_t Skewed(size_t n) {
        // Multiplying three values below 1 pulls the result towards 0: with n = 490 and three
        // draws of 0.5 the index is 61. n must be at least 1, since n - 1 would wrap for 0.
        return std::min(n - 1, static_cast<size_t>(n * Unit() * Unit() * Unit()));
    }
    bool Chance(int percent) { return Below(100) < static_cast<size_t>(percent); }

private:
    uint64_t state_;
};

// Lays 128 input bits out as a version 4 UUID. The fixed 4 replaces the version digit, and 0x8000
// with the 0x3fff mask forces the variant digit into 8 to b: top bits 0xffff give "bfff". The text
// has 36 characters, so it fits the buffer with its terminator.
std::string MakeUuid(uint64_t a, uint64_t b) {
    char text[40];
    std::snprintf(text, sizeof text, "%08x-%04x-4%03x-%04x-%012llx", static_cast<unsigned>(a >> 32),
                  static_cast<unsigned>((a >> 16) & 0xffff), static_cast<unsigned>(a & 0xfff),
                  static_cast<unsigned>(0x8000 | ((b >> 48) & 0x3fff)),
                  static_cast<unsigned long long>(b & 0xffffffffffffULL));
    return text;
}

const std::vector<std::string>& BaseGenres() {
    static const std::vector<std::string> genres = {
        "pop",
        "rock",
        "news",
        "talk",
        "jazz",
        "classical",
        "dance",
        "electronic",
        "hits",
        "country",
        "oldies",
        "top 40",
        "house",
        "chillout",
        "ambient",
        "metal",
        "hip hop",
        "rap",
        "blues",
        "soul",
        "funk",
        "reggae",
        "latin",
        "salsa",
        "folk",
        "indie",
        "alternative",
        "techno",
        "trance",
        "lounge",
        "r&b",
        "gospel",
        "christian",
        "sports",
        "schlager",
        "world music",
        "disco",
        "punk",
        "k-pop",
        "j-pop",
        "bollywood",
        "easy listening",
        "instrumental",
        "soundtrack",
        "public radio",
        "community radio",
        "college radio",
        "religion",
        "culture",
        "kids",
        "comedy",
        "drum and bass",
        "dubstep",
        "lo-fi",
        "swing",
        "bossa nova",
        "flamenco",
        "tango",
        "chanson",
        "variety",
        "adult contemporary",
        "ska",
        "grunge",
        "new wave",
        "synthwave",
        "bluegrass",
        "opera",
        "baroque",
        "piano",
        "ballads",
    };
    return genres;
}

std::vector<std::string> BuildTagPool() {
    static const char* prefixes[] = {"", "classic ", "80s ", "90s ", "70s ", "top ", "local "};
    std::vector<std::string> pool;
    for (const char* prefix : prefixes)
        for (const auto& genre : BaseGenres())
            pool.push_back(prefix + genre);
    return pool; // 7 x 70 = 490 tags, the plain genres first (the most used)
}

const char* const kWords[] = {
    "Antenne", "Sky",      "Wave",    "Blue",   "Sun",   "City",    "Metro", "Star",
    "Planet",  "Coast",    "Capital", "Energy", "Nova",  "Horizon", "Pulse", "Vibe",
    "Echo",    "Classic",  "Smooth",  "Groove", "Heart", "Kiss",    "Magic", "Jam",
    "Mix",     "Tropical", "Alpine",  "Nordic", "Delta", "Lake",
};
const char* const kAccented[] = {"Rádio",    "Élan",   "Café", "Música", "Ñandú",   "Señal",
                                 "Ökostrom", "Żywiec", "Ünlü", "Zürich", "Ålesund", "Česká"};

std::string Pick(Random& rng, const char* const* list, size_t n) {
    return list[rng.Below(n)];
}

// The index tests run before the random shapes, so the awkward names turn up at known places
// whatever the seed: 5 gets an ampersand, 7 underscores, 11 a leading dash, 13 accents and 17 a
// very long name. If an index matches several tests, the first one wins.
std::string BuildName(Random& rng, size_t index, const std::string& genre) {
    std::string word = Pick(rng, kWords, std::size(kWords));
    std::string n = std::to_string(index);
    if (index % 97 == 5)
        return word + " Rock & Roll " + n;
    if (index % 89 == 7)
        return "My_" + word + "_Radio_" + n;
    if (index % 131 == 11)
        return "- " + word + " FM " + n;
    if (index % 53 == 13)
        return Pick(rng, kAccented, std::size(kAccented)) + " " + word + " " + n;
    if (index % 71 == 17)
        return word + " Radio " + n + " - The Very Best Of " + genre +
               " Around The Clock, Non-Stop And Commercial Free";
    switch (rng.Below(4)) {
    case 0:
        return word + " " + genre + " Radio " + n;
    case 1:
        return "Radio " + word + " " + n;
    case 2:
        // Gives a frequency from 88.0 to 107.9. This shape leaves out the index, so two stations
        // can share such a name.
        return word + " FM " + std::to_string(88 + rng.Below(20)) + "." +
               std::to_string(rng.Below(10));
    default:
        return "The " + word + " " + n;
    }
}

// Draws up to five tags, mostly from the front of the pool. A tag drawn twice is kept once, so a
// station may end up with fewer than count, and a count of 0 gives an empty string. No pool tag
// contains a comma, so SplitList gets the same tags back.
std::string BuildTags(Random& rng, const std::vector<std::string>& pool) {
    size_t count = rng.Below(6);
    std::vector<std::string> chosen;
    for (size_t i = 0; i < count; ++i) {
        const std::string& tag = pool[rng.Skewed(pool.size())];
        if (std::find(chosen.begin(), chosen.end(), tag) == chosen.end())
            chosen.push_back(tag);
    }
    std::string out;
    for (const auto& tag : chosen)
        out += (out.empty() ? "" : ",") + tag;
    return out;
}

// The first station for a key creates the row; later ones raise its count and overwrite name and
// code, so the last station's code stays.
void AddCount(std::map<std::string, CountRow>& counts, const std::string& key,
              const std::string& name, const std::optional<std::string>& code) {
    auto& row = counts[key];
    row.name = name;
    row.code = code;
    ++row.stationcount;
}

// The map already iterates in key order. That order compares bytes, so capitals come before small
// letters and accented UTF-8 letters after both.
std::vector<CountRow> SortedByName(const std::map<std::string, CountRow>& counts) {
    std::vector<CountRow> out;
    for (const auto& [key, row] : counts)
        out.push_back(row);
    return out;
}

} // namespace

// Changes only A to Z, whatever the locale, so the bytes of accented UTF-8 letters pass through:
// "Élan FM" becomes "Élan fm".
std::string AsciiLower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// Splits at commas, trims spaces and drops empty items: " pop ,, rock" gives "pop" and "rock". For
// an item of spaces the first erase removes everything, and npos + 1 wraps to 0, so the second
// erase is harmless.
std::vector<std::string> SplitList(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(',', start);
        if (end == std::string::npos)
            end = text.size();
        std::string item = text.substr(start, end - start);
        item.erase(0, item.find_first_not_of(' '));
        item.erase(item.find_last_not_of(' ') + 1);
        if (!item.empty())
            out.push_back(item);
        start = end + 1;
    }
    return out;
}

RadioBrowserData RadioBrowserData::Generate(uint64_t seed, size_t stationCount) {
    RadioBrowserData data;
    // Ids for stations added later come from this separate state, so AddStation does not depend on
    // how many draws were made here.
    data.uuidState_ = seed ^ 0xa5a5a5a5ULL;
    Random rng(seed);
    const auto& countries = KnownCountries();
    const auto& languages = KnownLanguages();
    const auto tagPool = BuildTagPool();
    data.stations_.reserve(stationCount);
    for (size_t i = 0; i < stationCount; ++i) {
        FakeStation s;
        s.stationuuid = MakeUuid(rng.Next(), rng.Next());
        s.changeuuid = MakeUuid(rng.Next(), rng.Next());
        // Every country gets a few stations, then popularity decides.
        size_t c = i < countries.size() * 3 ? i % countries.size() : rng.Skewed(countries.size());
        s.country = countries[c].name;
        s.countrycode = countries[c].code;
        s.state = rng.Chance(60) ? "Region " + std::to_string(rng.Below(12)) : "";
        // Country and language lists are matched by position: country 13, The Netherlands, gets
        // entry 13, Dutch. The country list is longer, so the remainder wraps back to the start.
        const auto& primary = languages[c % languages.size()];
        const auto& other = i < languages.size() * 2 ? languages[i % languages.size()]
                                                     : languages[rng.Skewed(languages.size())];
        // The first stations speak every known language once, so each one is listed.
        const auto& lang = i < languages.size() ? languages[i] : (rng.Chance(75) ? primary : other);
        // The first stations skip the 5 percent chance of having no language. In the rest that
        // chance leaves both the names and the codes empty.
        if (i < languages.size() || !rng.Chance(5)) {
            s.language = lang.name;
            s.languagecodes = lang.code.value_or("");
            if (rng.Chance(10) && other.name != lang.name) {
                s.language += "," + other.name;
                // A second language without a code adds its name only: "english,kölsch" keeps the
                // codes "en", so the two lists can differ in length.
                s.languagecodes += other.code ? "," + *other.code : "";
            }
        }
        s.tags = BuildTags(rng, tagPool);
        std::string genre = s.tags.empty() ? "Music" : SplitList(s.tags).front();
        s.name = BuildName(rng, i, genre);
        // Station 19 takes the name of station 9 in small letters. Index i / 2 is below i, so that
        // station is already in the list.
        if (i % 151 == 19 && i > 0)
            s.name = AsciiLower(data.stations_[i / 2].name); // same station, other case
        std::string host = i % 29 == 3 ? "192.0.2." + std::to_string(1 + rng.Below(250)) + ":" +
                                             std::to_string(8000 + rng.Below(100))
                                       : "stream" + std::to_string(i) + ".example.net";
        s.url = (rng.Chance(40) ? "https://" : "http://") + host + "/live" +
                (rng.Chance(50) ? ".mp3" : "");
        // Station 23 gets the URL of station 16. This must come before url_resolved is copied
        // below, so that both fields hold the shared address.
        if (i % 163 == 23 && i > 0)
            s.url = data.stations_[i - 7].url; // another entry for the same stream
        s.url_resolved = s.url;
        s.homepage =
            rng.Chance(90) ? "https://www.station" + std::to_string(i) + ".example.org/" : "";
        s.favicon = rng.Chance(88)
                        ? "https://www.station" + std::to_string(i) + ".example.org/logo.png"
                        : "";
        s.codec = rng.Chance(70) ? "MP3" : (rng.Chance(60) ? "AAC" : "OGG");
        // One in ten stations has bitrate 0; the others have 64, 96, 128, 160 or 192.
        s.bitrate = rng.Chance(10) ? 0 : 64 + static_cast<int>(rng.Below(5)) * 32;
        s.votes = static_cast<int>(rng.Skewed(5000));
        s.clickcount = static_cast<int>(rng.Skewed(20000));
        s.clicktrend = static_cast<int>(rng.Below(41)) - 20;
        s.lastcheckok = !rng.Chance(6);
        s.ssl_error = rng.Chance(2) ? 1 : 0;
        s.hls = rng.Chance(3);
        // Latitude and longitude are set together or not at all, within -60 to 70 and -170 to 170
        // degrees.
        if (rng.Chance(40)) {
            s.geo_lat = -60.0 + rng.Unit() * 130.0;
            s.geo_long = -170.0 + rng.Unit() * 340.0;
        }
        data.stations_.push_back(std::move(s));
    }
    return data;
}

void RadioBrowserData::AddStation(FakeStation station) {
    // A given id is kept as it is and not compared with those in the list. The state moves on with
    // each id made here, so stations added in a row get different ones.
    if (station.stationuuid.empty()) {
        uuidState_ += 0x9e3779b97f4a7c15ULL;
        station.stationuuid = MakeUuid(uuidState_, uuidState_ * 31 + stations_.size());
    }
    if (station.url_resolved.empty())
        station.url_resolved = station.url;
    stations_.push_back(std::move(station));
}

bool RadioBrowserData::LoadExtraStations(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    // Parsing with exceptions off turns broken JSON into a discarded value, which is no array, so
    // it ends in the same error as a wrong top-level type.
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (!doc.is_array()) {
        error = path + ": expected a JSON array of station objects";
        return false;
    }
    for (const auto& item : doc) {
        if (!item.is_object() || !item.contains("name") || !item.contains("url")) {
            // Stations ahead of the bad entry have already been added and stay in the list.
            error = path + ": every station needs at least \"name\" and \"url\"";
            return false;
        }
        // The default applies when the key is absent. An empty stationuuid or url_resolved is then
        // filled in by AddStation.
        auto text = [&](const char* key) { return item.value(key, std::string()); };
        FakeStation s;
        s.stationuuid = text("stationuuid");
        s.name = text("name");
        s.url = text("url");
        s.url_resolved = text("url_resolved");
        s.homepage = text("homepage");
        s.favicon = text("favicon");
        s.tags = text("tags");
        s.country = text("country");
        s.countrycode = text("countrycode");
        s.state = text("state");
        s.language = text("language");
        s.languagecodes = text("languagecodes");
        s.codec = item.value("codec", std::string("MP3"));
        s.bitrate = item.value("bitrate", 128);
        s.clickcount = item.value("clickcount", 100000); // injected stations come first by clicks
        s.votes = item.value("votes", 0);
        s.lastcheckok = item.value("lastcheckok", 1) != 0;
        AddStation(std::move(s));
    }
    return true;
}

// Returns the first match, or null. The pointer leads into the station vector, so adding a station
// can invalidate it.
FakeStation* RadioBrowserData::FindByUuid(const std::string& uuid) {
    for (auto& s : stations_)
        if (s.stationuuid == uuid)
            return &s;
    return nullptr;
}

std::vector<CountRow> RadioBrowserData::Countries() const {
    std::map<std::string, CountRow> counts;
    for (const auto& s : stations_)
        if (!s.countrycode.empty())
            AddCount(counts, s.country, s.country, s.countrycode);
    return SortedByName(counts);
}

std::vector<CountRow> RadioBrowserData::Languages() const {
    // Names that repeat in the known list collapse to one entry here.
    std::map<std::string, std::optional<std::string>> codes;
    for (const auto& l : KnownLanguages())
        codes[l.name] = l.code;
    std::map<std::string, CountRow> counts;
    for (const auto& s : stations_)
        for (const auto& name : SplitList(s.language)) {
            // A station with "english,greek" counts once for each. A name outside the known list,
            // as an extra station may bring, is still listed but has no code.
            auto known = codes.find(name);
            AddCount(counts, name, name, known == codes.end() ? std::nullopt : known->second);
        }
    return SortedByName(counts);
}

std::vector<CountRow> RadioBrowserData::Tags() const {
    std::map<std::string, CountRow> counts;
    for (const auto& s : stations_)
        for (const auto& tag : SplitList(s.tags))
            AddCount(counts, tag, tag, std::nullopt);
    return SortedByName(counts);
}

} // namespace fakes
