// fake-services: the fake network peers for tests and for trying the player by hand.
#include "FakeDiscogsPeer.h"
#include "FakeFilesPeer.h"
#include "FakeFrontPeer.h"
#include "FakeHintPeer.h"
#include "FakePicturePeer.h"
#include "FakeRadioBrowser.h"
#include "FakeServerHost.h"
#include "FakeUpdatePeer.h"

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

namespace {

// Printed as it stands by --help. The defaults named in it are typed by hand, so a change to a
// default in Options has to be repeated here.
constexpr const char* kUsage = R"(Usage: fake-services [options]

Serves fake network peers on 127.0.0.1 over HTTP and HTTPS until interrupted.
Peers: the Radio Browser directory API under /json/, the Discogs search under
/database/search, the front service under /song, pictures under /pictures/, the Christmas
offer under /svc/upd/hint/xmas/ (santa.json, xmas.sfm), the update service under
/appinfo/update, /svc/upd/app/vyrentafm/App_Update.ini and /download/ and, with --files,
the files of a folder under /files/.

Options:
  --http-port N       HTTP port (default 0: any free port)
  --https-port N      HTTPS port (default 0: any free port)
  --seed N            seed of the generated station data (default 1)
  --stations N        number of generated stations (default 20000)
  --extra-stations F  add the stations of JSON file F (an array of objects with at least
                      "name" and "url"; other members as the directory names them)
  --discogs-key K     key the Discogs search accepts (default demo-key)
  --discogs-secret S  secret the Discogs search accepts (default demo-secret)
  --files DIR         serve the files of DIR under /files/ (playlists)
  --xmas-stations F   the stations of the Christmas list xmas.sfm, a JSON file as for
                      --extra-stations (default: two placeholders); the offer's files fail
                      through faults, e.g. --fault /svc/upd/hint/xmas/santa.json=status:404
                      or =garbage
  --hint-huge         santa.json is a 3 MiB document, larger than an animation may be
  --update-version V  MajorVersion the update service publishes for Linux (default 1.0.0)
  --write-ca FILE     write the test CA certificate (PEM) to FILE; point VYRENTA_CA_FILE at it
  --fault SPEC        inject a fault, repeatable. SPEC is [PATH=]KIND[:VALUE], KIND one of
                      delay:MS, status:CODE, close, silent, garbage; without PATH it applies
                      to every path. Example: --fault /json/stats=silent
  --numbers-as-text   send counts and "ok" as text, as the service has done at times
  --help              show this text

At run time:
  GET /_fake/requests            the request log as JSON (path, parameters in arrival order)
  GET /_fake/requests/clear      empty the request log
  GET /_fake/fault?spec=SPEC     set a fault (KIND none clears one), e.g. /login=status:500,
                                 /login=garbage (an HTML page), /user/categories=delay:15000
  GET /_fake/account/requests    the requests of the front service's account part (/user,
                                 /login, /user/config, /user/categories, /user/stations/ID):
                                 method, path, user, status, body

On start it prints one line: "fake-services http=PORT https=PORT".
)";

// Set by the signal handler and polled by the loop at the end of main, hence atomic.
std::atomic<bool> gStop{false};

// Only sets the flag, because very little may be done inside a signal handler; the real shutdown
// happens in main.
void OnSignal(int) {
    gStop = true;
}

// What the command line asked for, with the values used when an option is absent. An empty
// extraStations, writeCa, files or xmasStations means the option was not given, and main then
// skips that step.
struct Options {
    int httpPort = 0;
    int httpsPort = 0;
    unsigned long long seed = 1;
    size_t stations = 20000;
    std::string extraStations;
    std::string writeCa;
    std::string discogsKey = "demo-key";
    std::string discogsSecret = "demo-secret";
    std::string files;
    std::string updateVersion = "1.0.0";
    std::vector<std::string> faults;
    bool numbersAsText = false;
    std::string xmasStations;
    bool hintHuge = false;
};

// Accepts text only if the whole of it is a number: for "80x" stoull stops after 2 of 3
// characters, so the result is false. Text without leading digits or a number too large makes
// stoull throw, which also ends as false.
bool ParseNumber(const std::string& text, unsigned long long& out) {
    try {
        size_t used = 0;
        out = std::stoull(text, &used);
        return used == text.size();
    } catch (...) {
        return false;
    }
}

// Returns the exit status instead of exiting, so main can write "return Fail(...)" and still run
// its destructors.
int Fail(const std::string& message) {
    std::cerr << "fake-services: " << message << "\n";
    return 2;
}

} // namespace

