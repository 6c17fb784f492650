// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/UsableCores.h"

#include <algorithm>
#include <thread>

#if defined(_WIN32)
#include <windows.h>
#elif defined(__EMSCRIPTEN__)
#else
#include <sched.h>
#endif

namespace vessa::platform {

namespace {
unsigned machineCores() {
    return std::max(1u, std::thread::hardware_concurrency());
}
} // namespace

unsigned usableCores() {
#if defined(_WIN32)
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
#elif defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    return 1;
#elif defined(__EMSCRIPTEN__)
    return machineCores();
#else
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) {
        return machineCores();
    }
    return static_cast<unsigned>(std::max(1, CPU_COUNT(&allowed)));
#endif
}

} // namespace vessa::platform
