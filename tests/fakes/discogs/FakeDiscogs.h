#pragma once

#include "FakeHttpServer.h"

#include <map>
#include <string>
#include <vector>

namespace fakes {

// A stand-in for the Discogs search API and its picture server.
//   GET /database/search?query=..&per_page=..&key=..&secret=..
//       401 for a wrong key or secret, else the answer set for the (lower-case) query,
//       or 200 with no results.
//   GET /img/<w>x<h>.png | .jpg   a picture of that size
//   GET /img/bomb.png             a tiny file that declares a 8000 x 8000 picture
//   GET /img/garbage.jpg          bytes that are no picture
class FakeDiscogs : public FakeHttpServer {
public:
    struct Result {
        std::string Title;
        std::string Year;
        long Id = 0;
        std::string Thumb; // "{base}" is replaced by the server's base URL
        std::string Uri;
    };
    struct Answer {
        int Status = 200;
        int DelayMs = 0;
        std::vector<Result> Results;
    };

    FakeDiscogs(std::string key, std::string secret);
    ~FakeDiscogs() override;

    void SetAnswer(const std::string& query, Answer answer);
    std::string PictureUrl(int w, int h, const std::string& ext = "png") const;
    int SearchCount() const;  // requests to /database/search
    int PictureCount() const; // requests to /img/...

protected:
    void Routes(httplib::Server& server) override;

private:
    std::string SearchBody(const Answer& answer) const;

    std::string FKey;
    std::string FSecret;
    mutable std::mutex FAnswersLock;
    std::map<std::string, Answer> FAnswers;
};

} // namespace fakes
