/*
 * Keeps a mutex-guarded list of requests in arrival order and parses query strings into ordered
 * pairs. Readers get copies, so a result stays valid while other threads add requests or clear the
 * log. The parser splits the raw text first and decodes each piece afterwards.
 */
#include "RequestLog.h"

namespace fakes {

std::optional<std::string> LoggedRequest::Param(const std::string& name) const {
    for (const auto& [key, value] : params)
        if (key == name)
            return value;
    return std::nullopt;
}

void RequestLog::Add(LoggedRequest request) {
    std::lock_guard lock(mutex_);
    requests_.push_back(std::move(request));
}

std::vector<LoggedRequest> RequestLog::All() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

std::vector<LoggedRequest> RequestLog::ForPath(const std::string& path) const {
    std::lock_guard lock(mutex_);
    std::vector<LoggedRequest> out;
    for (const auto& r : requests_)
        if (r.path == path)
            out.push_back(r);
    return out;
}

std::optional<LoggedRequest> RequestLog::LastForPath(const std::string& path) const {
    // ForPath takes and releases the mutex itself. Locking here as well would deadlock, since
    // std::mutex is not recursive.
    auto all = ForPath(path);
    if (all.empty())
        return std::nullopt;
    return all.back();
}

size_t RequestLog::CountUnder(const std::string& prefix) const {
    std::lock_guard lock(mutex_);
    size_t count = 0;
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test.
    for (const auto& r : requests_)
        count += r.path.rfind(prefix, 0) == 0 ? 1 : 0;
    return count;
}

void RequestLog::Clear() {
    std::lock_guard lock(mutex_);
    requests_.clear();
}

namespace {

// Gives 0 to 15 for a hex digit in either case and -1 for any other character.
int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::string Decode(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '+') {
            // In query strings a plus sign stands for a space; a literal plus arrives as %2B.
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
                   HexValue(text[i + 2]) >= 0) {
            // "%41" gives 4 * 16 + 1 = 65, the letter A. An incomplete or non-hex escape falls
            // through to the last branch and stays as written.
            out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

QueryParams ParseQueryInOrder(const std::string& query) {
    QueryParams params;
    size_t start = 0;
    // The last item sets start to size + 1, which ends the loop. An empty query makes one pass and
    // adds nothing.
    while (start <= query.size()) {
        size_t end = query.find('&', start);
        if (end == std::string::npos)
            end = query.size();
        std::string item = query.substr(start, end - start);
        if (!item.empty()) {
            auto eq = item.find('=');
            // Only the first equals sign separates, so "a=b=c" gives the value "b=c", and a bare
            // "a" gets an empty value. Decoding after the split keeps an encoded %26 or %3D inside
            // its item.
            if (eq == std::string::npos)
                params.emplace_back(Decode(item), "");
            else
                params.emplace_back(Decode(item.substr(0, eq)), Decode(item.substr(eq + 1)));
        }
        start = end + 1;
    }
    return params;
}

} // namespace fakes
