// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A small game world for the gameplay tests: the real mesh program, scripted input, a recording
// sound player, and (on request) the ship, the station and the waste of the game, built in a
// temporary data tree that holds box-shaped ".bcs" files and no models.
#include "support/GlContext.h"
#include "support/RecordingSound.h"
#include "support/ScriptedInput.h"

#include <string>

class Shader;

namespace quendra::test {

class GameplayTest : public GlTest {
protected:
    void setUpWithContext() override;
    void tearDownWithContext() override;

    // Moves into a fresh temporary directory whose data tree holds the ship's and the station's
    // shape files (boxes), plus the given waste shape files.
    void enterShapeTree(bool withWasteShapes = true);
    // Physics world, waste templates and field, ship, station and both cameras, as the set-up builds them.
    void buildWorld();

    ScriptedInput input;
    RecordingSound sound;
    Shader* shader = nullptr; // the game state's mesh program
    std::string previousDirectory;
    std::string treeDirectory;
};

// Writes a Bullet shape file holding one box with these half extents.
void writeBoxShapeFile(const std::string& nativePath, float halfX, float halfY, float halfZ);

} // namespace quendra::test
