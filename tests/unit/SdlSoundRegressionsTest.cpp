// SPDX-License-Identifier: GPL-3.0-or-later
// The kept sounds that once broke the SDL sound player's decoding (tests/fuzz-regressions/wav/),
// as its fuzz target (fuzz/fuzz_wav.cpp) reads them. Linux and the browser only: Windows plays
// its sounds with the system's own functions.
#include "platform/SdlSoundPlayer.h"
#include "support/FuzzRegressions.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using quendra::test::contentOf;
using quendra::test::inputsOf;

// A sound SDL_mixer refused once left its memory stream open, a leak on every such file; a data
// chunk claiming 4 GB had SDL set that much aside.
TEST(SdlSoundRegressionsTest, SoundsDecodeToABoundedSizeAndLeaveNoSdlMemoryBehind) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    vessa::platform::SdlSoundPlayer player;
    ASSERT_TRUE(player.hasDevice());
    const auto inputs = inputsOf("wav");
    ASSERT_FALSE(inputs.empty());
    for (const auto& input : inputs) {
        SCOPED_TRACE(input.filename().string());
        const std::string content = contentOf(input);
        player.decode(content.data(), content.size()); // the first use may set up decoders for good
        const int before = SDL_GetNumAllocations();
        {
            const auto sound = player.decode(content.data(), content.size());
            if (sound) {
                // 4-bit mono at the lowest rate the game takes, widened to the device's format.
                EXPECT_LE(sound->alen, 64u * content.size());
            }
        }
        EXPECT_EQ(SDL_GetNumAllocations(), before);
    }
}
