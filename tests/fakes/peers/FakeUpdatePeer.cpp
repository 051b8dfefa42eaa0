/*
 * Serves the update text over a JSON POST and a plain GET. Both take it from Body, so one answer
 * mode switches them together. The stored file, the mode and the posted bodies share one mutex,
 * because tests change or read them while server threads answer. Body takes that mutex itself, so
 * a handler must not hold it when calling Body.
 */
#include "FakeUpdatePeer.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

namespace fakes {

namespace {

const char* const kPlatform = "Linux";

// The text with the lines of one section (header to the next header) left out.
std::string WithoutSection(const std::string& text, const std::string& section) {
    std::string out;
    bool skipping = false;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // The line break stays part of the line, so kept lines are copied unchanged; a last line
        // without a break ends with the text.
        end = end == std::string::npos ? text.size() : end + 1;
        const std::string line = text.substr(start, end - start);
        // Each header decides anew: skipping starts at the named section and ends at the next
        // other header, which is kept.
        if (!line.empty() && line[0] == '[')
            skipping = line.rfind("[" + section + "]", 0) == 0;
        if (!skipping)
            out += line;
        start = end;
    }
    return out;
}

} // namespace

FakeUpdatePeer::FakeUpdatePeer() : ini_(UpdateIni(kPlatform, "1.0.0")) {}

std::string FakeUpdatePeer::UpdateIni(const std::string& platform, const std::string& version,
                                      const std::string& configAndSections) {
    // Version "1.0.0" gives MajorVersion=1.0.0 and MinorVersion=1.0.0.1.
    return "[Config]\r\n" + configAndSections + "\r\n[Info_" + platform +
           "]\r\nMajorVersion=" + version + "\r\nMinorVersion=" + version +
           ".1\r\nDataDate=2026-12-01\r\n";
}

void FakeUpdatePeer::SetUpdateIni(std::string text) {
    std::lock_guard guard(mutex_);
    ini_ = std::move(text);
}

void FakeUpdatePeer::SetAnswer(Answer answer) {
    std::lock_guard guard(mutex_);
    answer_ = answer;
}

std::vector<std::string> FakeUpdatePeer::PostedRequests() const {
    std::lock_guard guard(mutex_);
    return posted_;
}

std::string FakeUpdatePeer::Body() const {
    std::lock_guard guard(mutex_);
    switch (answer_) {
    case Answer::UpdateFile:
        return ini_;
    case Answer::Html:
        // The page contains a section and a version on purpose, so a client that parses it as an
        // update file would find 9.9.9.
        return "<!DOCTYPE html>\n<html><body><h1>Service unavailable</h1>\n[Info_Linux]\n"
               "MajorVersion=9.9.9\n</body></html>\n";
    case Answer::NotIni:
        return "MajorVersion 9.9.9 is out\nsee the web site\n";
    case Answer::Huge:
        return ini_ + "\r\n[Filler]\r\n" + std::string(8 << 20, 'x') + "\r\n";
    case Answer::NoSection:
        return WithoutSection(ini_, std::string("Info_") + kPlatform);
    }
    return ini_;
}

void FakeUpdatePeer::Mount(httplib::Server& server) {
    server.Post("/appinfo/update", [this](const httplib::Request& req, httplib::Response& res) {
        {
            std::lock_guard guard(mutex_);
            // Recorded before the answer is made, so a test that has its reply also finds the body
            // in PostedRequests.
            posted_.push_back(req.body);
        }
        // The mode is copied in a block of its own, so the lock is gone before Body locks again;
        // std::mutex is not recursive.
        Answer answer;
        {
            std::lock_guard guard(mutex_);
            answer = answer_;
        }
        if (answer == Answer::Html) {
            res.set_content(Body(), "text/html; charset=utf-8");
            return;
        }
        res.set_content(nlohmann::json{{"AppUpdateInfo", Body()}}.dump(), "application/json");
    });
    server.Get(std::string(cRemoteBaseDir) + "/App_Update.ini",
               [this](const httplib::Request&, httplib::Response& res) {
                   res.set_content(Body(), "text/plain; charset=utf-8");
               });
    server.Get("/download/VyrentaFM_Setup.exe",
               [](const httplib::Request&, httplib::Response& res) {
                   res.set_content(std::string("MZ fake setup\n"), "application/octet-stream");
               });
}

} // namespace fakes
