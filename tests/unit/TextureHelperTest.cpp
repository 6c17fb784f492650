// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/TextureHelper.h"

#include "support/TempDir.h"
#include "support/TinyPng.h"

#include <FreeImage.h>
#include <gtest/gtest.h>

using vessa::helpers::TextureHelper;
using namespace quendra::test;

namespace {

// Outputs preset to a marker, so "left untouched" is visible.
struct Decoded {
    // The helper travels with the result because the pixels pointer is good only while it lives;
    // being on the heap, it keeps its address when a Decoded is moved.
    std::unique_ptr<TextureHelper> helper = std::make_unique<TextureHelper>(); // holds the pixels
    unsigned char* pixels = nullptr;
    int width = -7;
    int height = -7;
    int bpp = -7;
};

Decoded decode(const std::string& path) {
    Decoded d;
    d.pixels = d.helper->loadImage(path, d.width, d.height, d.bpp);
    return d;
}

// The product is worked out in int before the cast, so sizes must stay within int; the largest
// here is 4096 x 4097 x 1 = 16,781,312.
std::vector<std::uint8_t> solid(int width, int height, int channels, std::uint8_t value) {
    return std::vector<std::uint8_t>(static_cast<size_t>(width * height * channels), value);
}

} // namespace

TEST(TextureHelperTest, GivesBgrPixelsBottomRowFirstWithFourBytePaddedRows) {
    TempDir dir;
    // 3 x 2, top row red green blue, bottom row white black (10, 20, 30).
    const std::vector<std::uint8_t> rgb = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255, 0, 0, 0, 10, 20, 30};
    writeFile(dir.file("p.png"), pngBytes(3, 2, 3, rgb));
    const Decoded d = decode(dir.file("p.png"));
    ASSERT_NE(d.pixels, nullptr);
    EXPECT_EQ(d.width, 3);
    EXPECT_EQ(d.height, 2);
    EXPECT_EQ(d.bpp, 24);
    const unsigned char* bottom = d.pixels;
    const unsigned char* top = d.pixels + 12; // 9 bytes of pixels padded to 12
    // The last pixel went in as red 10, green 20, blue 30 and comes out as 30, 20, 10. Only nine
    // bytes are compared, which leaves the three padding bytes of the row out of the check.
    EXPECT_EQ(std::vector<int>(bottom, bottom + 9), (std::vector<int>{255, 255, 255, 0, 0, 0, 30, 20, 10}));
    EXPECT_EQ(std::vector<int>(top, top + 9), (std::vector<int>{0, 0, 255, 0, 255, 0, 255, 0, 0}));
}

TEST(TextureHelperTest, OtherDepthsBecomeThirtyTwoBits) {
    TempDir dir;
    // The values are given top row first, so 100 and 200 form the bottom row, which is the first
    // one in the decoded pixels.
    writeFile(dir.file("grey.png"), pngBytes(2, 2, 1, {0, 50, 100, 200}));
    const Decoded d = decode(dir.file("grey.png"));
    ASSERT_NE(d.pixels, nullptr);
    EXPECT_EQ(d.bpp, 32);
    // Bottom-left pixel is the grey 100, opaque.
    EXPECT_EQ(std::vector<int>(d.pixels, d.pixels + 4), (std::vector<int>{100, 100, 100, 255}));
}

TEST(TextureHelperTest, KnowsAJpegByItsContentWhateverItsName) {
    TempDir dir;
    FIBITMAP* bitmap = FreeImage_Allocate(8, 8, 24);
    RGBQUAD grey{120, 120, 120, 0};
    FreeImage_FillBackground(bitmap, &grey);
    // The format argument picks the encoder, not the file name, so JPEG bytes end up in a file
    // called .png.
    ASSERT_TRUE(FreeImage_Save(FIF_JPEG, bitmap, dir.file("photo.png").c_str(), 0));
    FreeImage_Unload(bitmap);

    const Decoded d = decode(dir.file("photo.png"));
    ASSERT_NE(d.pixels, nullptr);
    EXPECT_EQ(d.width, 8);
    EXPECT_EQ(d.bpp, 24);
    // JPEG is lossy, so the grey may come back a little off 120.
    EXPECT_NEAR(d.pixels[0], 120, 3);
}

