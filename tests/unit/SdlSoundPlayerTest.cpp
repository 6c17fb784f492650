// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SdlSoundPlayer.h"

#include "support/TempDir.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

using quendra::test::TempDir;
using vessa::platform::openSystemSoundPlayer;
using vessa::platform::SdlSoundPlayer;

namespace {

// A mono 16-bit PCM WAV of a short tone.
void writeWav(const std::string& path, int samples) {
    const std::uint32_t rate = 22050;
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples) * 2;
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&out](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&out](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    for (int i = 0; i < samples; ++i) {
        u16(static_cast<std::uint16_t>((i / 20) % 2 ? 8000 : -8000));
    }
}

class SdlSoundPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        writeWav(dir.file("loop.wav"), 22050);
        writeWav(dir.file("once.wav"), 22050);
        writeFile(dir.file("broken.wav"), "RIFF....WAVEnothing here");
    }
    static void writeFile(const std::string& path, const std::string& text) { std::ofstream(path) << text; }
    std::string dataPath(const std::string& name) const { return dir.path.string() + "\\" + name; }
    TempDir dir;
};

} // namespace

TEST_F(SdlSoundPlayerTest, PlaysOneSoundAtATimeAndSurvivesBadFiles) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlSoundPlayer player;
    ASSERT_TRUE(player.hasDevice());

    player.playLooping(dataPath("loop.wav"));
    EXPECT_TRUE(player.isPlaying());
    player.playOnce(dataPath("once.wav"));
    EXPECT_TRUE(player.isPlaying());

    // A missing or broken file ends the previous sound and plays nothing.
    for (const char* name : {"missing.wav", "broken.wav"}) {
        player.playLooping(dataPath("loop.wav"));
        player.playLooping(dataPath(name));
        EXPECT_FALSE(player.isPlaying()) << name;
    }

    player.playLooping(dataPath("loop.wav"));
    player.stop();
    EXPECT_FALSE(player.isPlaying());
    player.stop(); // stopping silence is harmless
}

// The game opens its player on a helper thread while the window opens. SDL keeps its error text
// for each thread that calls it: the helper must leave nothing behind, with a device or without
// (the sanitizer build checks for leaks when the test ends).
TEST_F(SdlSoundPlayerTest, OpensOnAHelperThreadThatLeavesNothingBehind) {
    for (const char* driver : {"dummy", "no-such-driver"}) {
        setenv("SDL_AUDIODRIVER", driver, 1);
        const auto opened = openSystemSoundPlayer().get();
        const auto* player = dynamic_cast<const SdlSoundPlayer*>(opened.get());
        ASSERT_NE(player, nullptr) << driver;
        EXPECT_EQ(player->hasDevice(), std::string(driver) == "dummy") << driver;
    }
}

namespace {
// Adds up the bytes the mixer plays on a channel; runs on the audio thread.
void countPlayed(int, void*, int length, void* played) {
    static_cast<std::atomic<long>*>(played)->fetch_add(length);
}
} // namespace

// The background drone plays on and on; the crash plays once and is over.
TEST_F(SdlSoundPlayerTest, ALoopPlaysOnPastItsEndAndASingleSoundEnds) {
    writeWav(dir.file("tenth.wav"), 2205);
    const long tenthPlayed = 4410 * 4; // a tenth of a second at 44.1 kHz, stereo, 16 bits
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlSoundPlayer player;
    ASSERT_TRUE(player.hasDevice());
    for (bool looping : {true, false}) {
        std::atomic<long> played{0};
        if (looping) {
            player.playLooping(dataPath("tenth.wav"));
        } else {
            player.playOnce(dataPath("tenth.wav"));
        }
        // The game's sounds share the mixer's one channel.
        Mix_RegisterEffect(0, countPlayed, nullptr, &played);
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (played < 3 * tenthPlayed && player.isPlaying() && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_EQ(player.isPlaying(), looping) << (looping ? "loop" : "once");
        EXPECT_EQ(played >= 3 * tenthPlayed, looping) << played << " bytes played";
        player.stop();
        Mix_UnregisterAllEffects(0);
    }
}

TEST_F(SdlSoundPlayerTest, WithoutAnAudioDeviceSaysSoOnceAndStaysSilent) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    testing::internal::CaptureStdout();
    {
        SdlSoundPlayer player;
        EXPECT_FALSE(player.hasDevice());
        player.playLooping(dataPath("loop.wav"));
        player.playOnce(dataPath("once.wav"));
        player.stop();
        EXPECT_FALSE(player.isPlaying());
    }
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
}

// The bytes of a sound file decode as playing the file would: into the device's format (44.1 kHz,
// stereo, 16 bits), so a second of mono 22.05 kHz becomes 44100 frames of 4 bytes.
TEST_F(SdlSoundPlayerTest, DecodesTheBytesOfASoundFileIntoTheDeviceFormat) {
    std::ifstream in(dir.file("loop.wav"), std::ios::binary);
    const std::string wav{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::string broken = "RIFF....WAVEnothing here";

    setenv("SDL_AUDIODRIVER", "dummy", 1);
    {
        SdlSoundPlayer player;
        ASSERT_TRUE(player.hasDevice());
        const SdlSoundPlayer::Sound sound = player.decode(wav.data(), wav.size());
        ASSERT_TRUE(sound);
        EXPECT_EQ(sound->alen, 44100u * 4u);
        EXPECT_FALSE(player.decode(broken.data(), broken.size()));
        EXPECT_FALSE(player.decode(wav.data(), 0));
    }
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    testing::internal::CaptureStdout();
    SdlSoundPlayer silent;
    testing::internal::GetCapturedStdout();
    EXPECT_FALSE(silent.decode(wav.data(), wav.size()));
}
