// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/WavCheck.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using namespace vessa::platform;

namespace {

// Builds WAV files in memory and checks which of them isPlayableWav accepts. The helpers nest:
// put16 and put32 write numbers lowest byte first, chunk puts an id and a length before its data,
// and wav wraps the chunks in a RIFF header. The length a chunk claims is passed separately from
// the bytes it holds, so a case can promise more than the file carries.
void put32(std::string& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
    }
}

void put16(std::string& out, std::uint16_t value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>(value >> 8));
}

std::string chunk(const char* id, const std::string& data, std::uint32_t claimedLength) {
    // Copies exactly four characters without the terminator, which is why the format id is written
    // with a trailing space.
    std::string out(id, 4);
    put32(out, claimedLength);
    return out + data;
}

// 16-bit mono PCM at `rate`; the data chunk claims `claimedData` bytes and holds `heldData`.
std::string wav(std::uint32_t rate, std::uint32_t claimedData, std::uint32_t heldData, const std::string& extra = "") {
    std::string format;
    put16(format, 1);
    put16(format, 1);
    put32(format, rate);
    // Bytes per second: one channel of two-byte samples, so 44100 gives 88200.
    put32(format, rate * 2);
    put16(format, 2);
    put16(format, 16);
    const std::string body =
        "WAVE" + chunk("fmt ", format, 16) + extra + chunk("data", std::string(heldData, '\x10'), claimedData);
    std::string out = "RIFF";
    // The RIFF length counts from "WAVE" on, without the eight bytes before it: with 400 bytes of
    // data, 4 + 24 + 8 + 400 = 436.
    put32(out, static_cast<std::uint32_t>(body.size()));
    return out + body;
}

bool playable(const std::string& bytes) {
    return isPlayableWav(bytes.data(), bytes.size());
}

} // namespace

TEST(WavCheckTest, TakesOnlyWholeWavFilesAtUsualRates) {
    struct Case {
        const char* name;
        std::string bytes;
        bool playable;
    };
    // In the LIST case that claims 4 GB, the chunk's data starts at byte 44. Added in 32 bits, 44
    // + 0xFFFFFFF0 wraps round to 28, which would seem to lie inside the file.
    const Case cases[] = {
        {"the game's rate", wav(44100, 400, 400), true},
        {"the lowest rate taken", wav(kMinWavSampleRate, 400, 400), true},
        {"one below it", wav(kMinWavSampleRate - 1, 400, 400), false},
        {"a chunk before the data", wav(44100, 4, 4, chunk("LIST", "abcdef", 6)), true},
        // The last chunk's pad byte after an odd length may be missing.
        {"odd data length, no pad", wav(44100, 3, 3), true},
        {"data claims one byte more", wav(44100, 401, 400), false},
        {"data claims 4 GB", wav(44100, 0xFFFF2000u, 400), false},
        {"a chunk claims 4 GB", wav(44100, 4, 4, chunk("LIST", "abcdef", 0xFFFFFFF0u)), false},
        {"no format chunk", "RIFF\x0c\0\0\0WAVE" + chunk("data", "abcd", 4), false},
        {"format chunk too short", "RIFF\x0c\0\0\0WAVE" + chunk("fmt ", "abcd", 4), false},
        {"another RIFF form", "RIFF\x0c\0\0\0AVI " + wav(44100, 4, 4).substr(12), false},
        {"an Ogg stream", std::string("OggS\0\x02\0\0\0\0\0\0\0\0", 14), false},
        {"header only", "RIFF\x04\0\0\0WAVE", false},
        {"empty", "", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(playable(c.bytes), c.playable) << c.name;
    }
    EXPECT_FALSE(isPlayableWav(nullptr, 100));
}
