// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/GlyphSheet.h"

#include <gtest/gtest.h>

#include <vector>

using namespace vessa::render;

// The layer bitmap repeats the glyph's last column and last row, as clamping to the edge of a
// texture of its own would.
TEST(GlyphSheetPadTest, RepeatsTheLastColumnAndRowOfTheGlyph) {
    // Three columns by two rows, with every value different, so a wrong column or row shows up in
    // the result.
    const unsigned char coverage[] = {1, 2, 3, //
                                      4, 5, 6};
    const GlyphSheet::Bitmap bitmap = GlyphSheet::pad(coverage, 3, 2);
    // Width and rows keep the glyph's own size; only the stored bytes grow, to (3 + 1) * (2 + 1) =
    // 12. The corner repeats the last pixel, 6.
    EXPECT_EQ(bitmap.width, 3);
    EXPECT_EQ(bitmap.rows, 2);
    EXPECT_EQ(bitmap.padded, (std::vector<unsigned char>{1, 2, 3, 3, //
                                                         4, 5, 6, 6, //
                                                         4, 5, 6, 6}));
}

TEST(GlyphSheetPadTest, GlyphsWithoutPixelsStoreNothing) {
    // A valid pointer, so in the rows that use it the size alone must lead to the empty result.
    const unsigned char coverage[] = {9};
    struct Case {
        const char* name;
        const unsigned char* coverage;
        int width, rows, storedWidth;
    };
    const Case cases[] = {
        {"no coverage", nullptr, 4, 4, 4},
        {"no width", coverage, 0, 1, 0},
        {"no rows", coverage, 1, 0, 1},
        {"negative width", coverage, -3, 1, 0},
    };
    for (const Case& c : cases) {
        const GlyphSheet::Bitmap bitmap = GlyphSheet::pad(c.coverage, c.width, c.rows);
        EXPECT_TRUE(bitmap.padded.empty()) << c.name;
        // A negative width is stored as 0, while a missing bitmap keeps its width of 4.
        EXPECT_EQ(bitmap.width, c.storedWidth) << c.name;
    }
}
