// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/UsableCores.h"

namespace vessa::platform {

// A page cannot limit itself to fewer of the machine's cores than the browser reports. Whether it
// can start helpers on them at all is helperThreads()'s to say.
unsigned usableCores() {
    return machineCores();
}

} // namespace vessa::platform
