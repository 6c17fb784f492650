// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vessa::platform {

// Makes the calling thread give way to the game's main thread: the helpers that read the data
// ahead fill the time the main thread leaves free, without slowing the window's opening, the
// set-up's OpenGL work or the question box.
void yieldToMainThread();

// How many helper threads the read-ahead may start of the `wanted`: none where the system has no
// threads (a browser page without shared memory), and then its work runs on the main thread,
// when the game takes what it asked for, all of it before the first frame.
unsigned helperThreads(unsigned wanted);

} // namespace vessa::platform
