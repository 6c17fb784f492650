// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vessa::platform {

// Makes the calling thread give way to the game's main thread: the helpers that read the data
// ahead fill the time the main thread leaves free, without slowing the window's opening, the
// set-up's OpenGL work or the question box.
void yieldToMainThread();

// How many helper threads the game may start of the `wanted`: all of them on the desktop, none in
// a browser page, which is built without threads. The work of those it may not start runs on the
// main thread, when the game takes what it asked for (the read-ahead's all before the first frame).
// The one place that says whether the system has threads.
unsigned helperThreads(unsigned wanted);

} // namespace vessa::platform
