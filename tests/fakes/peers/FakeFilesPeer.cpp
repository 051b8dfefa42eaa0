/*
 * Serves single files from one folder under /files/, reading them anew for each request, so edits
 * show without a restart. The type sent follows from the ending of the name.
 */
#include "FakeFilesPeer.h"

#include <fstream>
#include <httplib.h>
#include <sstream>

namespace fakes {

namespace {

bool EndsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

} // namespace

FakeFilesPeer::FakeFilesPeer(std::string folder) : folder_(std::move(folder)) {}

std::string FakeFilesPeer::ContentType(const std::string& name) {
    // Endings are matched with their case, so "a.PLS" gets the general type. The order is free:
    // "a.m3u8" does not end in ".m3u".
    static const std::pair<const char*, const char*> types[] = {
        {".pls", "audio/x-scpls"},
        {".m3u", "audio/x-mpegurl"},
        {".m3u8", "application/vnd.apple.mpegurl"},
        {".xspf", "application/xspf+xml"},
        {".json", "application/json"},
    };
    for (const auto& [ext, type] : types)
        if (EndsWith(name, ext))
            return type;
    return "application/octet-stream";
}

void FakeFilesPeer::Mount(httplib::Server& server) {
    // The pattern admits no "/" and no leading dot, so a name never leaves the folder.
    server.Get(R"(/files/([A-Za-z0-9_-][A-Za-z0-9._-]{0,99}))",
               [this](const httplib::Request& req, httplib::Response& res) {
                   // The captured part of the path, already limited by the pattern.
                   const std::string name = req.matches[1];
                   std::ifstream in(folder_ + "/" + name, std::ios::binary);
                   if (!in) {
                       res.status = 404;
                       return;
                   }
                   std::ostringstream bytes;
                   // Reads the whole file into memory, in binary mode so that no byte is changed.
                   bytes << in.rdbuf();
                   res.set_content(bytes.str(), ContentType(name));
               });
}

} // namespace fakes
