// SPDX-License-Identifier: GPL-3.0-or-later
// Linux: the question asked ahead runs in a process of its own.
#include "platform/StartupQuestion.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <string>
#include <vector>

extern char** environ;

namespace vessa::platform {

namespace {
// Once the game's window and driver are opening, a fork that is not followed by an exec can
// freeze in a lock another thread held at the fork (the dynamic loader's, Xlib's), and SDL's
// box forks. The question therefore runs in a process of its own, started by spawning this
// program again; a helper thread waits for its end. Invalid when no process could be started.
std::shared_future<bool> askInQuestionProcess() {
    std::vector<char*> environment;
    for (char** variable = environ; *variable; ++variable) {
        environment.push_back(*variable);
    }
    std::string marker = std::string(kQuestionProcessVariable) + "=1";
    environment.push_back(marker.data());
    environment.push_back(nullptr);
    char name[] = "quendra";
    char* arguments[] = {name, nullptr};
    pid_t child = 0;
    if (posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, arguments, environment.data()) != 0) {
        return {};
    }
    return std::async(std::launch::async,
                      [child] {
                          int status = 0;
                          while (waitpid(child, &status, 0) == -1 && errno == EINTR) {
                          }
                          return WIFEXITED(status) && WEXITSTATUS(status) == kQuestionYesStatus;
                      })
        .share();
}
} // namespace

std::shared_future<bool> startAskingAhead() {
    if (std::shared_future<bool> asked = askInQuestionProcess(); asked.valid()) {
        return asked;
    }
    // No process could be started: ask here, before the game gets ready.
    std::promise<bool> answer;
    answer.set_value(askFullScreen());
    return answer.get_future().share();
}

} // namespace vessa::platform
