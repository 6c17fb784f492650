// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vessa::platform {

// The browser game counts the ticks it has played, for the page to read
// (Module._quendra_ticks_played()): the page's own clock can only guess how much game time a
// frame played, since the game measures its frames itself and a long one plays at most the
// catch-up limit. Keys change only between the page's frames, so the count read when a key goes
// down and when it goes up gives the exact ticks played with it down. Browser build only.
void countBrowserTick();

} // namespace vessa::platform
