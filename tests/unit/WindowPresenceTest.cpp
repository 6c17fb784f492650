// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/WindowPresence.h"

#include <gtest/gtest.h>

#include <vector>

using vessa::platform::WindowPresence;

namespace quendra::test {
namespace {

// One event as GLFW hands it over: a focus change with where the focus is by then, or a
// (de)iconification.
struct Event {
    // For Focus the value says whether the window has the focus by then, for Iconify whether it
    // was minimised; NextFrame ignores it.
    enum Kind { Focus, Iconify, NextFrame } kind;
    bool value;
};

// Each case replays its events on a new WindowPresence and looks at both answers only after the
// last one, so a case that ends with a frame shows what is left over from the frame before.
TEST(WindowPresenceTest, OnlyAWindowThatHeldTheFocusCanLoseIt) {
    struct Case {
        const char* what;
        bool focusedAtStart;
        std::vector<Event> events;
        // left holds only for the frame in which the window was left, while away lasts until it is
        // back: after a loss and a new frame, left is false and away still true.
        bool left, away;
    };
    const Event lostFocus{Event::Focus, false};
    const Event hasFocus{Event::Focus, true};
    const Event frame{Event::NextFrame, false};
    // Focus and minimising count as separate reasons to be away. In the case restored while the
    // focus stays elsewhere, the restore ends one reason and the lost focus keeps away true. A
    // second minimise without a restore changes nothing, so left stays false after the frame.
    for (const Case& c : {
             Case{"the focus goes to another window", true, {lostFocus}, true, true},
             Case{"a loss the focus is already back from (the window's first events)",
                  true,
                  {hasFocus, hasFocus},
                  false,
                  false},
             Case{"pointer crossings of a window that never held the focus",
                  false,
                  {lostFocus, lostFocus},
                  false,
                  false},
             Case{"lost, and the frame after", true, {lostFocus, frame}, false, true},
             Case{"lost, then given back", true, {lostFocus, frame, hasFocus}, false, false},
             Case{"lost twice in a frame counts as one leave", true, {lostFocus, hasFocus, lostFocus}, true, true},
             Case{"minimised", true, {{Event::Iconify, true}}, true, true},
             Case{"minimised without the focus", false, {{Event::Iconify, true}}, true, true},
             Case{"minimised and restored",
                  true,
                  {{Event::Iconify, true}, frame, {Event::Iconify, false}},
                  false,
                  false},
             Case{"restored while the focus stays elsewhere",
                  true,
                  {lostFocus, {Event::Iconify, true}, frame, {Event::Iconify, false}},
                  false,
                  true},
             Case{"minimised again without a restore",
                  true,
                  {{Event::Iconify, true}, frame, {Event::Iconify, true}},
                  false,
                  true},
         }) {
        // The starting focus decides what a first loss means: with false, the same lostFocus event
        // is no leave at all.
        WindowPresence presence(c.focusedAtStart);
        for (const Event& e : c.events) {
            if (e.kind == Event::Focus) {
                presence.focusChanged(e.value);
            } else if (e.kind == Event::Iconify) {
                presence.iconifiedChanged(e.value);
            } else {
                presence.beginFrame();
            }
        }
        EXPECT_EQ(presence.left(), c.left) << c.what;
        EXPECT_EQ(presence.away(), c.away) << c.what;
    }
}

} // namespace
} // namespace quendra::test
