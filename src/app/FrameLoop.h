// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "app/ScreenMachine.h"
#include "app/TickClock.h"
#include "app/TickPoses.h"
#include "platform/Gl.h"
#include "platform/WindowListener.h"
#include "scene/FrameSnapshot.h"

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

struct GLFWwindow;

namespace vessa::app {

struct GameState;
class InputHandler;

// The parts of the game a frame runs: the input once a frame, then for every tick due the
// physics step and the game's update, then the drawing of the frame's snapshot. The game uses
// gameFrameParts(); tests substitute their own.
struct FrameParts {
    std::function<void()> processInput;
    std::function<void(double delta)> stepPhysics;
    std::function<void(double delta)> updateGame;
    std::function<void(const scene::FrameSnapshot& frame)> drawFrame;
};
// The game's parts, playing `state` with the player's input read by `input`.
FrameParts gameFrameParts(GameState& state, InputHandler& input);

// Where the loop reads the time and how it waits: the system's in the game, a scripted one in
// tests that plan in game time.
struct FrameClock {
    double (*now)();
    void (*sleepFor)(double seconds);
};
FrameClock systemFrameClock();

// Every window size the game keeps, after the window's framebuffer changed size.
void onFramebufferResize(GameState& state, int width, int height);
// The window's content scale changed (moved to another monitor, or the monitor's scale changed).
void onContentScaleChange(GameState& state, float scaleX, float scaleY);
// The frame delta: the measured time (never negative), or exactly 1.0 with the frame-time switch off.
double frameDelta(double now, double& previous, bool useFrameTime);
// skyBoxTimer after a frame of the given delta.
float advanceSkyBoxTimer(float timer, double delta);
// False once Escape, the window's close button or a quit signal has ended the game.
bool anotherFrameWanted(const GameState& state, GLFWwindow* window);
// Seconds between two pictures of the monitor the window is on: 1/60 where it does not say.
double displayFramePeriod(GLFWwindow* window);

// The game's frames. Each frame reads the input once and runs the ticks its time is owed, so the
// game plays at the same speed at any frame rate; it draws no more frames than the monitor
// shows, and while a full-window screen stands unchanged it draws nothing and waits for events.
// It listens to the window: a screen that stands is drawn again after the window lost its
// picture or changed size.
class FrameLoop : public vessa::platform::WindowListener {
public:
    // `startTime` is the clock's reading the first frame's time counts from.
    FrameLoop(GameState& state, GLFWwindow* window, double startTime, FrameParts parts,
              FrameClock clock = systemFrameClock(), double framePeriod = 0.0);
    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;

    void runFrame();
    // Draws the frame the game shows now into the back buffer without presenting it and without
    // a tick: the driver builds every pipeline the frame uses, which the first frame the player
    // waits for then finds ready. The next frame draws every pixel again.
    void drawAhead();
    // Frames until the window closes or Escape ends the game.
    void run();

    int ticksLastFrame() const { return lastTicks; }
    bool drewLastFrame() const { return drewLast; }
    // Makes every frame this much longer, as a slow machine's would be (for the tests that play
    // the game at two frame rates).
    void slowFramesBy(double seconds) { extraFrameSeconds = seconds; }

    void framebufferResized(int width, int height) override;
    void contentScaleChanged(float scaleX, float scaleY) override;
    void pictureLost() override;

private:
    bool screenStandsDrawn() const;
    void runTicks(int count);
    // The frame's snapshot, with what moves between ticks where it stands at the frame's moment.
    void takeSnapshot(int frameTimeMs);
    void drawAndPresent(double delta);
    void pace(double frameStart);

    GameState& state;
    GLFWwindow* window;
    FrameParts parts;
    FrameClock clock;
    double framePeriod;
    double previousTime;
    double extraFrameSeconds = 0.0;
    TickClock ticks;
    TickPoses poses;
    scene::FrameSnapshot snapshot;          // its storage kept from frame to frame
    std::optional<scene::Screen> lastDrawn; // none before the first frame drawn
    // Set when the window lost its picture or changed size: a screen that stands must be drawn again.
    bool redrawWanted = false;
    int lastTicks = 0;
    bool drewLast = false;
};

} // namespace vessa::app