// Reads the options, builds the peers, sets the faults, starts the host and then waits for a
// signal. Every failure before the wait leaves with status 2.
int main(int argc, char** argv) {
    Options o;
    std::vector<std::string> args(argv + 1, argv + argc);
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the option's value and moves i past it, so the loop does not
        // read it as an option. Null when the option is the last argument. The reference a still
        // names the option afterwards, since args itself does not change.
        auto value = [&]() -> const std::string* {
            return i + 1 < args.size() ? &args[++i] : nullptr;
        };
        unsigned long long n = 0;
        // Ends at once, so arguments after --help are not checked.
        if (a == "--help" || a == "-h") {
            std::cout << kUsage;
            return 0;
        } else if (a == "--numbers-as-text") {
            o.numbersAsText = true;
        } else if (a == "--hint-huge") {
            o.hintHuge = true;
        } else if (a == "--xmas-stations") {
            const std::string* v = value();
            if (!v)
                return Fail(a + " needs a value");
            o.xmasStations = *v;
        } else if (a == "--http-port" || a == "--https-port" || a == "--seed" ||
                   a == "--stations") {
            // The four numeric options share one check; a missing value is caught first, so the
            // null pointer is never read.
            const std::string* v = value();
            if (!v || !ParseNumber(*v, n))
                return Fail(a + " needs a number");
            if (a == "--http-port")
                o.httpPort = static_cast<int>(n);
            else if (a == "--https-port")
                o.httpsPort = static_cast<int>(n);
            else if (a == "--seed")
                o.seed = n;
            else
                o.stations = static_cast<size_t>(n);
        } else if (a == "--write-ca" || a == "--fault" || a == "--extra-stations" ||
                   a == "--discogs-key" || a == "--discogs-secret" || a == "--files" ||
                   a == "--update-version") {
            // Fault texts are only collected here, in the order given. They are parsed further
            // down, once there is a host to hold them.
            const std::string* v = value();
            if (!v)
                return Fail(a + " needs a value");
            if (a == "--discogs-key")
                o.discogsKey = *v;
            else if (a == "--discogs-secret")
                o.discogsSecret = *v;
            else if (a == "--files")
                o.files = *v;
            else if (a == "--update-version")
                o.updateVersion = *v;
            else if (a == "--write-ca")
                o.writeCa = *v;
            else if (a == "--fault")
                o.faults.push_back(*v);
            else
                o.extraStations = *v;
        } else {
            return Fail("unknown option " + a + " (see --help)");
        }
    }

    // The same seed and count give the same stations. Extra stations must be added before the data
    // is moved into the directory below.
    auto data = fakes::RadioBrowserData::Generate(o.seed, o.stations);
    std::string error;
    if (!o.extraStations.empty() && !data.LoadExtraStations(o.extraStations, error))
        return Fail(error);
    auto directory = std::make_shared<fakes::FakeRadioBrowser>(std::move(data));
    directory->SetNumbersAsText(o.numbersAsText);

    fakes::FakeServerHost host;
    host.AddPeer(directory);
    // This pointer is kept because the peer needs the picture address, which is known only after
    // Start().
    auto discogs = std::make_shared<fakes::FakeDiscogsPeer>(o.discogsKey, o.discogsSecret);
    host.AddPeer(discogs);
    host.AddPeer(std::make_shared<fakes::FakeFrontPeer>());
    host.AddPeer(std::make_shared<fakes::FakePicturePeer>());
    // A given file replaces the placeholders: the list is cleared first, so none of them is left
    // among the loaded stations.
    auto xmas = fakes::FakeHintPeer::PlaceholderStations();
    if (!o.xmasStations.empty()) {
        xmas.clear();
        if (!fakes::FakeHintPeer::LoadStations(o.xmasStations, xmas, error))
            return Fail(error);
    }
    auto hint = std::make_shared<fakes::FakeHintPeer>(xmas);
    if (o.hintHuge)
        hint->SetAnimation(fakes::FakeHintPeer::HugeAnimation());
    host.AddPeer(hint);
    // The update document is put together here from the platform name and --update-version.
    auto update = std::make_shared<fakes::FakeUpdatePeer>();
    update->SetUpdateIni(fakes::FakeUpdatePeer::UpdateIni("Linux", o.updateVersion));
    host.AddPeer(update);
    if (!o.files.empty())
        host.AddPeer(std::make_shared<fakes::FakeFilesPeer>(o.files));
    // Splits each text into a path and a fault: "/json/stats=silent" gives that path and Silent,
    // while "delay:1500" has no path and gets "*". The first text that does not parse ends the
    // program.
    for (const auto& spec : o.faults) {
        std::string path;
        fakes::Fault fault;
        if (!fakes::FaultPlan::Parse(spec, path, fault, error))
            return Fail(error);
        host.Faults().Set(path, fault);
    }
    // Written before the host starts, so the file is already there when the line with the ports
    // appears.
    if (!o.writeCa.empty() && !host.Ca().WriteCaPem(o.writeCa))
        return Fail("cannot write " + o.writeCa);
    // Peers and faults are all in place by now, so the very first request already sees them.
    if (!host.Start(o.httpPort, o.httpsPort))
        return Fail("cannot listen on the requested ports");
    // With port 0 the HTTPS port is chosen during Start(), so the base address cannot be set
    // earlier. The Discogs peer puts it in front of its cover paths.
    discogs->SetPictureBase(host.HttpsBaseUrl());

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    // Carries the real ports, which a caller needs when it asked for port 0. std::endl flushes, so
    // a program reading this through a pipe gets the line at once.
    std::cout << "fake-services http=" << host.HttpPort() << " https=" << host.HttpsPort()
              << std::endl;
    // Looks at the flag every 100 ms, so a signal takes effect within about that time.
    while (!gStop)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    host.Stop();
    return 0;
}
