/*
 * Makes the bytes that the fake stations send: a tone encoded by ffmpeg, and ICY metadata blocks
 * woven into audio at a fixed spacing.
 */
#include "StreamContent.h"

#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <stdexcept>

namespace fakes {

const QByteArray& TestToneMp3() {
    // The static initialiser runs once even when several threads ask first; if it throws, the next
    // call tries again.
    static const QByteArray mp3 = [] {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("tone.mp3"));
        QStringList args = QStringLiteral("-nostdin -loglevel error -f lavfi -i "
                                          "sine=frequency=440:sample_rate=44100:duration=20 "
                                          "-ac 2 -c:a libmp3lame -b:a 128k -write_xing 0 "
                                          "-id3v2_version 0")
                               .split(u' ');
        args << path;
        QProcess ffmpeg;
        ffmpeg.start(QStringLiteral("ffmpeg"), args);
        if (!ffmpeg.waitForFinished(60000) || ffmpeg.exitCode() != 0)
            throw std::runtime_error("ffmpeg could not make the test tone");
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }();
    return mp3;
}

QByteArray IcyBlock(const QByteArray& text) {
    // Rounds up to whole units: 20 bytes of text give 2 units, so the block is the length byte,
    // the text and 12 zeros.
    const int units = static_cast<int>((text.size() + 15) / 16);
    QByteArray block(1, static_cast<char>(units));
    block += text;
    block += QByteArray(units * 16 - text.size(), '\0');
    return block;
}

QByteArray InterleaveIcy(const QByteArray& audio, int metaint,
                         const std::vector<QByteArray>& blocks) {
    QByteArray out;
    out.reserve(audio.size() + audio.size() / metaint * 64);
    qsizetype at = 0;
    std::size_t index = 0;
    while (at < audio.size()) {
        out += audio.mid(at, metaint);
        at += metaint;
        // A last stretch that is cut short gets no block, but a full one does: at a spacing of 16,
        // both 40 and 32 bytes of audio get two blocks.
        if (at > audio.size())
            break;
        const QByteArray& text =
            blocks.empty() ? QByteArray() : blocks[std::min(index, blocks.size() - 1)];
        out += IcyBlock(text);
        ++index;
    }
    return out;
}

} // namespace fakes
