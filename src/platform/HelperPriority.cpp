// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/HelperPriority.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>

namespace vessa::platform {

namespace {
// Niceness added to a helper's: enough for the scheduler to prefer the main thread clearly.
constexpr int kHelperNiceness = 5;
} // namespace

void yieldToMainThread() {
    // On Linux a thread's niceness is its own: the thread id stands for the process id here.
    const auto thread = static_cast<id_t>(syscall(SYS_gettid));
    errno = 0;
    const int current = getpriority(PRIO_PROCESS, thread);
    if (errno == 0) {
        setpriority(PRIO_PROCESS, thread, current + kHelperNiceness);
    }
}

} // namespace vessa::platform
