// SPDX-License-Identifier: GPL-3.0-or-later
// The whole data generator, as the build runs it: every model, shape, picture, sky face and
// sound into a scratch directory. Goal: at most 20 s of wall time on the 2-core build machine.
// Run from the build directory (the generator is ./tools/assetgen).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

void generateAllData(benchmark::State& state) {
    const std::string out = "/tmp/quendra-bench-data";
    const std::string font = "/usr/share/texmf/fonts/opentype/public/tex-gyre/texgyreheros-bold.otf";
    for (auto _ : state) {
        int status = std::system(("./tools/assetgen " + out + " " + font + " > /dev/null").c_str());
        if (status != 0) {
            state.SkipWithError("assetgen failed (run from the build directory)");
            break;
        }
    }
    std::system(("rm -rf " + out).c_str());
}

} // namespace

BENCHMARK(generateAllData)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
