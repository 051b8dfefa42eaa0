#pragma once

#include "FakeHttpServer.h"

namespace fakes {

// The maker's front service as far as song sharing goes: POST /song answers with the
// body set by SetAnswer (default {"SongID":"S0NG1D"}).
class FakeFrontService : public FakeHttpServer {
public:
    ~FakeFrontService() override;
    void SetAnswer(int status, std::string body);

protected:
    void Routes(httplib::Server& server) override;

private:
    std::mutex FAnswerLock;
    int FStatus = 200;
    std::string FBody = R"({"SongID":"S0NG1D"})";
};

} // namespace fakes
