// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/StartupQuestion.h"

#include "platform/ConsolePause.h"

#include <cctype>
#include <cstdlib>
#include <iostream>
#include <string>

namespace vessa::platform {

const char* const kQuestionTitle = "Question";
const char* const kQuestionText = "RUN IN FULLSCREEN?";
const char* const kQuestionProcessVariable = "QUENDRA_STARTUP_QUESTION_PROCESS";

namespace {
// The question asked ahead, for a fatal end to wait for: fatal ends come from free functions in
// every layer of the set-up, which has no object of its own to hand them.
std::shared_future<bool> askedAhead;
} // namespace

bool askFullScreen(const std::function<BoxAnswer()>& showBox, bool interactive, std::istream& in, std::ostream& out) {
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
    askedAhead = startAskingAhead();
    return askedAhead;
}

bool isQuestionProcess() {
    return std::getenv(kQuestionProcessVariable) != nullptr;
}

int answerAsQuestionProcess() {
    return askFullScreen() ? kQuestionYesStatus : 0;
}

void awaitStartupAnswer() {
    if (askedAhead.valid()) {
        askedAhead.wait();
    }
}

} // namespace vessa::platform
