// SPDX-License-Identifier: GPL-3.0-or-later
// The helpers are counted from the cores the process may use: limited as `taskset` limits it,
// the count follows the limit, not the machine.
#include "platform/UsableCores.h"

#include <gtest/gtest.h>

#include <sched.h>

#include <thread>
#include <vector>

using vessa::platform::usableCores;

namespace {
std::vector<int> allowedCores() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    sched_getaffinity(0, sizeof allowed, &allowed);
    std::vector<int> cores;
    for (int core = 0; core < CPU_SETSIZE; ++core) {
        if (CPU_ISSET(core, &allowed)) {
            cores.push_back(core);
        }
    }
    return cores;
}

// usableCores() as seen from a thread limited to the first `count` of the allowed cores.
unsigned countedOn(const std::vector<int>& cores, size_t count) {
    unsigned counted = 0;
    std::thread limited([&] {
        cpu_set_t only;
        CPU_ZERO(&only);
        for (size_t i = 0; i < count; ++i) {
            CPU_SET(cores[i], &only);
        }
        if (sched_setaffinity(0, sizeof only, &only) == 0) {
            counted = usableCores();
        }
    });
    limited.join();
    return counted;
}
} // namespace

TEST(UsableCoresTest, CountsTheCoresTheProcessMayUseNotTheMachines) {
    const std::vector<int> cores = allowedCores();
    ASSERT_FALSE(cores.empty());
    EXPECT_EQ(usableCores(), cores.size());
    EXPECT_LE(usableCores(), std::thread::hardware_concurrency());
    EXPECT_EQ(countedOn(cores, 1), 1u);
    if (cores.size() >= 2) {
        EXPECT_EQ(countedOn(cores, 2), 2u);
    }
}
