// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures decoded on the helper threads come out exactly as the decoder gives them at once,
// whatever order they are taken in, whether or not a helper reached them first.
#include "assets/PictureQueue.h"

#include "support/TempDir.h"
#include "support/TinyPng.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace vessa::assets;

using quendra::test::TempDir;
using vessa::helpers::TextureHelper;

namespace {

std::vector<unsigned char> bytesOf(const TextureHelper::DecodedImage& image) {
    if (!image.pixels) {
        return {};
    }
    const int rowBytes = ((image.width * image.bitsPerPixel / 8) + 3) / 4 * 4;
    return std::vector<unsigned char>(image.pixels, image.pixels + static_cast<size_t>(rowBytes) * image.height);
}

void expectSame(const TextureHelper::DecodedImage& got, const TextureHelper::DecodedImage& expected,
                const std::string& what) {
    EXPECT_EQ(got.decoded, expected.decoded) << what;
    EXPECT_EQ(got.width, expected.width) << what;
    EXPECT_EQ(got.height, expected.height) << what;
    EXPECT_EQ(got.bitsPerPixel, expected.bitsPerPixel) << what;
    EXPECT_EQ(bytesOf(got), bytesOf(expected)) << what;
}

} // namespace

TEST(PictureQueueTest, PicturesComeOutAsDecodedAtOnceInAnyOrder) {
    TempDir dir;
    PictureQueue queue;
    std::vector<std::string> paths;
    for (int i = 0; i < 12; ++i) {
        const int width = 5 + i;
        const int height = 3 + i % 4;
        const int channels = i % 2 ? 4 : 3;
        std::vector<std::uint8_t> rows(static_cast<size_t>(width * height * channels));
        for (size_t k = 0; k < rows.size(); ++k) {
            rows[k] = static_cast<std::uint8_t>(k * 7 + static_cast<size_t>(i) * 31);
        }
        paths.push_back(dir.file("p" + std::to_string(i) + ".png"));
        quendra::test::writeFile(paths.back(), quendra::test::pngBytes(width, height, channels, rows));
    }
    const std::string missing = dir.file("missing.png");

    // Soon, next and later, one missing; taken newest first, so that some are still
    // waiting (decoded by the taker), some in work and some done.
    for (size_t i = 0; i < paths.size(); ++i) {
        const PictureQueue::Order orders[] = {PictureQueue::Order::Soon, PictureQueue::Order::Next,
                                              PictureQueue::Order::Later};
        queue.prefetch(paths[i], orders[i % 3]);
    }
    queue.prefetch(missing);
    // Later pictures wait for this; those still waiting when taken are decoded by the taker.
    queue.allowLater();
    expectSame(queue.take(missing), TextureHelper::decodeImage(missing), "missing file");
    for (auto path = paths.rbegin(); path != paths.rend(); ++path) {
        expectSame(queue.take(*path), TextureHelper::decodeImage(*path), *path);
    }
    // Taken once already, or never asked for: decoded on the spot.
    expectSame(queue.take(paths[0]), TextureHelper::decodeImage(paths[0]), "taken twice");
    queue.stop();

    // The queue starts again after a stop.
    queue.prefetch(paths[3]);
    expectSame(queue.take(paths[3]), TextureHelper::decodeImage(paths[3]), "after a stop");
    queue.stop();
}
