// SPDX-License-Identifier: GPL-3.0-or-later
// Windows and the browser: the question asked ahead runs on a helper thread, where the system
// has threads, and else at the first wait for its answer.
#include "platform/HelperPriority.h"
#include "platform/StartupQuestion.h"

namespace vessa::platform {

std::shared_future<bool> startAskingAhead() {
    const auto launch = helperThreads(1) > 0 ? std::launch::async : std::launch::deferred;
    return std::async(launch, [] { return askFullScreen(); }).share();
}

} // namespace vessa::platform
