// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/UsableCores.h"

#include <sched.h>

#include <algorithm>

namespace vessa::platform {

// The process's affinity, which `taskset` and containers limit.
unsigned usableCores() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) {
        return machineCores();
    }
    return static_cast<unsigned>(std::max(1, CPU_COUNT(&allowed)));
}

} // namespace vessa::platform
