// SPDX-License-Identifier: GPL-3.0-or-later
// Inputs that once broke a loader in the fuzz runs (scripts/fuzz) are kept in
// tests/fuzz-regressions/<loader>/ and go through the same game code as that loader's fuzz
// target (fuzz/fuzz_<loader>.cpp) on every test run; under the sanitizers (scripts/test
// --sanitize) they are watched for memory errors and leaks too.
#include "support/FuzzRegressions.h"
#include "SkyFaceInput.h"
#include "assets/ModelImport.h"
#include "assets/PngChunks.h"
#include "assets/TextureHelper.h"
#include "render/SkyFaceLayout.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace vessa::assets;
using namespace vessa::render;

using quendra::test::contentOf;
using quendra::test::inputsOf;
using vessa::helpers::TextureHelper;

namespace {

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
        vessa::render::SkyFaceLayout layout;
        for (std::string_view face : quendra::fuzz::splitSkyFaces(content)) {
            const auto* bytes = reinterpret_cast<const unsigned char*>(face.data());
            const TextureHelper::DecodedImage image = TextureHelper::decodeImageBytes(bytes, face.size());
            const vessa::render::SkyFaceUpload upload = layout.next(image);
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
        vessa::assets::ImportedModel model;
        vessa::assets::importModelBytes(content.data(), content.size(), "obj", model); // returns at all
    }
}
