#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>

extern "C" {
#include <libavformat/avio.h>
}

class OpenBudget;

// A connection opened by FFmpeg and read through a thin layer that charges every byte and the
// request itself to the start's budget, caps one resource (a playlist) at `capBytes` (0: no
// cap of its own) and refuses a secure address that a redirect sent to plain http.
// On success `*out` is the reader and `*error` stays untouched.
int OpenCountedIo(AVIOContext** out, const QString& url, const AVIOInterruptCB* interrupt,
                  AVDictionary** options, OpenBudget& budget, int64_t capBytes);
// Hears every piece a reader of OpenCountedIo passes on, in order (titles inside segments).
void WatchCountedIo(AVIOContext* io, std::function<void(const QByteArray& piece)> watcher);
// Closes a reader of OpenCountedIo and its connection; null is fine.
void CloseCountedIo(AVIOContext** io);
// The FFmpeg connection behind a reader, for its options (mime_type, location).
AVIOContext* CountedIoConnection(AVIOContext* io);

// The address FFmpeg ended up at (after redirects) for a connection; empty when unknown.
QString ConnectionLocation(AVIOContext* connection);
// True when `requested` is https and the connection ended at a plain http address.
bool IsDowngrade(const QString& requested, const QString& location);

extern const QString kTextDowngradeRefused;
