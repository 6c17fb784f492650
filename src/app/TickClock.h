// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vessa::app {

// The game's rules run at a fixed rate, whatever the frame rate: each frame hands its time to
// the clock, which says how many whole ticks are due and how far the frame stands towards the
// next one. A faster display draws between two ticks; a slower machine runs several ticks in
// one frame, and below kMostCatchUp seconds a frame the game slows down instead of jumping.
class TickClock {
public:
    static constexpr int kTicksPerSecond = 60;
    static constexpr double kTickSeconds = 1.0 / kTicksPerSecond;
    // A frame longer than this (a window drag, a machine under load, a clock that jumped) counts
    // as this long: the ticks it owes would take as long again to run.
    static constexpr double kMostCatchUp = 0.25;
    // The most ticks one frame can run: its longest time, and what an earlier frame left over.
    static constexpr int kMostTicksAFrame = static_cast<int>(kMostCatchUp * kTicksPerSecond) + 1;

    // Adds a frame of `frameSeconds` (negative counts as none) and takes the ticks now due.
    int advance(double frameSeconds);
    // How far the time not yet ticked goes towards the next tick: 0 just after a tick, near 1
    // just before the next. The frame is drawn this far from the previous tick's state to the last.
    double blend() const;

private:
    double pending = 0.0;
};

} // namespace vessa::app
