// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/GlyphCoverage.h"

#include <gtest/gtest.h>

#include <vector>

using namespace vessa::render;

namespace {

class GlyphCoverageTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(FT_Init_FreeType(&library), 0); }
    void TearDown() override { FT_Done_FreeType(library); }

    FT_Library library = nullptr;
};

// Every way FreeType may lay out a 3 x 2 (or 10 x 2) glyph comes out as the same tight rows,
// read only within the bytes the bitmap owns.
TEST_F(GlyphCoverageTest, PaddedUpsideDownAndOneBitBitmapsBecomeTightRowsTopFirst) {
    struct Case {
        const char* what;
        unsigned width;
        int pitch;
        FT_Pixel_Mode mode;
        std::vector<unsigned char> buffer;
        std::vector<unsigned char> coverage;
    };
    const Case cases[] = {
        {"tight", 3, 3, FT_PIXEL_MODE_GRAY, {1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6}},
        {"rows padded to 4 bytes", 3, 4, FT_PIXEL_MODE_GRAY, {1, 2, 3, 99, 4, 5, 6, 99}, {1, 2, 3, 4, 5, 6}},
        {"bottom row first", 3, -4, FT_PIXEL_MODE_GRAY, {4, 5, 6, 99, 1, 2, 3, 99}, {1, 2, 3, 4, 5, 6}},
        {"one bit a pixel", 10, 2, FT_PIXEL_MODE_MONO, {0xC0, 0x40, 0x01, 0x80}, {255, 255, 0,   0,   0,   0, 0,
                                                                                  0,   0,   255, 0,   0,   0, 0,
                                                                                  0,   0,   0,   255, 255, 0}},
    };
    for (const Case& c : cases) {
        // The bitmap's own bytes, and not one more: a read past them is a read past the buffer.
        std::vector<unsigned char> bytes = c.buffer;
        FT_Bitmap bitmap{};
        bitmap.width = c.width;
        bitmap.rows = 2;
        bitmap.pitch = c.pitch;
        bitmap.pixel_mode = static_cast<unsigned char>(c.mode);
        bitmap.num_grays = c.mode == FT_PIXEL_MODE_MONO ? 2 : 256;
        bitmap.buffer = bytes.data();
        EXPECT_EQ(glyphCoverage(library, bitmap), c.coverage) << c.what;
    }
}

TEST_F(GlyphCoverageTest, AGlyphWithoutPixelsHasNoCoverage) {
    unsigned char byte = 7;
    FT_Bitmap space{};
    space.pixel_mode = FT_PIXEL_MODE_GRAY;
    space.num_grays = 256;
    space.buffer = &byte;
    EXPECT_TRUE(glyphCoverage(library, space).empty());
    space.width = 4;
    space.rows = 4;
    space.buffer = nullptr;
    EXPECT_TRUE(glyphCoverage(library, space).empty());
}

} // namespace
