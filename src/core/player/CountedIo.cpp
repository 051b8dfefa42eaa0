/*
 * Wraps an FFmpeg connection in a second AVIOContext whose read callback charges a shared budget,
 * enforces an optional size cap and shows each piece to a watcher. Opening charges the request
 * first, then connects, checks where redirects led and only then builds the reader. The state
 * behind a reader hangs on its opaque pointer, which the watch, connection and close functions
 * cast back, so they accept only readers made here.
 */
#include "core/player/CountedIo.h"

#include "core/player/OpenBudget.h"

extern "C" {
#include <libavutil/mem.h>
#include <libavutil/opt.h>
}

const QString kTextDowngradeRefused =
    QStringLiteral("Connection refused: a secure station address redirected to plain http");

namespace {

constexpr int kBufferBytes = 16384;

// Owned by the reader and deleted in CloseCountedIo. The budget is only borrowed and must outlive
// the reader.
struct CountedSource {
    AVIOContext* connection = nullptr;
    OpenBudget* budget = nullptr;
    int64_t cap = 0;
    int64_t read = 0;
    std::function<void(const QByteArray&)> watcher;
};

int ReadCounted(void* opaque, uint8_t* buffer, int size) {
    auto* source = static_cast<CountedSource*>(opaque);
    if (source->budget->Exhausted())
        return AVERROR_EXIT;
    const int n = avio_read_partial(source->connection, buffer, size);
    if (n <= 0)
        return n == 0 ? AVERROR_EOF : n;
    source->read += n;
    // Exactly `cap` bytes still pass. With a cap of 100, reads of 60 and 41 make 101, and the
    // second piece reaches neither watcher nor caller.
    if (source->cap > 0 && source->read > source->cap) {
        source->budget->Refuse(OpenBudget::kTextPlaylistTooLong);
        return AVERROR_EXIT;
    }
    // The piece borrows FFmpeg's buffer without copying, so a watcher must copy what it wants to
    // keep after returning.
    if (source->watcher)
        source->watcher(QByteArray::fromRawData(reinterpret_cast<const char*>(buffer), n));
    return source->budget->SpendBytes(n) ? n : AVERROR_EXIT;
}

} // namespace

QString ConnectionLocation(AVIOContext* connection) {
    uint8_t* value = nullptr;
    if (!connection || av_opt_get(connection, "location", AV_OPT_SEARCH_CHILDREN, &value) < 0 ||
        !value)
        return {};
    const QString location = QString::fromUtf8(reinterpret_cast<const char*>(value));
    av_free(value);
    return location;
}

// The colon keeps "https:" from matching "http:". An empty location, meaning unknown, is no
// downgrade.
bool IsDowngrade(const QString& requested, const QString& location) {
    return requested.startsWith(u"https:", Qt::CaseInsensitive) &&
           location.startsWith(u"http:", Qt::CaseInsensitive);
}

int OpenCountedIo(AVIOContext** out, const QString& url, const AVIOInterruptCB* interrupt,
                  AVDictionary** options, OpenBudget& budget, int64_t capBytes) {
    *out = nullptr;
    // The order matters: an exhausted budget is not charged for another request.
    if (budget.Exhausted() || !budget.SpendRequest())
        return AVERROR_EXIT;
    AVIOContext* connection = nullptr;
    const int rc =
        avio_open2(&connection, url.toUtf8().constData(), AVIO_FLAG_READ, interrupt, options);
    if (rc < 0)
        return budget.Exhausted() ? AVERROR_EXIT : rc;
    if (IsDowngrade(url, ConnectionLocation(connection))) {
        // Nothing of the plain answer is read.
        avio_closep(&connection);
        budget.Refuse(kTextDowngradeRefused);
        return AVERROR(EACCES);
    }
    auto* source = new CountedSource{connection, &budget, capBytes, 0};
    auto* buffer = static_cast<unsigned char*>(av_malloc(kBufferBytes));
    AVIOContext* io =
        buffer ? avio_alloc_context(buffer, kBufferBytes, 0, source, &ReadCounted, nullptr, nullptr)
               : nullptr;
    // Until the context exists nothing else owns these three, so each is released here; av_free
    // accepts null.
    if (!io) {
        av_free(buffer);
        avio_closep(&connection);
        delete source;
        return AVERROR(ENOMEM);
    }
    io->seekable = 0;
    *out = io;
    return 0;
}

AVIOContext* CountedIoConnection(AVIOContext* io) {
    return io ? static_cast<CountedSource*>(io->opaque)->connection : nullptr;
}

void WatchCountedIo(AVIOContext* io, std::function<void(const QByteArray&)> watcher) {
    if (io)
        static_cast<CountedSource*>(io->opaque)->watcher = std::move(watcher);
}

void CloseCountedIo(AVIOContext** io) {
    if (!io || !*io)
        return;
    auto* source = static_cast<CountedSource*>((*io)->opaque);
    // Freed through the context, since FFmpeg may have replaced the buffer allocated at opening,
    // and avio_context_free does not release it.
    av_freep(&(*io)->buffer);
    avio_context_free(io);
    avio_closep(&source->connection);
    delete source;
}
