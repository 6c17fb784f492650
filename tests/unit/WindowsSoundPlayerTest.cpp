// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/WindowsSoundPlayer.h"

#include <gtest/gtest.h>

// windows.h first: mmsystem.h needs its types.
#include <windows.h>

#include <mmsystem.h>

#include <string>
#include <vector>

using vessa::platform::WindowsSoundPlayer;

namespace {
struct Call {
    bool stops; // a null sound
    std::wstring file;
    unsigned long flags;
};
std::vector<Call> calls;

int recordPlay(const wchar_t* file, unsigned long flags) {
    calls.push_back({file == nullptr, file ? file : L"", flags});
    return TRUE;
}

bool endsWith(const std::wstring& text, const std::wstring& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}
} // namespace

// What the game asks of PlaySoundW: the background looped, the crash once, both asynchronous and by
// file name, never the system's default sound in place of a missing file, and a null sound to stop.
TEST(WindowsSoundPlayerTest, PlaysByFileNameAsynchronouslyAndStopsWithANullSound) {
    calls.clear();
    {
        WindowsSoundPlayer player(recordPlay);
        player.playLooping("data\\soundSpace.wav");
        player.playOnce("data\\finalcrash02.wav");
        player.stop();
    }
    ASSERT_EQ(calls.size(), 4u) << "the three asked for, and a stop when the player ends";
    const unsigned long everyPlay = SND_ASYNC | SND_FILENAME | SND_NODEFAULT;
    EXPECT_TRUE(endsWith(calls[0].file, L"data\\soundSpace.wav"));
    EXPECT_EQ(calls[0].flags, everyPlay | SND_LOOP);
    EXPECT_TRUE(endsWith(calls[1].file, L"data\\finalcrash02.wav"));
    EXPECT_EQ(calls[1].flags, everyPlay) << "the crash plays once";
    for (const Call& stop : {calls[2], calls[3]}) {
        EXPECT_TRUE(stop.stops);
        EXPECT_EQ(stop.flags, 0u);
    }
}
