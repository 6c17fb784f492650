// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vessa::platform {

// The cores this process may run on, at least 1: what a container, `taskset` or the Windows
// process mask leaves it, not the machine's count. A helper more than that only waits its turn
// and takes the main thread's. In a browser build without threads, the one the page runs on.
unsigned usableCores();

} // namespace vessa::platform
