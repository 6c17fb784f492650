// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A small game world for the gameplay tests, with no window and no OpenGL: scripted input, a
// recording sound player, and (on request) the ship, the station and the waste of the game, built
// in a temporary data tree that holds box-shaped ".bcs" files and no models. The meshes have no
// program: nothing here is drawn.
#include "support/RecordingSound.h"
#include "support/ScriptedInput.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace vessa::assets {
class Shader;
}

namespace quendra::test {

// Each test starts from a fresh game state and empty mesh stores. A fixture's own set-up and
// tear-down go in setUpWorld and tearDownWorld.
class GameplayTest : public ::testing::Test {
protected:
    void SetUp() final;
    void TearDown() final;
    virtual void setUpWorld() {}
    virtual void tearDownWorld() {}

    // Moves into a fresh temporary directory whose data tree holds the ship's and the station's
    // shape files (boxes), plus the given waste shape files.
    void enterShapeTree(bool withWasteShapes = true);
    // Physics world, waste templates and field, ship, station and both cameras, as the set-up builds them.
    void buildWorld();

    ScriptedInput input;
    RecordingSound sound;
    vessa::assets::Shader* shader = nullptr; // the game state's mesh program: none
    std::string previousDirectory;
    std::optional<TempDir> tree;
};

// Writes a Bullet shape file holding one box with these half extents.
void writeBoxShapeFile(const std::string& nativePath, float halfX, float halfY, float halfZ);

} // namespace quendra::test
