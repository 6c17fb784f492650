// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <functional>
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
bool askFullScreen(const std::function<BoxAnswer()>& showBox, bool interactive, std::istream& in,
                   std::ostream& out);
bool askFullScreen();

} // namespace vessa::platform
