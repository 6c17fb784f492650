// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vessa::platform {

// Whether the player is at the game's window: it holds the keyboard focus and is not minimised.
// With no window manager, X hands the keyboard to whatever window the pointer is over, and GLFW
// reports those crossings as focus changes too; only a window that really held the focus can
// lose it, so such crossings never count as the player going away.
class WindowPresence {
public:
    explicit WindowPresence(bool focused) : focused(focused) {}

    // A focus event; focusedNow tells whether the window holds the focus as it is handled
    // (GLFW also reports a loss that the focus has already come back from).
    void focusChanged(bool focusedNow);
    void iconifiedChanged(bool iconified);
    // Forgets that the player left in the last frame.
    void beginFrame() { leftThisFrame = false; }
    // The window lost the focus or was minimised since the frame began.
    bool left() const { return leftThisFrame; }
    // The player has not come back yet: the focus is elsewhere or the window is minimised.
    bool away() const { return focusLost || minimised; }

private:
    bool focused;
    bool focusLost = false;
    bool minimised = false;
    bool leftThisFrame = false;
};

} // namespace vessa::platform
