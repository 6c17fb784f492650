// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <functional>
#include <future>
#include <iosfwd>

namespace vessa::platform {

enum class BoxAnswer { Yes, No, Closed, NoBox };

// The box's title and question.
extern const char* const kQuestionTitle;
extern const char* const kQuestionText;

// The modal "RUN IN FULLSCREEN?" box; NoBox when no box could be shown at all.
BoxAnswer showFullScreenQuestionBox();

// Full screen only on a clear yes. Without a box the question goes to the console
// when there is a terminal to answer it; otherwise the game starts windowed at once.
bool askFullScreen(const std::function<BoxAnswer()>& showBox, bool interactive, std::istream& in, std::ostream& out);
bool askFullScreen();

// Asks the same while the game gets ready: on Linux in a process of its own (this program again,
// as the question process below), elsewhere on a helper thread; where there are no threads (a
// browser page), at the first wait for the answer instead.
std::shared_future<bool> askFullScreenAhead();
// Each system's way of asking ahead, in a file of its own (PosixStartupQuestion.cpp,
// ThreadedStartupQuestion.cpp); askFullScreenAhead keeps what it starts for awaitStartupAnswer.
std::shared_future<bool> startAskingAhead();
// Marks the question process in its environment; its exit status for a yes.
extern const char* const kQuestionProcessVariable;
constexpr int kQuestionYesStatus = 10;
// The program started as that question process: it only asks and ends with the answer as its
// exit status (answerAsQuestionProcess's).
bool isQuestionProcess();
int answerAsQuestionProcess();
// Waits for the answer to a question asked ahead, if one was: a start-up failure is reported
// after it, as the player would meet it had the game waited for the answer.
void awaitStartupAnswer();

} // namespace vessa::platform
