// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writes small PNG files byte by byte (stored deflate blocks), independent of the decoder
// under test, so a fixture states its pixels exactly as a picture file lays them out.
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace quendra::test {

inline std::uint32_t pngCrc(const std::string& bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char c : bytes) {
        crc ^= c;
        for (int k = 0; k < 8; ++k) {
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return crc ^ 0xFFFFFFFFu;
}

inline void putBigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
    }
}

inline void putChunk(std::string& out, const char* type, const std::string& data) {
    putBigEndian(out, static_cast<std::uint32_t>(data.size()));
    const std::string typed = std::string(type, 4) + data;
    out += typed;
    putBigEndian(out, pngCrc(typed));
}

// rows: `height` rows from the TOP of the picture down, each width * channels bytes
// (channels 1 = grey, 3 = RGB, 4 = RGBA). claimedWidth/Height > 0 put other sizes into the header.
inline std::string pngBytes(int width, int height, int channels, const std::vector<std::uint8_t>& rows,
                            int claimedWidth = 0, int claimedHeight = 0) {
    std::string raw;
    const size_t rowBytes = static_cast<size_t>(width) * static_cast<size_t>(channels);
    for (int y = 0; y < height; ++y) {
        raw.push_back('\0'); // filter: none
        raw.append(reinterpret_cast<const char*>(rows.data()) + y * rowBytes, rowBytes);
    }
    std::string zlib = "\x78\x01";
    size_t offset = 0;
    do {
        const size_t length = std::min<size_t>(raw.size() - offset, 65535);
        const bool last = offset + length == raw.size();
        zlib.push_back(last ? '\x01' : '\x00');
        zlib.push_back(static_cast<char>(length & 0xFF));
        zlib.push_back(static_cast<char>(length >> 8));
        zlib.push_back(static_cast<char>(~length & 0xFF));
        zlib.push_back(static_cast<char>((~length >> 8) & 0xFF));
        zlib.append(raw, offset, length);
        offset += length;
    } while (offset < raw.size());
    std::uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521u;
        b = (b + a) % 65521u;
    }
    putBigEndian(zlib, (b << 16) | a);

    std::string header;
    putBigEndian(header, static_cast<std::uint32_t>(claimedWidth > 0 ? claimedWidth : width));
    putBigEndian(header, static_cast<std::uint32_t>(claimedHeight > 0 ? claimedHeight : height));
    header.push_back('\x08');                                                       // bits per channel
    header.push_back(static_cast<char>(channels == 4 ? 6 : channels == 3 ? 2 : 0)); // RGBA, RGB, grey
    header.append(3, '\0');                                                         // compression, filter, interlace
    std::string png = "\x89PNG\r\n\x1a\n";
    putChunk(png, "IHDR", header);
    putChunk(png, "IDAT", zlib);
    putChunk(png, "IEND", "");
    return png;
}

inline void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

} // namespace quendra::test
