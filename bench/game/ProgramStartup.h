// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

// The program a player starts, timed from its exec. It is started with the test-only
// QUENDRA_TEST_FIRST_FRAME_ONLY set, so it ends after its first frame and says when that frame
// was on the screen. Its "RUN IN FULLSCREEN?" box is answered No (Escape) the moment the box is
// mapped on the X server.
struct ProgramStartupRun {
    double questionShown = -1.0; // exec to the question box on the screen; negative: no box seen
    double firstFrame = -1.0;    // exec to the first presented frame
};

// False when the program could not be started or never reported its first frame.
bool runProgramStartup(const std::string& program, ProgramStartupRun& run);
