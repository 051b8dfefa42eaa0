/*
 * Answers POST /song with a status and body that a test can swap while the server runs; one lock
 * keeps the two a matching pair.
 */
#include "FakeFrontService.h"

#include <httplib.h>

namespace fakes {

// Stops here because handlers use this class's members, which are gone once the base destructor
// runs.
FakeFrontService::~FakeFrontService() {
    stop();
}

void FakeFrontService::SetAnswer(int status, std::string body) {
    std::lock_guard guard(FAnswerLock);
    FStatus = status;
    FBody = std::move(body);
}

void FakeFrontService::Routes(httplib::Server& server) {
    server.Post("/song", [this](const httplib::Request& req, httplib::Response& res) {
        LogRequest({req.method, req.path, {}, req.body, req.get_header_value("User-Agent")});
        std::lock_guard guard(FAnswerLock);
        res.status = FStatus;
        res.set_content(FBody, "application/json");
    });
}

} // namespace fakes
