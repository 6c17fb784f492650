// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Emscripten's GLFW is GLFW 3.2: the parts of GLFW 3.3 the game uses, with 3.3's own names and
// values. BrowserStandIns.cpp gives the functions.
#include <GLFW/glfw3.h>

// Numbered from 0 without gaps, so that a button's number is its index in
// GLFWgamepadstate::buttons; the last, 14, matches the array's 15 entries.
#define GLFW_GAMEPAD_BUTTON_A 0
#define GLFW_GAMEPAD_BUTTON_B 1
#define GLFW_GAMEPAD_BUTTON_X 2
#define GLFW_GAMEPAD_BUTTON_Y 3
#define GLFW_GAMEPAD_BUTTON_LEFT_BUMPER 4
#define GLFW_GAMEPAD_BUTTON_RIGHT_BUMPER 5
#define GLFW_GAMEPAD_BUTTON_BACK 6
#define GLFW_GAMEPAD_BUTTON_START 7
#define GLFW_GAMEPAD_BUTTON_GUIDE 8
#define GLFW_GAMEPAD_BUTTON_LEFT_THUMB 9
#define GLFW_GAMEPAD_BUTTON_RIGHT_THUMB 10
#define GLFW_GAMEPAD_BUTTON_DPAD_UP 11
#define GLFW_GAMEPAD_BUTTON_DPAD_RIGHT 12
#define GLFW_GAMEPAD_BUTTON_DPAD_DOWN 13
#define GLFW_GAMEPAD_BUTTON_DPAD_LEFT 14
#define GLFW_GAMEPAD_BUTTON_LAST GLFW_GAMEPAD_BUTTON_DPAD_LEFT

// The sticks come first, 0 to 3, and the triggers after them: a loop up to
// GLFW_GAMEPAD_AXIS_RIGHT_Y covers the sticks alone. The triggers are filled in apart, as they
// rest at -1 and not at 0.
#define GLFW_GAMEPAD_AXIS_LEFT_X 0
#define GLFW_GAMEPAD_AXIS_LEFT_Y 1
#define GLFW_GAMEPAD_AXIS_RIGHT_X 2
#define GLFW_GAMEPAD_AXIS_RIGHT_Y 3
#define GLFW_GAMEPAD_AXIS_LEFT_TRIGGER 4
#define GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER 5
#define GLFW_GAMEPAD_AXIS_LAST GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER

extern "C" {
typedef struct GLFWgamepadstate {
    unsigned char buttons[15];
    float axes[6];
} GLFWgamepadstate;
typedef void (*GLFWwindowcontentscalefun)(GLFWwindow*, float, float);

// On GLFW_FALSE the state is left unwritten, so the caller must not read it then. A pad counts
// only when its mapping is "standard".
int glfwGetGamepadState(int jid, GLFWgamepadstate* state);
void glfwGetWindowContentScale(GLFWwindow* window, float* xscale, float* yscale);
GLFWwindowcontentscalefun glfwSetWindowContentScaleCallback(GLFWwindow* window, GLFWwindowcontentscalefun callback);
int glfwGetError(const char** description);
}
