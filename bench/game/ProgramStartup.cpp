// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgramStartup.h"

#include "ChildProcess.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <poll.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <vector>

// Starts a program and times two moments from its spawn: its question box being mapped on the X
// server, and the first frame it reports in its output. runProgramStartup listens for mapped
// windows before the child exists, then waits on the X connection and the child's output together
// until the output ends or the time limit passes. X events go to watchForBox, which answers the
// box once and keeps its progress in a BoxWatch. The output is parsed only after the child is
// finished; the frame time in it must come from the same clock as spawnedAt.
extern char** environ;

namespace {

constexpr double kGiveUpSeconds = 120.0;
constexpr int kPollMilliseconds = 200;
// While a late answer is due: the answer comes within this of its time.
constexpr int kAnswerPollMilliseconds = 2;
const char* const kQuestionTitle = "Question";
const char* const kFirstFrameOnly = "QUENDRA_TEST_FIRST_FRAME_ONLY=1";

// The title in any of the encodings a window may give it (plain ASCII reads the same in all).
bool hasTitle(Display* display, Window window, const char* property, const char* title) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* value = nullptr;
    const Atom name = XInternAtom(display, property, False);
    // The length counts 32-bit units, so 64 fetches up to 256 bytes. A window without the property
    // still gives Success, but with a null value.
    if (XGetWindowProperty(display, window, name, 0, 64, False, AnyPropertyType, &type, &format, &count, &left,
                           &value) != Success ||
        !value) {
        return false;
    }
    // The count is in items of the given format, so it equals the title's byte length only for
    // format 8.
    const bool same = format == 8 && count == std::strlen(title) && std::memcmp(value, title, count) == 0;
    XFree(value);
    return same;
}

bool isQuestionBox(Display* display, Window window) {
    return hasTitle(display, window, "WM_NAME", kQuestionTitle) ||
           hasTitle(display, window, "_NET_WM_NAME", kQuestionTitle);
}

// The box may get its title only after it is mapped: a mapped window is watched until its
// title shows whether it is the box.
struct BoxWatch {
    Window mapped = None;
    double mappedAt = -1.0;
    Window box = None; // the question box, once its title showed it
    bool answered = false;
};

// Escape pressed and let go in the box: its No button.
void answerNo(Display* display, Window box) {
    for (const int type : {KeyPress, KeyRelease}) {
        XKeyEvent key{};
        key.type = type;
        key.display = display;
        key.window = box;
        key.root = DefaultRootWindow(display);
        key.subwindow = None;
        key.time = CurrentTime;
        key.same_screen = True;
        key.keycode = XKeysymToKeycode(display, XK_Escape);
        XEvent event{};
        event.xkey = key;
        XSendEvent(display, box, True, type == KeyPress ? KeyPressMask : KeyReleaseMask, &event);
    }
    XFlush(display);
}

// Windows watched may be gone before a request about them arrives: such errors are expected.
int ignoreXError(Display*, XErrorEvent*) {
    return 0;
}

// A connection to the X server that is told of every window mapped on the screen.
class ScreenWatch {
public:
    ScreenWatch() : display(XOpenDisplay(nullptr)), previousHandler(XSetErrorHandler(ignoreXError)) {
        if (display) {
            XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
            // Waits until the server has taken the selection, so a child started afterwards cannot
            // map a window unnoticed.
            XSync(display, False);
        }
    }
    ~ScreenWatch() {
        if (display) {
            XCloseDisplay(display);
        }
        // Restored only after the close, which still syncs with the server and may deliver late
        // errors.
        XSetErrorHandler(previousHandler);
    }
    ScreenWatch(const ScreenWatch&) = delete;
    ScreenWatch& operator=(const ScreenWatch&) = delete;

    Display* const display;

private:
    const XErrorHandler previousHandler;
};

// The program's environment: ours, the options' variables (which replace ours of the same
// name) and the first-frame hook.
std::vector<char*> programEnvironment(const std::vector<std::string>& extra) {
    std::vector<char*> variables;
    for (char** variable = environ; *variable; ++variable) {
        const std::string text = *variable;
        const std::string name = text.substr(0, text.find('=') + 1);
        const bool replaced = std::any_of(
            extra.begin(), extra.end(), [&name](const std::string& e) { return e.compare(0, name.size(), name) == 0; });
        if (!replaced) {
            variables.push_back(*variable);
        }
    }
    for (const std::string& variable : extra) {
        variables.push_back(const_cast<char*>(variable.c_str()));
    }
    variables.push_back(const_cast<char*>(kFirstFrameOnly));
    variables.push_back(nullptr);
    return variables;
}

void watchForBox(Display* display, const XEvent& event, double spawned, BoxWatch& box, ProgramStartupRun& run) {
    if (box.box != None) {
        return;
    }
    Window window = None;
    if (event.type == MapNotify && event.xmap.event == DefaultRootWindow(display)) {
        window = event.xmap.window;
        box.mapped = window;
        box.mappedAt = monotonicSeconds() - spawned;
        XSelectInput(display, window, PropertyChangeMask);
    } else if (event.type == PropertyNotify && event.xproperty.window == box.mapped) {
        window = box.mapped;
    }
    if (window != None && isQuestionBox(display, window)) {
        run.questionShown = box.mappedAt;
        box.box = window;
    }
}

void answerWhenDue(Display* display, double spawned, double answerAfter, BoxWatch& box, ProgramStartupRun& run) {
    const double now = monotonicSeconds() - spawned;
    if (box.box != None && !box.answered && now >= box.mappedAt + answerAfter) {
        box.answered = true;
        run.answered = now;
        answerNo(display, box.box);
    }
}

} // namespace

bool runProgramStartup(const std::string& program, const ProgramStartupOptions& options, ProgramStartupRun& run) {
    const ScreenWatch screen;
    Display* display = screen.display;
    if (!display) {
        return false;
    }
    std::vector<char*> environment = programEnvironment(options.environment);
    ChildProcess child(program, {program}, environment.data());
    if (!child.started()) {
        return false;
    }
    const double spawned = child.spawnedAt();

    std::string output;
    bool outputOpen = true;
    BoxWatch box;
    while (outputOpen && monotonicSeconds() - spawned < kGiveUpSeconds) {
        pollfd watched[2] = {{ConnectionNumber(display), POLLIN, 0}, {child.output(), POLLIN, 0}};
        poll(watched, 2, box.box != None && !box.answered ? kAnswerPollMilliseconds : kPollMilliseconds);
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            watchForBox(display, event, spawned, box, run);
        }
        answerWhenDue(display, spawned, options.answerAfter, box, run);
        if (watched[1].revents != 0) {
            outputOpen = child.readSome(output);
        }
    }
    const bool succeeded = child.finish(outputOpen);

    std::istringstream lines(output);
    std::string line;
    double presented = 0.0;
    while (std::getline(lines, line)) {
        if (std::sscanf(line.c_str(), "first frame presented at %lf", &presented) == 1) {
            run.firstFrame = presented - spawned;
        }
    }
    return run.firstFrame > 0.0 && succeeded;
}
