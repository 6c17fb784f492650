// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

// Counts heap allocations of the whole benchmark process: C++ allocations (operator new,
// which is what the game's own code uses) and C allocations made on the main thread (the
// game, the physics library and the GL driver's front end; the driver's worker threads are
// left out).
class AllocationCounter {
public:
    static std::uint64_t operatorNewCalls();
    static std::uint64_t mainThreadMallocCalls();
    // Call once from the main thread before counting.
    static void markMainThread();
};
