// SPDX-License-Identifier: GPL-3.0-or-later
// The browser build only: the desktop OpenGL, GLU and GLFW calls the game makes that WebGL 2 and
// emscripten's GLFW lack, given the nearest the page has, so that the game's code stays the same.
#include "platform/Gl.h"

#include <GL/glu.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstring>
#include <iostream>

namespace {
// The state below is static: it stands in for state of the page's GL context and GLFW, which the
// functions these stand in for keep process-wide, with no object to hold it.
// ---------------------------------------------------------------- wireframe
// WebGL 2 draws lines in place of filled triangles only through Chromium's WEBGL_polygon_mode.
// The page's JavaScript, laid out by hand (clang-format would break it).
// clang-format off
EM_JS(int, pagePolygonMode, (int lines), {
    var extension = GLctx.getExtension('WEBGL_polygon_mode');
    if (!extension) return 0;
    extension.polygonModeWEBGL(GLctx.FRONT_AND_BACK, lines ? extension.LINE_WEBGL : extension.FILL_WEBGL);
    return 1;
});
// clang-format on

bool wireframeNoteGiven = false;
// The mode last set: the renderer sets it every frame, and the page needs telling only of a change.
GLenum polygonMode = GL_FILL;

// ---------------------------------------------------------------- the page's size
// clang-format off
EM_JS(int, pageWidth, (), { return Math.round(window.innerWidth * (window.devicePixelRatio || 1)); });
EM_JS(int, pageHeight, (), { return Math.round(window.innerHeight * (window.devicePixelRatio || 1)); });
// clang-format on

GLFWvidmode pageMode{};
GLFWwindowcontentscalefun contentScaleChanged = nullptr;
GLFWwindow* contentScaleWindow = nullptr;

// ---------------------------------------------------------------- the page's focus
// Emscripten's GLFW never says whether its window has the focus: the page's focus stands for it.
// clang-format off
EM_JS(int, pageHasFocus, (), { return document.hasFocus() && !document.hidden ? 1 : 0; });
EM_JS(void, pageWatchFocus, (), {
    if (Module.quendraFocusWatched) return;
    Module.quendraFocusWatched = true;
    var tell = function() { _quendra_page_focus_changed(document.hasFocus() && !document.hidden ? 1 : 0); };
    window.addEventListener('focus', tell);
    window.addEventListener('blur', tell);
    document.addEventListener('visibilitychange', tell);
});
// clang-format on

GLFWwindowfocusfun focusChanged = nullptr;
GLFWwindow* focusWindow = nullptr;

// ---------------------------------------------------------------- the gamepad
// The Gamepad API's standard layout, by GLFW's gamepad buttons.
constexpr int kStandardButtons[GLFW_GAMEPAD_BUTTON_LAST + 1] = {
    0,  // A
    1,  // B
    2,  // X
    3,  // Y
    4,  // left bumper
    5,  // right bumper
    8,  // back
    9,  // start
    16, // guide
    10, // left thumb
    11, // right thumb
    12, // d-pad up
    15, // d-pad right
    13, // d-pad down
    14, // d-pad left
};
constexpr int kStandardLeftTrigger = 6;
constexpr int kStandardRightTrigger = 7;
} // namespace

