// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/StartupQuestion.h"

#include "platform/ConsolePause.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#if defined(__linux__)
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;
#endif

namespace vessa::platform {

const char* const kQuestionTitle = "Question";
const char* const kQuestionText = "RUN IN FULLSCREEN?";

namespace {
std::shared_future<bool> askedAhead;
// Marks the question process in its environment, and its exit status for a yes.
const char* const kQuestionProcessVariable = "QUENDRA_STARTUP_QUESTION_PROCESS";
constexpr int kYesStatus = 10;

#if defined(__linux__)
// Once the game's window and driver are opening, a fork that is not followed by an exec can
// freeze in a lock another thread held at the fork (the dynamic loader's, Xlib's), and SDL's
// box forks. The question therefore runs in a process of its own, started by spawning this
// program again; a helper thread waits for its end.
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
    return std::async(std::launch::async, [child] {
               int status = 0;
               while (waitpid(child, &status, 0) == -1 && errno == EINTR) {
               }
               return WIFEXITED(status) && WEXITSTATUS(status) == kYesStatus;
           })
        .share();
}
#else
std::shared_future<bool> askOnHelperThread() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    constexpr auto launch = std::launch::deferred;
#else
    constexpr auto launch = std::launch::async;
#endif
    return std::async(launch, [] { return askFullScreen(); }).share();
}
#endif
} // namespace

bool askFullScreen(const std::function<BoxAnswer()>& showBox, bool interactive, std::istream& in,
                   std::ostream& out) {
    const BoxAnswer answer = showBox();
    if (answer != BoxAnswer::NoBox) {
        return answer == BoxAnswer::Yes;
    }
    if (!interactive) {
        return false;
    }
    out << kQuestionText << " (y/n)" << std::endl;
    std::string reply;
    if (!std::getline(in, reply)) {
        return false;
    }
    const auto first = reply.find_first_not_of(" \t");
    return first != std::string::npos && std::tolower(static_cast<unsigned char>(reply[first])) == 'y';
}

bool askFullScreen() {
    return askFullScreen(showFullScreenQuestionBox, stdinIsTerminal(), std::cin, std::cout);
}

std::shared_future<bool> askFullScreenAhead() {
#if defined(__linux__)
    askedAhead = askInQuestionProcess();
    if (askedAhead.valid()) {
        return askedAhead;
    }
    // No process could be started: ask here, before the game gets ready.
    std::promise<bool> answer;
    answer.set_value(askFullScreen());
    askedAhead = answer.get_future().share();
#else
    askedAhead = askOnHelperThread();
#endif
    return askedAhead;
}

bool isQuestionProcess() {
    return std::getenv(kQuestionProcessVariable) != nullptr;
}

int answerAsQuestionProcess() {
    return askFullScreen() ? kYesStatus : 0;
}

void awaitStartupAnswer() {
    if (askedAhead.valid()) {
        askedAhead.wait();
    }
}

} // namespace vessa::platform
