// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vessa::platform {

// Ctrl+C in the terminal (SIGINT) and SIGTERM (kill, a desktop session closing) end the game as
// closing its window does: the frame loop sees the request, the frame finishes, shutdown
// releases everything and the exit status is 0. On Windows the console's events do the same:
// Ctrl+C, Ctrl+Break, the console window closing, the session ending. A second signal, should
// shutdown hang, ends the process the system's way.
void catchQuitSignals();
bool quitSignalReceived();
// Back to the system's handling, so that Ctrl+C ends a fatal pause at once.
void releaseQuitSignals();

} // namespace vessa::platform
