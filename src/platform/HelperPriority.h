// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vessa::platform {

// Makes the calling thread give way to the game's main thread: the helpers that read the data
// ahead fill the time the main thread leaves free, without slowing the window's opening, the
// set-up's OpenGL work or the question box.
void yieldToMainThread();

} // namespace vessa::platform
