#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kSourceRoot = VYRENTA_SOURCE_DIR;

// The inner layers of src/core, lowest first. A folder includes its own headers and those of
// folders on a lower level, never a neighbour on its own level nor anything above it.
const std::map<std::string, int> kCoreLevels = {
    {"log", 0},        {"util", 1},        {"config", 2},  {"store", 2},     {"player", 2},
    {"account", 3},    {"ads", 3},         {"backend", 3}, {"directory", 3}, {"health", 3},
    {"nowplaying", 3}, {"stationlist", 3}, {"thumbs", 3},  {"library", 4},   {"session", 4},
    {"alarm", 5},      {"cast", 5},
};

// Which top folders of src/ each top folder may include.
const std::map<std::string, std::set<std::string>> kTopAllowed = {
    {"core", {"core"}},
    {"audio", {"audio", "core"}},
    {"ui", {"ui", "core"}},
    {"desktop", {"desktop", "core"}},
    {"app", {"app", "audio", "core", "desktop", "ui"}},
};

struct TInclude {
    fs::path file;
    int line = 0;
    std::string target; // as written between the quotes
};

bool IsSource(const fs::path& path) {
    const auto ext = path.extension();
    return ext == ".cpp" || ext == ".h";
}

std::vector<fs::path> SourcesBelow(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && IsSource(entry.path()))
            files.push_back(entry.path());
    return files;
}

std::vector<std::string> LinesOf(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::vector<TInclude> QuotedIncludes(const fs::path& file) {
    static const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::vector<TInclude> found;
    const auto lines = LinesOf(file);
    for (size_t i = 0; i < lines.size(); ++i) {
        std::smatch match;
        if (std::regex_search(lines[i], match, include))
            found.push_back({file, static_cast<int>(i) + 1, match[1].str()});
    }
    return found;
}

// The first path part of `path` below `root` ("core/util/X.h" -> "core").
std::string FirstPart(const fs::path& path) {
    return path.empty() ? std::string() : path.begin()->string();
}

std::string SecondPart(const fs::path& path) {
    auto it = path.begin();
    if (it == path.end() || ++it == path.end())
        return {};
    return it->string();
}

std::string Where(const TInclude& inc) {
    return fs::relative(inc.file, kSourceRoot).string() + ":" + std::to_string(inc.line) +
           " includes \"" + inc.target + "\"";
}

// Only includes of our own folders count; a header beside the file ("Foo.h") stays inside.
bool NamesTopFolder(const std::string& target) {
    return kTopAllowed.count(FirstPart(fs::path(target))) > 0;
}

TEST(Layering, EveryCoreFolderHasALevel) {
    for (const auto& entry : fs::directory_iterator(kSourceRoot / "core"))
        if (entry.is_directory()) {
            EXPECT_TRUE(kCoreLevels.count(entry.path().filename().string()))
                << "src/core/" << entry.path().filename().string()
                << " has no place in the layering of docs/architecture.md";
        }
}

TEST(Layering, TopFoldersIncludeOnlyWhatTheyMay) {
    for (const auto& [top, allowed] : kTopAllowed) {
        ASSERT_TRUE(fs::is_directory(kSourceRoot / top)) << top;
        for (const auto& file : SourcesBelow(kSourceRoot / top))
            for (const auto& inc : QuotedIncludes(file)) {
                if (!NamesTopFolder(inc.target))
                    continue;
                EXPECT_TRUE(allowed.count(FirstPart(fs::path(inc.target)))) << Where(inc);
            }
    }
}

TEST(Layering, CoreFoldersIncludeOnlyLowerLevels) {
    for (const auto& [folder, level] : kCoreLevels) {
        const fs::path path = kSourceRoot / "core" / folder;
        ASSERT_TRUE(fs::is_directory(path)) << "src/core/" << folder;
        for (const auto& file : SourcesBelow(path))
            for (const auto& inc : QuotedIncludes(file)) {
                const fs::path target(inc.target);
                if (FirstPart(target) != "core")
                    continue;
                const std::string other = SecondPart(target);
                if (other == folder)
                    continue;
                const auto it = kCoreLevels.find(other);
                ASSERT_NE(it, kCoreLevels.end()) << Where(inc);
                EXPECT_LT(it->second, level)
                    << Where(inc) << ": " << folder << " (level " << level << ") may not use "
                    << other << " (level " << it->second << ")";
            }
    }
}

// The widgets reach the database only through the core services that own it: no file of
// src/ui names the store's own functions or rows.
TEST(Layering, WidgetsNeverCallTheStore) {
    static const std::regex storeCall(R"((^|[^A-Za-z0-9_])Store::)");
    for (const auto& file : SourcesBelow(kSourceRoot / "ui")) {
        const auto lines = LinesOf(file);
        for (size_t i = 0; i < lines.size(); ++i)
            EXPECT_FALSE(std::regex_search(lines[i], storeCall))
                << fs::relative(file, kSourceRoot).string() << ":" << i + 1
                << " calls the store: " << lines[i];
    }
}

} // namespace
