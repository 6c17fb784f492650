// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/HelperPriority.h"

namespace vessa::platform {

// A page runs no helper threads (helperThreads): there is no priority to lower.
void yieldToMainThread() {}

// The page is built without shared memory, so without threads.
unsigned helperThreads(unsigned) {
    return 0;
}

} // namespace vessa::platform
