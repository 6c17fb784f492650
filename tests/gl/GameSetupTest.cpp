#include "app/GameSetup.h"

#include "app/GameState.h"
#include "support/GlContext.h"
#include "support/RecordingSound.h"

#include <gtest/gtest.h>

using namespace quendra::test;

using GameSetupTest = GlTest;

TEST_F(GameSetupTest, ShutdownSkipsWhatWasNeverBuiltAndStopsTheSound) {
    RecordingSound sound;
    gameState.sound = &sound;
    shutdownGame();
    EXPECT_EQ(sound.calls, std::vector<std::string>{"stop"});
    EXPECT_EQ(gameState.meshShader, nullptr);
    EXPECT_EQ(gameState.dynamicsWorld, nullptr);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    gameState.sound = nullptr;
}
