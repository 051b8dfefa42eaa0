#pragma once

#include "FakeServerHost.h"
#include "core/util/Http.h"
#include "core/util/NetworkTrust.h"

#include <QTemporaryDir>
#include <chrono>
#include <gtest/gtest.h>
#include <httplib.h>
#include <thread>

namespace httptest {

// Routes for the transfer rules: an echo of what arrived, a large answer, redirects and an
// answer that trickles a byte at a time (not a text type, so that the server does not gzip and
// hold the bytes back).
class HttpRulesPeer : public fakes::FakePeer {
public:
    explicit HttpRulesPeer(const fakes::FakeServerHost& host) : host_(host) {}

    void Mount(httplib::Server& server) override {
        server.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("User-Agent") + "|" +
                                req.get_header_value("Content-Type") + "|" + req.body,
                            "text/plain");
        });
        server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(kBigSize, 'x'), "application/octet-stream");
        });
        server.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello", "text/plain");
        });
        server.Get("/to-http", [this](const httplib::Request&, httplib::Response& res) {
            res.set_redirect(host_.HttpBaseUrl() + "/hello");
        });
        server.Get("/to-https", [this](const httplib::Request&, httplib::Response& res) {
            res.set_redirect(host_.HttpsBaseUrl() + "/hello");
        });
        server.Get("/trickle", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider(
                "application/octet-stream", [](size_t, httplib::DataSink& sink) {
                    for (int i = 0; i < 100 && sink.is_writable(); ++i) {
                        if (!sink.write("x", 1))
                            return false;
                        std::this_thread::sleep_for(std::chrono::milliseconds(50));
                    }
                    sink.done();
                    return true;
                });
        });
    }

    static constexpr size_t kBigSize = 1 << 20;

private:
    const fakes::FakeServerHost& host_;
};

// One fake host with the transfer routes and a trusted test CA for a whole suite.
class HttpRulesSuite : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        host_ = new fakes::FakeServerHost();
        host_->AddPeer(std::make_shared<HttpRulesPeer>(*host_));
        ASSERT_TRUE(host_->Start());
        static QTemporaryDir caDir;
        const QString caFile = caDir.filePath(QStringLiteral("test-ca.pem"));
        ASSERT_TRUE(host_->Ca().WriteCaPem(caFile.toStdString()));
        ASSERT_EQ(VyrUtil::InstallExtraCaFile(caFile), 1);
    }
    static void TearDownTestSuite() {
        delete host_;
        host_ = nullptr;
    }

    static VyrUtil::THttpRequest Get(const std::string& base, const char* path) {
        VyrUtil::THttpRequest call;
        call.url = QUrl(QString::fromStdString(base + path));
        call.timeouts = {3000, 3000, 0};
        return call;
    }

    static inline fakes::FakeServerHost* host_ = nullptr;
};

} // namespace httptest
