// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

struct GLFWgamepadstate;

namespace vessa::platform {

// Every keyboard, mouse-button, cursor and gamepad read of the game goes through this
// interface: GLFW backs it in the game, a scripted fake in the tests.
// Key and button codes are GLFW's; results are GLFW_PRESS (1) or GLFW_RELEASE (0).
// A key or button reads as pressed when it is down now or went down at any moment since the
// last tick of the game's rules ended: a tap shorter than a frame still counts, once.
class Input {
public:
    virtual ~Input() = default;
    // Called once a frame, before the window's events are polled.
    virtual void beginFrame() = 0;
    // Called after each tick of the game's rules: the taps so far have counted. Keys still down
    // count for every tick; a tap counts for the one tick after it (in a frame that runs no
    // tick it waits for the next frame's, and a switch latched on it acts once all the same).
    virtual void endTick() = 0;
    virtual int getKey(int key) = 0;
    virtual int getMouseButton(int button) = 0;
    virtual void getCursorPos(double& x, double& y) = 0;
    virtual void setCursorPos(double x, double y) = 0;
    // Hidden while the ship or the free camera is steered, shown on the full-screen pictures.
    virtual void setCursorVisible(bool visible) = 0;
    // Of the gamepads plugged in, the one plugged in first, in GLFW's standard layout, read once
    // a frame: every read in a frame sees the same state. False when there is none; `state`
    // then holds nothing of use.
    // GLFW gives a pad's state, not its presses, so a press that begins and ends between two
    // frames' reads goes unseen; one seen down acts once (the game latches it like a key).
    virtual bool getGamepad(GLFWgamepadstate& state) = 0;
    // True in the frame after the player went away from the window: it lost the keyboard focus
    // or was minimised since the frame began.
    virtual bool windowLeft() = 0;
    // Real time in seconds on a steady clock: what holds that must last a while are timed by.
    virtual double seconds() = 0;
};

} // namespace vessa::platform
