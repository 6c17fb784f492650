// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/UsableCores.h"

#include <windows.h>

namespace vessa::platform {

// The cores in the process's affinity mask.
unsigned usableCores() {
    DWORD_PTR processMask = 0;
    DWORD_PTR systemMask = 0;
    if (!GetProcessAffinityMask(GetCurrentProcess(), &processMask, &systemMask) || processMask == 0) {
        return machineCores();
    }
    unsigned count = 0;
    for (; processMask != 0; processMask &= processMask - 1) {
        ++count;
    }
    return count;
}

} // namespace vessa::platform
