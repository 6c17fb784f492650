// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/GlyphSheet.h"

#include "support/GlContext.h"

#include <gtest/gtest.h>

#include <vector>

using namespace vessa::render;

using quendra::test::GlTest;

namespace {

class GlyphSheetTest : public GlTest {};

// Every layer has the side of the largest glyph, so one absurd glyph of a broken font would
// make the whole sheet gigabytes large. A tall real glyph still makes the sheet grow.
TEST_F(GlyphSheetTest, LayersGrowForLargeGlyphsButNotForAbsurdOnes) {
    struct Case {
        const char* name;
        int width, rows;
        int side;
    };
    const Case cases[] = {
        {"a glyph that fits", 20, 40, 64},
        {"a tall glyph", 30, 100, 128},
        {"an absurd glyph", 9000, 9000, 64},
        {"an absurd line", 40000, 1, 64},
    };
    for (const Case& c : cases) {
        GlyphSheet sheet(30);
        const std::vector<unsigned char> coverage(static_cast<size_t>(c.width) * static_cast<size_t>(c.rows), 200);
        EXPECT_EQ(sheet.add(coverage.data(), c.width, c.rows), 0) << c.name;
        EXPECT_EQ(sheet.side(), c.side) << c.name;
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << c.name;
    }
}

} // namespace
