// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/HelperPriority.h"

namespace vessa::platform {

// A page's threads (where it has them) are the browser's workers: there is no priority to lower.
void yieldToMainThread() {}

unsigned helperThreads([[maybe_unused]] unsigned wanted) {
#ifdef __EMSCRIPTEN_PTHREADS__
    return wanted;
#else
    return 0;
#endif
}

} // namespace vessa::platform
