// SPDX-License-Identifier: GPL-3.0-or-later
#include "InstallableFont.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

// The OpenType table directory: a 12-byte header, then 16 bytes per table (tag, checksum,
// offset, length), all big-endian.
const size_t headerSize = 12;
const size_t recordSize = 16;
const size_t fsTypeOffset = 8;             // in the OS/2 table
const size_t checkSumAdjustmentOffset = 8; // in the head table
const uint32_t checkSumMagic = 0xB1B0AFBA;

uint32_t read32(const std::vector<uint8_t>& b, size_t at)
{
    return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
}

void write32(std::vector<uint8_t>& b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = uint8_t(v >> (24 - 8 * i));
}

// The sum of big-endian 32-bit words over [at, at + length), the last one padded with zeros.
uint32_t checksum(const std::vector<uint8_t>& b, size_t at, size_t length)
{
    uint32_t sum = 0;
    for (size_t i = 0; i < length; i += 4) {
        uint32_t word = 0;
        for (size_t k = 0; k < 4; ++k)
            word = word << 8 | (i + k < length ? b[at + i + k] : 0);
        sum += word;
    }
    return sum;
}

struct Table {
    size_t record = 0; // where its directory record is
    size_t offset = 0;
    size_t length = 0;
};

bool findTable(const std::vector<uint8_t>& font, const char* tag, Table& table)
{
    if (font.size() < headerSize) return false;
    const size_t count = size_t(font[4]) << 8 | font[5];
    for (size_t i = 0; i < count; ++i) {
        const size_t record = headerSize + i * recordSize;
        if (record + recordSize > font.size()) return false;
        if (std::string(font.begin() + long(record), font.begin() + long(record) + 4) != tag) continue;
        table = {record, read32(font, record + 8), read32(font, record + 12)};
        return table.offset + table.length <= font.size();
    }
    return false;
}

} // namespace

bool writeInstallableFont(const std::string& source, const std::string& target, const std::string& notice)
{
    std::ifstream in(source, std::ios::binary);
    std::vector<uint8_t> font((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Table os2, head;
    if (!findTable(font, "OS/2", os2) || !findTable(font, "head", head) || os2.length < fsTypeOffset + 2 ||
        head.length < checkSumAdjustmentOffset + 4) {
        std::fprintf(stderr, "%s is no OpenType font with OS/2 and head tables\n", source.c_str());
        return false;
    }
    // Installable embedding is the absence of every restriction bit.
    font[os2.offset + fsTypeOffset] = 0;
    font[os2.offset + fsTypeOffset + 1] = 0;
    write32(font, os2.record + 4, checksum(font, os2.offset, os2.length));
    // The head table's sum leaves its adjustment out; the whole file sums to the magic number.
    write32(font, head.offset + checkSumAdjustmentOffset, 0);
    write32(font, head.record + 4, checksum(font, head.offset, head.length));
    write32(font, head.offset + checkSumAdjustmentOffset, checkSumMagic - checksum(font, 0, font.size()));

    std::ofstream out(target, std::ios::binary);
    out.write(reinterpret_cast<const char*>(font.data()), std::streamsize(font.size()));
    std::ofstream changes(notice);
    changes << "Playtime.otf is texgyreheros-bold.otf, TeX Gyre Heros Bold, as the Debian package\n"
               "fonts-texgyre installs it, under the GUST Font License (Playtime-LICENSE.txt),\n"
               "with one change made by the game's build: the embedding permissions in its OS/2\n"
               "table (fsType) are set to 0, installable embedding, and its checksums made right\n"
               "again. Nothing else in it is changed.\n";
    return bool(out) && bool(changes);
}
