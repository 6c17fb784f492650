// SPDX-License-Identifier: GPL-3.0-or-later
// Linux and Windows: a desktop program starts the threads it asks for.
#include "platform/HelperPriority.h"

namespace vessa::platform {

unsigned helperThreads(unsigned wanted) {
    return wanted;
}

} // namespace vessa::platform
