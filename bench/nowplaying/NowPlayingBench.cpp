// Cost of cleaning one stream title, of its plain search words, and of decoding and scaling
// a typical cover picture. Run: build/bench/nowplaying/nowplaying_bench
#include "core/nowplaying/CoverImage.h"
#include "core/nowplaying/TitleProcessor.h"
#include "core/nowplaying/TitleText.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <benchmark/benchmark.h>

namespace {

void BM_CleanRawTitle(benchmark::State& state) {
    // C3 A9 and C3 A0 are the two-byte UTF-8 forms of é and à, so this title takes the valid UTF-8
    // case.
    const QByteArray raw =
        "now on air: Beyonc\xC3\xA9 & Jay-Z ~ D\xC3\xA9j\xC3\xA0 Vu (Radio Edit)";
    for (auto _ : state)
        benchmark::DoNotOptimize(nowplaying::TitleProcessor::CleanRawTitle(raw));
}
BENCHMARK(BM_CleanRawTitle);

void BM_CleanLatin1Title(benchmark::State& state) {
    // Here é and à are the single bytes E9 and E0. What follows each is a plain ASCII character,
    // not a continuation byte, so the text is not valid UTF-8.
    const QByteArray raw = "Beyonc\xE9 & Jay-Z - D\xE9j\xE0 Vu (Radio Edit)";
    for (auto _ : state)
        benchmark::DoNotOptimize(nowplaying::TitleProcessor::CleanRawTitle(raw));
}
BENCHMARK(BM_CleanLatin1Title);

void BM_GetPlainSongTitle(benchmark::State& state) {
    const QString title = QStringLiteral("AC/DC - Thunderstruck (Live) - Remastered 2003");
    for (auto _ : state)
        benchmark::DoNotOptimize(nowplaying::GetPlainSongTitle(title));
}
BENCHMARK(BM_GetPlainSongTitle);

void BM_DecodeCover600x400(benchmark::State& state) {
    QImage image(600, 400, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray jpeg;
    // The buffer writes straight into jpeg, and the picture is encoded once before the loop, so
    // the measured part is decoding alone.
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    for (auto _ : state)
        benchmark::DoNotOptimize(nowplaying::DecodeCover(jpeg));
}
BENCHMARK(BM_DecodeCover600x400);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Takes the flags it knows out of argc and argv, hence the address of argc.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
