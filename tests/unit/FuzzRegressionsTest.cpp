// SPDX-License-Identifier: GPL-3.0-or-later
// Inputs that once broke a loader in the fuzz runs (scripts/fuzz) are kept in
// tests/fuzz-regressions/<loader>/ and go through the same game code as that loader's fuzz
// target (fuzz/fuzz_<loader>.cpp) on every test run; under the sanitizers (scripts/test
// --sanitize) they are watched for memory errors and leaks too.
#include "SkyFaceInput.h"
#include "assets/ModelImport.h"
#include "assets/PngChunks.h"
#include "assets/TextureHelper.h"
#include "platform/SdlSoundPlayer.h"
#include "render/SkyFaceLayout.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using vessa::helpers::TextureHelper;

namespace {

// The kept inputs of one loader, in name order.
std::vector<std::filesystem::path> inputsOf(const char* loader) {
    std::vector<std::filesystem::path> inputs;
    const std::filesystem::path folder = std::filesystem::path(QUENDRA_FUZZ_REGRESSIONS) / loader;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        inputs.push_back(entry.path());
    }
    std::sort(inputs.begin(), inputs.end());
    return inputs;
}

std::string contentOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What an upload may take: within the game's limits, and pixels only with an area.
void expectUploadable(int width, int height, const unsigned char* pixels) {
    EXPECT_LE(static_cast<unsigned long long>(width) * static_cast<unsigned long long>(height),
              TextureHelper::kMaxImagePixels);
    if (pixels) {
        EXPECT_GT(width, 0);
        EXPECT_GT(height, 0);
    }
}

} // namespace

// A tiny picture whose header claims 16000 x 16000 had FreeImage set 768 MB aside.
TEST(FuzzRegressionsTest, PicturesDecodeWithinTheLimitsOrNotAtAll) {
    const auto inputs = inputsOf("picture");
    ASSERT_FALSE(inputs.empty());
    for (const auto& input : inputs) {
        SCOPED_TRACE(input.filename().string());
        const std::string content = contentOf(input);
        const TextureHelper::DecodedImage image =
            TextureHelper::decodeImageBytes(reinterpret_cast<const unsigned char*>(content.data()), content.size());
        expectUploadable(image.width, image.height, image.pixels);
    }
}

// Damaged face sets once had libpng set a gigabyte aside for a chunk that claimed it.
TEST(FuzzRegressionsTest, SkyFaceSetsDecodeWithinTheLimitsOrNotAtAll) {
    const auto inputs = inputsOf("sky_box");
    ASSERT_FALSE(inputs.empty());
    for (const auto& input : inputs) {
        SCOPED_TRACE(input.filename().string());
        const std::string content = contentOf(input);
        vessa::SkyFaceLayout layout;
        for (std::string_view face : quendra::fuzz::splitSkyFaces(content)) {
            const auto* bytes = reinterpret_cast<const unsigned char*>(face.data());
            const TextureHelper::DecodedImage image = TextureHelper::decodeImageBytes(bytes, face.size());
            const vessa::SkyFaceUpload upload = layout.next(image);
            expectUploadable(upload.width, upload.height, upload.pixels);
            if (!pngChunksFit(bytes, face.size())) {
                EXPECT_FALSE(image.decoded);
            }
        }
    }
}

// A model naming a missing material library had Assimp read the model itself as the library,
// where a texture map before any material crashed it.
TEST(FuzzRegressionsTest, ModelsImportOrAreRefused) {
    const auto inputs = inputsOf("model");
    ASSERT_FALSE(inputs.empty());
    for (const auto& input : inputs) {
        SCOPED_TRACE(input.filename().string());
        const std::string content = contentOf(input);
        vessa::scene::ImportedModel model;
        vessa::scene::importModelBytes(content.data(), content.size(), "obj", model); // returns at all
    }
}

// A sound SDL_mixer refused once left its memory stream open, a leak on every such file; a data
// chunk claiming 4 GB had SDL set that much aside.
TEST(FuzzRegressionsTest, SoundsDecodeToABoundedSizeAndLeaveNoSdlMemoryBehind) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    vessa::platform::SdlSoundPlayer player;
    ASSERT_TRUE(player.hasDevice());
    const auto inputs = inputsOf("wav");
    ASSERT_FALSE(inputs.empty());
    for (const auto& input : inputs) {
        SCOPED_TRACE(input.filename().string());
        const std::string content = contentOf(input);
        player.decode(content.data(), content.size()); // the first use may set up decoders for good
        const int before = SDL_GetNumAllocations();
        {
            const auto sound = player.decode(content.data(), content.size());
            if (sound) {
                // 4-bit mono at the lowest rate the game takes, widened to the device's format.
                EXPECT_LE(sound->alen, 64u * content.size());
            }
        }
        EXPECT_EQ(SDL_GetNumAllocations(), before);
    }
}