TEST(TextureHelperTest, RefusesPicturesOverTheSizeLimitsBeforeDecoding) {
    struct Case {
        const char* name;
        int width, height, channels, claimedWidth, claimedHeight;
        bool accepted;
    };
    // Each limit is tried where the other cannot interfere: 16384 x 1 is far below the pixel
    // limit, and 4096 x 4097 has both sides far below 16384, so only its pixel count can refuse
    // it.
    const Case cases[] = {
        {"at the side limit", 16384, 1, 3, 0, 0, true},
        {"one too wide", 16385, 1, 3, 0, 0, false},
        {"one too tall", 1, 16385, 3, 0, 0, false},
        // A 100-byte file whose header claims 65535 x 65535 (12 GB once decoded).
        {"lying header", 2, 2, 3, 65535, 65535, false},
        // Grey, so the files stay small; decoded they are 64 MB of 32-bit pixels.
        {"at the pixel limit", 4096, 4096, 1, 0, 0, true},
        {"one row over the pixel limit", 4096, 4097, 1, 0, 0, false},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case overwrites the same file, so only one of the big pictures is on disk at a
        // time.
        const std::string path = dir.file("big.png");
        writeFile(path, pngBytes(c.width, c.height, c.channels, solid(c.width, c.height, c.channels, 9), c.claimedWidth,
                                 c.claimedHeight));
        const Decoded d = decode(path);
        // A picture must be refused exactly when the case says so; a limit that is too strict
        // fails here as well as one that is too loose.
        EXPECT_EQ(d.pixels != nullptr, c.accepted);
        if (!c.accepted) {
            EXPECT_EQ(d.width, -7) << "outputs are written only for a decoded picture";
        }
    }
}

TEST(TextureHelperTest, UnreadableFilesGiveNothingAndLeaveTheOutputs) {
    TempDir dir;
    writeFile(dir.file("garbage.png"), "this is no picture at all");
    // The same bytes under an extension that names no picture format: neither the content nor the
    // name gives a hint, while garbage.png has a name that promises a picture.
    writeFile(dir.file("garbage.qqq"), "this is no picture at all");
    for (const std::string& path : {dir.file("missing.png"), dir.file("garbage.png"), dir.file("garbage.qqq")}) {
        SCOPED_TRACE(path);
        const Decoded d = decode(path);
        EXPECT_EQ(d.pixels, nullptr);
        // Still the preset of Decoded, so a caller's own defaults survive a failed load.
        EXPECT_EQ(d.width, -7);
        EXPECT_EQ(d.height, -7);
        EXPECT_EQ(d.bpp, -7);
    }
}

TEST(TextureHelperTest, DataPathsWithBackslashesAreOpened) {
    TempDir dir;
    std::filesystem::create_directories(dir.path / "sub");
    writeFile(dir.file("sub/a.png"), pngBytes(1, 1, 3, {1, 2, 3}));
    // On POSIX systems a backslash is an ordinary character in a file name, so this file is found
    // only if the separators are converted before it is opened.
    const Decoded d = decode(dir.path.string() + "\\sub\\a.png");
    ASSERT_NE(d.pixels, nullptr);
    EXPECT_EQ(std::vector<int>(d.pixels, d.pixels + 3), (std::vector<int>{3, 2, 1}));
}

// The game's pictures come from files, the fuzz target's from memory: both must decode alike,
// and the memory version has no file name to fall back on.
TEST(TextureHelperTest, BytesDecodeAsTheFileHoldingThemDoes) {
    TempDir dir;
    // Three pixels of four bytes make a 12-byte row, already a multiple of four, so there is no
    // padding and all 12 bytes can be compared.
    const std::string png = pngBytes(3, 1, 4, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    writeFile(dir.file("p.png"), png);
    const auto* bytes = reinterpret_cast<const unsigned char*>(png.data());
    const TextureHelper::DecodedImage fromFile = TextureHelper::decodeImage(dir.file("p.png"));
    const TextureHelper::DecodedImage fromBytes = TextureHelper::decodeImageBytes(bytes, png.size());
    // Both pointers are asserted first, because the vectors below read through them.
    ASSERT_NE(fromBytes.pixels, nullptr);
    ASSERT_NE(fromFile.pixels, nullptr);
    EXPECT_EQ(fromBytes.width, 3);
    EXPECT_EQ(fromBytes.bitsPerPixel, 32);
    EXPECT_EQ(std::vector<int>(fromBytes.pixels, fromBytes.pixels + 12),
              std::vector<int>(fromFile.pixels, fromFile.pixels + 12));

    const std::string garbage = "this is no picture at all";
    for (const std::string* nothing : {&garbage, &png}) {
        const auto* start = reinterpret_cast<const unsigned char*>(nothing->data());
        // The png entry stands for an empty input: a valid pointer to real picture bytes, but a
        // length of 0, so nothing may be read from it.
        const std::size_t size = nothing == &png ? 0 : nothing->size();
        const TextureHelper::DecodedImage image = TextureHelper::decodeImageBytes(start, size);
        EXPECT_FALSE(image.decoded);
        EXPECT_EQ(image.pixels, nullptr);
    }
    // A null pointer with a length above zero must be refused before any byte is read.
    EXPECT_FALSE(TextureHelper::decodeImageBytes(nullptr, 10).decoded);
}
