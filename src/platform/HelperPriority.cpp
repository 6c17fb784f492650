// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/HelperPriority.h"

#ifndef __EMSCRIPTEN__
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#include <cerrno>

namespace vessa::platform {

#ifdef __EMSCRIPTEN__
// The browser build has no helper threads to lower.
void yieldToMainThread() {}

unsigned helperThreads([[maybe_unused]] unsigned wanted) {
#ifdef __EMSCRIPTEN_PTHREADS__
    return wanted;
#else
    return 0;
#endif
}
#else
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

unsigned helperThreads(unsigned wanted) {
    return wanted;
}
#endif

} // namespace vessa::platform
