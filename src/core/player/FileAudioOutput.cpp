/*
 * Writes PCM from a ring to a file or standard output, bare or behind a WAV header. Open must
 * succeed before Start, whose thread takes blocks from the ring, applies the gain and writes them
 * until Stop raises the flag and joins it. Close stops that thread before it touches the file,
 * then puts the final size into the header.
 */
#include "core/player/FileAudioOutput.h"

#include "core/player/PcmRing.h"

#include <QFile>
#include <array>
#include <cstring>
#include <vector>

namespace {
// Low byte first whatever the host's byte order: 44100 (0xAC44) in 2 bytes becomes 44 AC.
void PutLE(unsigned char* at, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        at[i] = static_cast<unsigned char>(value >> (8 * i));
}
} // namespace

FileAudioOutput::FileAudioOutput(QString path, Container container)
    : path_(std::move(path)), container_(container) {}

FileAudioOutput::~FileAudioOutput() {
    Close();
}

QString FileAudioOutput::Kind() const {
    return (container_ == Wav ? QStringLiteral("wav:") : QStringLiteral("raw:")) + path_;
}

bool FileAudioOutput::Open(QString* error) {
    if (file_)
        return true;
    if (path_ == u"-") {
        file_ = stdout;
        // Standard output is only borrowed, so Close flushes it but neither rewinds nor closes it.
        ownsFile_ = false;
    } else {
        file_ = std::fopen(QFile::encodeName(path_).constData(), "wb");
        ownsFile_ = true;
    }
    if (!file_) {
        if (error)
            *error = QStringLiteral("cannot write %1: %2")
                         .arg(path_, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    // Holds the first 44 bytes until Close knows the size; on standard output the zero stays.
    if (container_ == Wav)
        WriteWavHeader(0);
    return true;
}

void FileAudioOutput::WriteWavHeader(uint32_t dataBytes) {
    std::array<unsigned char, 44> h{};
    std::memcpy(&h[0], "RIFF", 4);
    // Counts what follows this field: 1000 data bytes give 1036.
    PutLE(&h[4], 36 + dataBytes, 4);
    std::memcpy(&h[8], "WAVEfmt ", 8);
    PutLE(&h[16], 16, 4);
    PutLE(&h[20], 1, 2); // PCM
    PutLE(&h[22], kChannels, 2);
    PutLE(&h[24], kSampleRate, 4);
    PutLE(&h[28], kSampleRate * kChannels * 2, 4);
    PutLE(&h[32], kChannels * 2, 2);
    PutLE(&h[34], 16, 2);
    std::memcpy(&h[36], "data", 4);
    PutLE(&h[40], dataBytes, 4);
    std::fwrite(h.data(), 1, h.size(), file_);
    std::fflush(file_);
}

bool FileAudioOutput::Start(std::shared_ptr<PcmRing> ring) {
    // Assigning to a std::thread that is still joinable would terminate the program.
    Stop();
    if (!file_)
        return false;
    stop_ = false;
    thread_ = std::thread([this, ring = std::move(ring)] { Run(ring); });
    return true;
}

void FileAudioOutput::Stop() {
    stop_ = true;
    if (thread_.joinable())
        thread_.join();
}

void FileAudioOutput::Close() {
    Stop();
    if (!file_)
        return;
    if (container_ == Wav && ownsFile_ && std::fseek(file_, 0, SEEK_SET) == 0) {
        const uint64_t bytes = dataBytes_.load();
        // The cap keeps 36 + dataBytes from wrapping past 32 bits.
        WriteWavHeader(static_cast<uint32_t>(std::min<uint64_t>(bytes, 0xFFFFFFFFu - 36)));
    }
    std::fflush(file_);
    if (ownsFile_)
        std::fclose(file_);
    file_ = nullptr;
}

void FileAudioOutput::Run(std::shared_ptr<PcmRing> ring) {
    std::vector<int16_t> block(4096 * kChannels);
    while (!stop_) {
        const std::size_t frames = ring->ReadWait(block.data(), 4096, 20);
        if (frames == 0)
            continue;
        ApplyGain(block.data(), frames);
        const std::size_t bytes = frames * kChannels * sizeof(int16_t);
        if (std::fwrite(block.data(), 1, bytes, file_) != bytes)
            break; // a full disk ends the output, never the player
        std::fflush(file_);
        // Reached only after a full write, so a partial last block isn't counted.
        dataBytes_ += bytes;
    }
}
