// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/HelperPriority.h"

#include <windows.h>

namespace vessa::platform {

void yieldToMainThread() {
    // One step below the main thread's normal priority: the helpers still run whenever it waits.
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_BELOW_NORMAL);
}

} // namespace vessa::platform
