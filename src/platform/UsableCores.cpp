// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/UsableCores.h"

#include <algorithm>
#include <thread>

namespace vessa::platform {

// The standard library may report 0 cores when it cannot tell; that becomes 1.
unsigned machineCores() {
    return std::max(1u, std::thread::hardware_concurrency());
}

} // namespace vessa::platform
