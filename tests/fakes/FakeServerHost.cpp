/*
 * Runs one HTTP and one HTTPS server on the loopback address and passes each request through a
 * shared pre-routing step before a route sees it. That step logs the request, looks up a fault for
 * its path, and then answers on the spot, waits, or lets the mounted peers reply. Both servers
 * share one log, one fault plan and one peer list, so a fault set through one port also acts on
 * the other. Peers have to be added before Start, because that is where their routes are mounted.
 * Stop frees held requests first and joins the threads last.
 */
#include "FakeServerHost.h"

#include <chrono>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <openssl/bio.h>
#include <openssl/pem.h>

namespace fakes {
namespace {

// Sent for both the Status and the Garbage fault: HTML where a client expects JSON, so parsing it
// as JSON fails.
constexpr const char* kGarbagePage =
    "<!DOCTYPE html><html><head><title>502 Bad Gateway</title></head>"
    "<body><h1>Bad Gateway</h1><p>The upstream server is not available.</p></body></html>";

// Works on the raw target so the parameters keep the order the client sent: "/a?x=1&y=2" gives
// "x=1&y=2", and a target without '?' gives an empty string.
std::string QueryOf(const std::string& target) {
    auto q = target.find('?');
    return q == std::string::npos ? std::string() : target.substr(q + 1);
}

// The BIO reads straight from the string's memory and is freed here; the certificate is a separate
// object that the caller must free.
X509* ReadCert(const std::string& pem) {
    BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
    X509* cert = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    return cert;
}

EVP_PKEY* ReadKey(const std::string& pem) {
    BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
    EVP_PKEY* key = PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    return key;
}

nlohmann::ordered_json LogToJson(const std::vector<LoggedRequest>& all) {
    auto out = nlohmann::ordered_json::array();
    for (const auto& r : all) {
        // Parameters become [name, value] pairs in a list, not an object, so repeated names and
        // their order survive: tag=a&tag=b gives [["tag","a"],["tag","b"]].
        auto params = nlohmann::ordered_json::array();
        for (const auto& [k, v] : r.params)
            params.push_back({k, v});
        out.push_back({{"scheme", r.scheme},
                       {"method", r.method},
                       {"path", r.path},
                       {"params", params},
                       {"user_agent", r.userAgent}});
    }
    return out;
}

} // namespace

FakeServerHost::FakeServerHost() {
    // ca_ is a member, so it is fully built before this body runs.
    CreateServers({ca_.ServerCertificatePem(), ca_.ServerKeyPem()});
}

FakeServerHost::FakeServerHost(const ServerIdentity& identity) {
    CreateServers(identity);
}

void FakeServerHost::CreateServers(const ServerIdentity& identity) {
    X509* cert = ReadCert(identity.certificatePem);
    EVP_PKEY* key = ReadKey(identity.keyPem);
    https_ = std::make_unique<httplib::SSLServer>(cert, key);
    X509_free(cert); // the server's SSL context holds its own references
    EVP_PKEY_free(key);
    http_ = std::make_unique<httplib::Server>();
}

FakeServerHost::~FakeServerHost() {
    Stop();
}

void FakeServerHost::AddPeer(std::shared_ptr<FakePeer> peer) {
    peers_.push_back(std::move(peer));
}

bool FakeServerHost::WaitWhileSilent(const std::string& path) {
    std::unique_lock lock(silentMutex_);
    // The plan gives no signal when a fault changes, so the wait ends every 50 ms to look again.
    // This also bounds the delay when Stop notifies just before the wait begins. A switch to
    // another kind ends the silence as well, and the request then goes to the routes, not to the
    // new fault.
    while (!stopping_) {
        auto fault = faults_.For(path);
        if (!fault || fault->kind != FaultKind::Silent)
            return true;
        silentWake_.wait_for(lock, std::chrono::milliseconds(50));
    }
    return false;
}

void FakeServerHost::Configure(httplib::Server& server, const std::string& scheme) {
    server.set_keep_alive_timeout(1);
    // Headers and body go out as separate writes; without this every answer would wait for
    // the client's delayed acknowledgement, as real web servers do not.
    server.set_tcp_nodelay(true);
    server.set_pre_routing_handler([this, scheme](const httplib::Request& req,
                                                  httplib::Response& res) {
        // Logged before the fault is looked up, so requests that run into a fault are recorded
        // too. Control requests stay out of the log.
        if (req.path.rfind("/_fake/", 0) != 0)
            requests_.Add({scheme, req.method, req.path, ParseQueryInOrder(QueryOf(req.target)),
                           req.get_header_value("User-Agent")});
        auto fault = faults_.For(req.path);
        // Control paths are exempt; otherwise a silent fault on "*" would also block the request
        // that could lift it.
        if (!fault || req.path.rfind("/_fake/", 0) == 0)
            return httplib::Server::HandlerResponse::Unhandled;
        switch (fault->kind) {
        case FaultKind::None:
            break;
        case FaultKind::Delay:
            std::this_thread::sleep_for(std::chrono::milliseconds(fault->value));
            break;
        case FaultKind::Status:
            res.status = fault->value;
            res.set_content(kGarbagePage, "text/html");
            return httplib::Server::HandlerResponse::Handled;
        case FaultKind::Garbage:
            res.status = 200;
            res.set_content(kGarbagePage, "text/html");
            return httplib::Server::HandlerResponse::Handled;
        case FaultKind::Close:
            // The provider fails on its first call, after the headers are out, so the client sees
            // a started answer that breaks off.
            res.set_chunked_content_provider("application/json",
                                             [](size_t, httplib::DataSink&) { return false; });
            return httplib::Server::HandlerResponse::Handled;
        case FaultKind::Silent:
            // False means the host is stopping: the request is broken off like Close, so its
            // server thread can finish.
            if (!WaitWhileSilent(req.path)) {
                res.set_chunked_content_provider("application/json",
                                                 [](size_t, httplib::DataSink&) { return false; });
                return httplib::Server::HandlerResponse::Handled;
            }
            break;
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });
    MountControl(server);
    for (auto& peer : peers_)
        peer->Mount(server);
}

// Lets a test or a person in another process read the log and change faults:
// GET /_fake/requests, GET /_fake/requests/clear, GET /_fake/fault?spec=PATH=KIND[:VALUE].
void FakeServerHost::MountControl(httplib::Server& server) {
    server.Get("/_fake/requests", [this](const httplib::Request&, httplib::Response& res) {
        res.set_content(LogToJson(requests_.All()).dump(), "application/json");
    });
    server.Get("/_fake/requests/clear", [this](const httplib::Request&, httplib::Response& res) {
        requests_.Clear();
        res.set_content("{}", "application/json");
    });
    server.Get("/_fake/fault", [this](const httplib::Request& req, httplib::Response& res) {
        std::string path, error;
        Fault fault;
        if (!FaultPlan::Parse(req.get_param_value("spec"), path, fault, error)) {
            res.status = 400;
            res.set_content(error, "text/plain");
            return;
        }
        faults_.Set(path, fault);
        res.set_content("{}", "application/json");
    });
}

bool FakeServerHost::Start(int httpPort, int httpsPort) {
    stopping_ = false;
    Configure(*http_, "http");
    Configure(*https_, "https");
    const char* host = "127.0.0.1";
    httpPort_ = httpPort == 0 ? http_->bind_to_any_port(host)
                              : (http_->bind_to_port(host, httpPort) ? httpPort : -1);
    httpsPort_ = httpsPort == 0 ? https_->bind_to_any_port(host)
                                : (https_->bind_to_port(host, httpsPort) ? httpsPort : -1);
    // Both ports must be bound before a thread starts, so a failure here leaves no thread to join.
    if (httpPort_ <= 0 || httpsPort_ <= 0)
        return false;
    httpThread_ = std::thread([this] { http_->listen_after_bind(); });
    httpsThread_ = std::thread([this] { https_->listen_after_bind(); });
    while (!http_->is_running() || !https_->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return true;
}

void FakeServerHost::Stop() {
    // The flag comes before the wake-up, so a woken request sees it and gives up. Held requests
    // and peer streams must end before the joins below, which would otherwise wait for them. The
    // joinable checks let the destructor call this again after an explicit Stop.
    stopping_ = true;
    silentWake_.notify_all();
    for (auto& peer : peers_)
        peer->Release();
    if (http_)
        http_->stop();
    if (https_)
        https_->stop();
    if (httpThread_.joinable())
        httpThread_.join();
    if (httpsThread_.joinable())
        httpsThread_.join();
}

std::string FakeServerHost::HttpBaseUrl() const {
    return "http://127.0.0.1:" + std::to_string(httpPort_);
}

std::string FakeServerHost::HttpsBaseUrl() const {
    return "https://127.0.0.1:" + std::to_string(httpsPort_);
}

} // namespace fakes
