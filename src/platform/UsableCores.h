// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vessa::platform {

// The cores this process may run on, at least 1: what a container, `taskset` or the Windows
// process mask leaves it, not the machine's count. A helper more than that only waits its turn
// and takes the main thread's. Each system counts them in a file of its own.
unsigned usableCores();

// The machine's cores, at least 1: what a system that cannot tell the process's own counts.
unsigned machineCores();

} // namespace vessa::platform
