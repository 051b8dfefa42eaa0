/*
 * Serves an animation and a station list at two fixed paths and builds both JSON texts by hand.
 * The constructor turns the given stations into the list once, while SetAnimation can swap the
 * animation between requests; one mutex guards both texts. LoadStations and PlaceholderStations
 * produce stations in the form the constructor takes.
 */
#include "FakeHintPeer.h"

#include <QByteArray>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>
#include <httplib.h>

namespace fakes {

namespace {

std::string Base64(const std::string& text) {
    return QByteArray::fromStdString(text).toBase64().toStdString();
}

// Names and addresses come from the test or the demo; JSON string escaping for the few
// characters that need it.
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        // A quote or backslash gets a backslash in front: a"b turns into a\"b.
        if (c == '"' || c == '\\')
            out += '\\';
        // Control characters are dropped, not escaped. Without the cast, UTF-8 bytes from 0x80 up
        // would be negative where char is signed, and would be dropped as well.
        if (static_cast<unsigned char>(c) >= 0x20)
            out += c;
    }
    return out + "\"";
}

} // namespace

FakeHintPeer::FakeHintPeer(std::vector<Station> stations)
    : animation_(DefaultAnimation()), stationList_(StationList(kCategory, stations)) {}

void FakeHintPeer::SetAnimation(std::string body) {
    std::lock_guard<std::mutex> lock(mutex_);
    animation_ = std::move(body);
}

// 60 frames at 30 a second make the two seconds. The keyframes at 0, 30 and 60 take the circle
// from height 20 to 100 and back to 20.
std::string FakeHintPeer::DefaultAnimation() {
    // One gold circle that moves down and up again over two seconds.
    return R"({"v":"5.5.2","fr":30,"ip":0,"op":60,"w":120,"h":120,"nm":"fake-santa","ddd":0,)"
           R"("assets":[],"layers":[{"ddd":0,"ind":1,"ty":4,"nm":"ball","sr":1,"ks":{)"
           R"("o":{"a":0,"k":100},"r":{"a":0,"k":0},"a":{"a":0,"k":[0,0,0]},)"
           R"("s":{"a":0,"k":[100,100,100]},"p":{"a":1,"k":[)"
           R"({"t":0,"s":[60,20,0],"e":[60,100,0],"i":{"x":[0.5],"y":[0.5]},"o":{"x":[0.5],"y":[0.5]}},)"
           R"({"t":30,"s":[60,100,0],"e":[60,20,0],"i":{"x":[0.5],"y":[0.5]},"o":{"x":[0.5],"y":[0.5]}},)"
           R"({"t":60}]}},"ao":0,"shapes":[{"ty":"gr","it":[)"
           R"({"ty":"el","d":1,"s":{"a":0,"k":[30,30]},"p":{"a":0,"k":[0,0]}},)"
           R"({"ty":"fl","c":{"a":0,"k":[1,0.84,0,1]},"o":{"a":0,"k":100},"r":1},)"
           R"({"ty":"tr","p":{"a":0,"k":[0,0]},"a":{"a":0,"k":[0,0]},"s":{"a":0,"k":[100,100]},)"
           R"("r":{"a":0,"k":0},"o":{"a":0,"k":100}}]}],"ip":0,"op":60,"st":0,"bm":0}]})";
}

std::string FakeHintPeer::HugeAnimation() {
    std::string body = R"({"v":"5.5.2","fr":30,"ip":0,"op":60,"w":120,"h":120,"nm":")";
    // The filler sits inside the name string, so the document stays valid JSON and only its size
    // of a little over 3145728 bytes is unusual.
    body.append(3 * 1024 * 1024, 'x');
    return body + R"(","layers":[]})";
}

std::string FakeHintPeer::StationList(const std::string& category,
                                      const std::vector<Station>& stations) {
    // The text is pasted together, so a variable part must go through Quoted to keep the JSON
    // valid. Names are also base64 encoded, stream addresses are not.
    std::string doc = R"({"Filetype":"Vyrenta FM StationList","FileVersion":"1.0",)"
                      R"("Homepage":"","CategoryName":)" +
                      Quoted(Base64(category)) + R"(,"ExportDate":"2026-11-20 10:00:00",)" +
                      R"("Stations":[)";
    int id = 0;
    for (const auto& [name, url] : stations) {
        // The counter is still zero only at the first station, which therefore gets no comma in
        // front.
        if (id > 0)
            doc += ",";
        ++id;
        char uuid[40];
        // The fixed part has 24 characters and the number is padded to 12, so 36 plus the closing
        // null fit the buffer. Station 1 ends in 000000000001.
        std::snprintf(uuid, sizeof uuid, "7a3c2f10-0000-4000-8000-%012d", id);
        doc += R"({"ID":")" + std::to_string(id) + R"(","Name":)" + Quoted(Base64(name)) +
               R"(,"UUID":")" + uuid + R"(","Country":"","CountryCode":"","Language":"",)" +
               R"("State":"","Tags":"christmas","StreamURL":)" + Quoted(url) +
               R"(,"ImageURL":"","Homepage":"","Custom":"0","GEO_LAT":"","GEO_LONG":""})";
    }
    return doc + "]}";
}

bool FakeHintPeer::LoadStations(const std::string& path, std::vector<Station>& out,
                                std::string& error) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) {
        error = "cannot read " + path;
        return false;
    }
    // Reads 16 MiB at most. An array cut off at that point no longer parses and ends in the error
    // below.
    const QJsonDocument doc = QJsonDocument::fromJson(file.read(16 * 1024 * 1024));
    if (!doc.isArray()) {
        error = path + " is no JSON array";
        return false;
    }
    for (const QJsonValue& v : doc.array()) {
        // An element that is no object turns into an empty one, so its name is empty and it is
        // skipped below without an error.
        const QJsonObject o = v.toObject();
        const std::string name = o.value("name").toString().toStdString();
        const std::string url = o.value("url").toString().toStdString();
        // Adds to what the caller already has in out. The result is true even if no element was
        // usable.
        if (!name.empty() && !url.empty())
            out.emplace_back(name, url);
    }
    return true;
}

std::vector<FakeHintPeer::Station> FakeHintPeer::PlaceholderStations() {
    return {{"Christmas Placeholder One", "http://127.0.0.1:9/xmas-one.mp3"},
            {"Christmas Placeholder Two", "http://127.0.0.1:9/xmas-two.mp3"}};
}

void FakeHintPeer::Mount(httplib::Server& server) {
    server.Get("/svc/upd/hint/xmas/santa.json",
               [this](const httplib::Request&, httplib::Response& res) {
                   // Requests run on the server's threads while a test may call SetAnimation, so
                   // the text is copied into the response under the lock.
                   std::lock_guard<std::mutex> lock(mutex_);
                   res.set_content(animation_, "application/json");
               });
    server.Get("/svc/upd/hint/xmas/xmas.sfm",
               [this](const httplib::Request&, httplib::Response& res) {
                   std::lock_guard<std::mutex> lock(mutex_);
                   res.set_content(stationList_, "application/octet-stream");
               });
}

} // namespace fakes
