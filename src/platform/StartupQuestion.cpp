// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/StartupQuestion.h"

#include "platform/ConsolePause.h"

#include <cctype>
#include <iostream>
#include <string>

namespace vessa::platform {

const char* const kQuestionTitle = "Question";
const char* const kQuestionText = "RUN IN FULLSCREEN?";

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

} // namespace vessa::platform
