// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/PngChunks.h"

#include "support/TinyPng.h"

#include <gtest/gtest.h>

#include <string>

using namespace vessa::assets;

using namespace quendra::test;

namespace {

bool fits(const std::string& bytes) {
    return pngChunksFit(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

// A 1 x 1 picture with a text chunk after its header, whose length field can be set.
std::string withTextChunk(std::uint32_t claimedLength) {
    const std::string intact = pngBytes(1, 1, 3, {1, 2, 3});
    // 8 bytes of signature, 12 for the header chunk's length, type and checksum, and 13 of header
    // data: the text chunk starts at byte 33, with its length field first.
    const std::size_t afterHeader = 8 + 12 + 13;
    std::string text;
    // The size is given because the text holds a zero byte: 7 letters, the zero and 5 more letters
    // make 13. Without it the string would stop after "Comment".
    putChunk(text, "tEXt", std::string("Comment\0hello", 13));
    std::string bytes = intact.substr(0, afterHeader) + text + intact.substr(afterHeader);
    // PNG stores lengths with the highest byte first, so a claim of 1 << 30 becomes 0x40, 0, 0, 0.
    // Only these four bytes change; the data behind them stays 13 bytes long whatever is claimed.
    bytes[afterHeader] = static_cast<char>(claimedLength >> 24);
    bytes[afterHeader + 1] = static_cast<char>(claimedLength >> 16);
    bytes[afterHeader + 2] = static_cast<char>(claimedLength >> 8);
    bytes[afterHeader + 3] = static_cast<char>(claimedLength);
    return bytes;
}

} // namespace

TEST(PngChunksTest, RefusesOnlyPngChunksClaimingMoreThanTheFileHolds) {
    const std::string intact = pngBytes(2, 2, 3, std::vector<std::uint8_t>(12, 7));
    // The largest length that still fits: the whole file less the 33 bytes before the text chunk
    // and the 12 of its own length, type and checksum. One more would put the chunk's end past the
    // file's.
    const std::size_t bytesAfterTextLength = withTextChunk(13).size() - (8 + 12 + 13) - 12;
    struct Case {
        const char* name;
        std::string bytes;
        bool fits;
    };
    const Case cases[] = {
        {"intact picture", intact, true},
        {"honest text chunk", withTextChunk(13), true},
        {"text chunk reaching exactly to the end", withTextChunk(static_cast<std::uint32_t>(bytesAfterTextLength)),
         true},
        {"text chunk one byte past the end", withTextChunk(static_cast<std::uint32_t>(bytesAfterTextLength + 1)),
         false},
        {"text chunk claiming a gigabyte", withTextChunk(1u << 30), false},
        {"length field of all ones", withTextChunk(0xFFFFFFFFu), false},
        // Cut inside a chunk's frame: libpng finds the end itself, without setting anything aside.
        {"cut off after the header chunk", intact.substr(0, 8 + 12 + 13 + 5), true},
        // Bytes after the end marker are no chunks of the picture.
        {"trailing bytes after the end", intact + "\xFF\xFF\xFF\xFFjunk", true},
        {"not a PNG", std::string("GIF89a and so on"), true},
        {"empty", std::string(), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fits(c.bytes), c.fits) << c.name;
    }
}
