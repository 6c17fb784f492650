// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>
#include <vector>

// The program a player starts, timed from its exec. It is started with the test-only
// QUENDRA_TEST_FIRST_FRAME_ONLY set, so it ends after its first frame and says when that frame
// was on the screen. Its "RUN IN FULLSCREEN?" box is answered No (Escape) once it has stood on the
// X server for `answerAfter` seconds (at once by default), as a player reading it would.
struct ProgramStartupOptions {
    double answerAfter = 0.0;
    // Set in the program's environment beside this benchmark's own (NAME=value).
    std::vector<std::string> environment;
};

struct ProgramStartupRun {
    double questionShown = -1.0; // exec to the question box on the screen; negative: no box seen
    double answered = -1.0;      // exec to the answer
    double firstFrame = -1.0;    // exec to the first presented frame
};

// False when the program could not be started or never reported its first frame.
bool runProgramStartup(const std::string& program, const ProgramStartupOptions& options, ProgramStartupRun& run);
