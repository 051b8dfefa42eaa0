// Memory a large directory answer costs: a station search answer of about 65 MB shaped like the
// directory's own (30 members a station), turned into rows as the directory client does it,
// next to a whole JSON document of the same answer (what parsing into a document first costs).
// Prints the resident memory at its peak and after the rows are made, as ratios to the answer's
// size. Run each mode in its own process: `bench_directory_answer rows|document [MB]`.
#include "core/directory/RowTable.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <cstdio>
#include <cstring>
#include <malloc.h>

namespace {

qint64 StatusKb(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine())
        if (line.startsWith(field))
            return line.mid(static_cast<qsizetype>(std::strlen(field)))
                .trimmed()
                .split(' ')
                .first()
                .toLongLong();
    return -1;
}

void ResetPeak() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

QByteArray Station(int i) {
    const QByteArray n = QByteArray::number(i);
    return "{\"changeuuid\":\"6f4c9c1e-0000-4000-8000-" + n.rightJustified(12, '0') +
           "\",\"stationuuid\":\"9617a958-0000-4000-8000-" + n.rightJustified(12, '0') +
           "\",\"serveruuid\":null,\"name\":\"Station number " + n +
           " - the best music\",\"url\":\"http://stream" + n +
           ".example.org:8000/live.mp3\",\"url_resolved\":\"http://stream" + n +
           ".example.org:8000/live.mp3\",\"homepage\":\"https://www.station" + n +
           ".example.org/\",\"favicon\":\"https://www.station" + n +
           ".example.org/favicon.png\",\"tags\":\"pop,rock,80s,90s,hits,charts\",\"country\":"
           "\"Germany\",\"countrycode\":\"DE\",\"iso_3166_2\":\"DE-BE\",\"state\":\"Berlin\","
           "\"language\":\"german\",\"languagecodes\":\"de\",\"votes\":1234,\"lastchangetime\":"
           "\"2024-01-01 12:00:00\",\"lastchangetime_iso8601\":\"2024-01-01T12:00:00Z\","
           "\"codec\":\"MP3\",\"bitrate\":128,\"hls\":0,\"lastcheckok\":1,\"lastchecktime\":"
           "\"2024-05-01 12:00:00\",\"lastchecktime_iso8601\":\"2024-05-01T12:00:00Z\","
           "\"lastcheckoktime\":\"2024-05-01 12:00:00\",\"clicktimestamp\":\"2024-05-01 "
           "11:00:00\",\"clickcount\":" +
           n +
           ",\"clicktrend\":3,\"ssl_error\":0,\"geo_lat\":"
           "52.52,\"geo_long\":13.405,\"has_extended_info\":false}";
}

QByteArray Answer(qint64 bytes) {
    QByteArray json = "[";
    json.reserve(bytes + 4096);
    for (int i = 0; json.size() < bytes; ++i)
        json += (i ? "," : "") + Station(i);
    return json + "]";
}

} // namespace

int main(int argc, char** argv) {
    const bool document = argc > 1 && std::strcmp(argv[1], "document") == 0;
    const qint64 mb = argc > 2 ? QByteArray(argv[2]).toLongLong() : 65;
    QByteArray answer = Answer(mb << 20);
    const double size = static_cast<double>(answer.size()) * 1024.0 / 1024.0;
    malloc_trim(0);
    ResetPeak();
    const qint64 before = StatusKb("VmRSS:");
    int rows = 0;
    TRowTable table;
    QJsonDocument doc;
    if (document) {
        doc = QJsonDocument::fromJson(answer);
        rows = static_cast<int>(doc.array().size());
    } else {
        const QStringList keep{"STATIONUUID", "NAME",    "URL",      "URL_RESOLVED",
                               "HOMEPAGE",    "FAVICON", "TAGS",     "COUNTRY",
                               "COUNTRYCODE", "STATE",   "LANGUAGE", "LANGUAGECODES",
                               "GEO_LAT",     "GEO_LONG"};
        table = *TRowTable::FromJson(answer, nullptr, &keep);
        rows = table.RowCount();
    }
    answer = QByteArray(); // the client lets the answer go once it has its rows
    malloc_trim(0);
    const qint64 peak = StatusKb("VmHWM:");
    const qint64 after = StatusKb("VmRSS:");
    const double kb = size / 1024.0;
    std::printf("mode=%s answer=%.1f MB rows=%d\n", document ? "document" : "rows",
                size / 1048576.0, rows);
    // The answer was in memory at the start; it is counted in the peak and gone afterwards.
    const double peakRatio = static_cast<double>(peak - before) / kb + 1.0;
    const double keptRatio = static_cast<double>(after - before) / kb + 1.0;
    std::printf("peak = %.2f x answer (answer included), kept after = %.2f x answer\n", peakRatio,
                keptRatio);
    return 0;
}
