// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up costs of the picture decoder: a full-size picture, and the refusal of a tiny
// file whose header claims a gigantic one (decoding that would take 12 GB and a minute).
#include "assets/TextureHelper.h"

#include "../tests/support/TinyPng.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

using vessa::helpers::TextureHelper;

namespace {

std::string fixture(const std::string& name, int width, int height, int claimedWidth, int claimedHeight) {
    const std::string path = "/tmp/quendra-bench-" + name + ".png";
    std::vector<std::uint8_t> rows(static_cast<size_t>(width * height * 3));
    for (size_t i = 0; i < rows.size(); ++i) {
        rows[i] = static_cast<std::uint8_t>(i * 7);
    }
    quendra::test::writeFile(path, quendra::test::pngBytes(width, height, 3, rows, claimedWidth, claimedHeight));
    return path;
}

void decode(benchmark::State& state, const std::string& path, bool expectPixels) {
    TextureHelper helper;
    for (auto _ : state) {
        int width = 0, height = 0, bpp = 0;
        unsigned char* pixels = helper.loadImage(path, width, height, bpp);
        if ((pixels != nullptr) != expectPixels) {
            state.SkipWithError("unexpected decoding result");
            break;
        }
        benchmark::DoNotOptimize(pixels);
        helper.releaseImage();
    }
    std::remove(path.c_str());
}

void decodeScreenPicture(benchmark::State& state) {
    decode(state, fixture("screen", 1024, 1024, 0, 0), true);
}
BENCHMARK(decodeScreenPicture)->Unit(benchmark::kMillisecond);

void refuseLyingHeader(benchmark::State& state) {
    decode(state, fixture("lying", 2, 2, 65535, 65535), false);
}
BENCHMARK(refuseLyingHeader)->Unit(benchmark::kMicrosecond);

} // namespace
