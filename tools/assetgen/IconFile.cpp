// SPDX-License-Identifier: GPL-3.0-or-later
#include "IconFile.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>

namespace icons {

namespace {
// Packs PNG files unchanged into one Windows icon. writeIconFile reads every picture into memory,
// then builds the result in a byte vector: directory header, one entry per picture, then the PNG
// bytes in the same order. squareSide vets each picture as its entry is built, so a bad one ends
// the work before the output file is opened. Icon fields are little-endian and are appended by
// put16 and put32, while PNG header fields are big-endian and go through bigEndian32.
constexpr std::size_t kIconDirSize = 6;
constexpr std::size_t kIconEntrySize = 16;
// An icon entry's width and height are one byte each, where 0 means 256.
constexpr unsigned kLargestIcon = 256;
// The PNG signature, then the IHDR chunk's length and name; its width and height follow.
constexpr unsigned char kPngStart[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
constexpr std::size_t kPngWidthOffset = sizeof kPngStart;
constexpr std::uint16_t kIconType = 1;
constexpr std::uint16_t kBitsPerPixel = 32;

// The caller must have checked that four bytes exist from `at` on. Each byte is widened before its
// shift, since a plain int would overflow at 0x80 << 24.
std::uint32_t bigEndian32(const std::vector<unsigned char>& bytes, std::size_t at)
{
    return std::uint32_t(bytes[at]) << 24 | std::uint32_t(bytes[at + 1]) << 16 | std::uint32_t(bytes[at + 2]) << 8 |
           std::uint32_t(bytes[at + 3]);
}

void put16(std::vector<unsigned char>& out, std::uint32_t value)
{
    out.push_back(static_cast<unsigned char>(value & 0xff));
    out.push_back(static_cast<unsigned char>(value >> 8 & 0xff));
}

void put32(std::vector<unsigned char>& out, std::uint32_t value)
{
    put16(out, value & 0xffff);
    put16(out, value >> 16);
}

// The picture's side in pixels, or 0 when it is no square PNG an icon entry can hold.
unsigned squareSide(const std::vector<unsigned char>& png)
{
    // The length is tested first, as the comparison and the two reads below need 24 bytes: 16 of
    // fixed start, 4 of width and 4 of height.
    if (png.size() < kPngWidthOffset + 8 || !std::equal(std::begin(kPngStart), std::end(kPngStart), png.begin())) {
        return 0;
    }
    const std::uint32_t width = bigEndian32(png, kPngWidthOffset);
    const std::uint32_t height = bigEndian32(png, kPngWidthOffset + 4);
    return width == height && width > 0 && width <= kLargestIcon ? width : 0;
}
} // namespace

bool writeIconFile(const std::string& icoPath, const std::vector<std::string>& pngPaths)
{
    std::vector<std::vector<unsigned char>> pictures;
    for (const std::string& path : pngPaths) {
        std::ifstream in(path, std::ios::binary);
        pictures.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        // Stream buffer iterators leave the stream's own state alone, so what shows here is a
        // failed open.
        if (!in.good() && !in.eof()) {
            return false;
        }
    }
    std::vector<unsigned char> out;
    put16(out, 0);
    put16(out, kIconType);
    put16(out, static_cast<std::uint32_t>(pictures.size()));
    // Picture data starts after all the entries: two pictures give 6 + 2 * 16 = 38, and a first
    // one of 500 bytes puts the second at 538.
    std::size_t offset = kIconDirSize + kIconEntrySize * pictures.size();
    for (const auto& png : pictures) {
        const unsigned side = squareSide(png);
        if (side == 0) {
            return false;
        }
        const unsigned char sideByte = side == kLargestIcon ? 0 : static_cast<unsigned char>(side);
        out.insert(out.end(), {sideByte, sideByte, 0, 0}); // width, height, no palette, reserved
        put16(out, 1);                                     // colour planes
        put16(out, kBitsPerPixel);
        put32(out, static_cast<std::uint32_t>(png.size()));
        put32(out, static_cast<std::uint32_t>(offset));
        offset += png.size();
    }
    for (const auto& png : pictures) {
        out.insert(out.end(), png.begin(), png.end());
    }
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(icoPath.c_str(), "wb"), std::fclose);
    return file && std::fwrite(out.data(), 1, out.size(), file.get()) == out.size();
}

} // namespace icons