extern "C" {

void glPolygonMode(GLenum, GLenum mode) {
    if (mode == polygonMode) {
        return;
    }
    polygonMode = mode;
    if (pagePolygonMode(mode == GL_LINE) == 0 && mode == GL_LINE && !wireframeNoteGiven) {
        wireframeNoteGiven = true;
        std::cout << "This browser draws no wireframe (it lacks WEBGL_polygon_mode)" << std::endl;
    }
}

// OpenGL ES gives a fragment shader's one output the first location by itself.
void glBindFragDataLocation(GLuint, GLuint, const GLchar*) {}

const GLubyte* gluErrorString(GLenum error) {
    const char* name = nullptr;
    switch (error) {
    case GL_NO_ERROR:
        name = "no error";
        break;
    case GL_INVALID_ENUM:
        name = "invalid enumerant";
        break;
    case GL_INVALID_VALUE:
        name = "invalid value";
        break;
    case GL_INVALID_OPERATION:
        name = "invalid operation";
        break;
    case GL_OUT_OF_MEMORY:
        name = "out of memory";
        break;
    case GL_INVALID_FRAMEBUFFER_OPERATION:
        name = "invalid framebuffer operation";
        break;
    default:
        break;
    }
    return reinterpret_cast<const GLubyte*>(name);
}

// The page is the browser game's monitor: its area in device pixels, at the page's frame rate.
const GLFWvidmode* glfwGetVideoMode(GLFWmonitor*) {
    pageMode.width = pageWidth();
    pageMode.height = pageHeight();
    pageMode.redBits = pageMode.greenBits = pageMode.blueBits = 8;
    pageMode.refreshRate = 0;
    return &pageMode;
}

// Emscripten's GLFW keeps no error to ask for afterwards: its failures are on the page's console.
int glfwGetError(const char** description) {
    if (description) {
        *description = nullptr;
    }
    return 0;
}

// The content scale is the page's device pixel ratio.
void glfwGetWindowContentScale(GLFWwindow*, float* xscale, float* yscale) {
    const auto ratio = static_cast<float>(emscripten_get_device_pixel_ratio());
    if (xscale) {
        *xscale = ratio;
    }
    if (yscale) {
        *yscale = ratio;
    }
}

GLFWwindowcontentscalefun glfwSetWindowContentScaleCallback(GLFWwindow* window, GLFWwindowcontentscalefun callback) {
    const GLFWwindowcontentscalefun previous = contentScaleChanged;
    contentScaleChanged = callback;
    contentScaleWindow = window;
    return previous;
}

// The page calls this after it sized the canvas anew (web/page.js): a new device pixel ratio
// (the page zoomed, the window moved to another monitor) is a new content scale.
EMSCRIPTEN_KEEPALIVE void quendra_page_scale_changed() {
    if (contentScaleChanged && contentScaleWindow) {
        const auto ratio = static_cast<float>(emscripten_get_device_pixel_ratio());
        contentScaleChanged(contentScaleWindow, ratio, ratio);
    }
}

int glfwGetWindowAttrib(GLFWwindow*, int attribute) {
    return attribute == GLFW_FOCUSED ? pageHasFocus() : GLFW_FALSE;
}

GLFWwindowfocusfun glfwSetWindowFocusCallback(GLFWwindow* window, GLFWwindowfocusfun callback) {
    const GLFWwindowfocusfun previous = focusChanged;
    focusChanged = callback;
    focusWindow = window;
    pageWatchFocus();
    return previous;
}

// The page's focus came or went (a switch of tab or window).
EMSCRIPTEN_KEEPALIVE void quendra_page_focus_changed(int focused) {
    if (focusChanged && focusWindow) {
        focusChanged(focusWindow, focused);
    }
}

// The page's pointer position is the browser's: where the game puts it is where the next
// movement of a locked pointer counts from.
// clang-format off
EM_JS(void, pageSetPointer, (double x, double y), {
    Browser.mouseX = x;
    Browser.mouseY = y;
});
// clang-format on

void glfwSetCursorPos(GLFWwindow*, double x, double y) {
    pageSetPointer(x, y);
}

// A pad in the Gamepad API's standard layout, as GLFW reads a gamepad.
int glfwGetGamepadState(int joystick, GLFWgamepadstate* state) {
    if (!state || emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) {
        return GLFW_FALSE;
    }
    EmscriptenGamepadEvent pad{};
    if (emscripten_get_gamepad_status(joystick, &pad) != EMSCRIPTEN_RESULT_SUCCESS || !pad.connected ||
        std::strcmp(pad.mapping, "standard") != 0) {
        return GLFW_FALSE;
    }
    for (int button = 0; button <= GLFW_GAMEPAD_BUTTON_LAST; ++button) {
        const int standard = kStandardButtons[button];
        state->buttons[button] = standard < pad.numButtons && pad.digitalButton[standard] ? GLFW_PRESS : GLFW_RELEASE;
    }
    for (int axis = 0; axis <= GLFW_GAMEPAD_AXIS_RIGHT_Y; ++axis) {
        state->axes[axis] = axis < pad.numAxes ? static_cast<float>(pad.axis[axis]) : 0.0f;
    }
    // The page gives a trigger from 0 to 1 as a button; GLFW from -1 (let go) to 1.
    const auto trigger = [&pad](int standard) {
        return standard < pad.numButtons ? static_cast<float>(pad.analogButton[standard]) * 2.0f - 1.0f : -1.0f;
    };
    state->axes[GLFW_GAMEPAD_AXIS_LEFT_TRIGGER] = trigger(kStandardLeftTrigger);
    state->axes[GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER] = trigger(kStandardRightTrigger);
    return GLFW_TRUE;
}

} // extern "C"
