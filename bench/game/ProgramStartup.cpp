// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgramStartup.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <sstream>
#include <vector>

extern char** environ;

namespace {

constexpr double kGiveUpSeconds = 120.0;
constexpr int kPollMilliseconds = 200;
const char* const kQuestionTitle = "Question";
const char* const kFirstFrameOnly = "QUENDRA_TEST_FIRST_FRAME_ONLY=1";

double monotonicSeconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The title in any of the encodings a window may give it (plain ASCII reads the same in all).
bool hasTitle(Display* display, Window window, const char* property, const char* title) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* value = nullptr;
    const Atom name = XInternAtom(display, property, False);
    if (XGetWindowProperty(display, window, name, 0, 64, False, AnyPropertyType, &type, &format, &count, &left,
                           &value) != Success ||
        !value) {
        return false;
    }
    const bool same = format == 8 && count == std::strlen(title) && std::memcmp(value, title, count) == 0;
    XFree(value);
    return same;
}

bool isQuestionBox(Display* display, Window window) {
    return hasTitle(display, window, "WM_NAME", kQuestionTitle) || hasTitle(display, window, "_NET_WM_NAME", kQuestionTitle);
}

// The box may get its title only after it is mapped: a mapped window is watched until its
// title shows whether it is the box.
struct BoxWatch {
    Window mapped = None;
    double mappedAt = -1.0;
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
int ignoreXError(Display*, XErrorEvent*) { return 0; }

// A connection to the X server that is told of every window mapped on the screen.
class ScreenWatch {
public:
    ScreenWatch() : display(XOpenDisplay(nullptr)), previousHandler(XSetErrorHandler(ignoreXError)) {
        if (display) {
            XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
            XSync(display, False);
        }
    }
    ~ScreenWatch() {
        if (display) {
            XCloseDisplay(display);
        }
        XSetErrorHandler(previousHandler);
    }
    ScreenWatch(const ScreenWatch&) = delete;
    ScreenWatch& operator=(const ScreenWatch&) = delete;

    Display* const display;

private:
    const XErrorHandler previousHandler;
};

// The program's environment: ours and the first-frame hook.
std::vector<char*> programEnvironment() {
    std::vector<char*> variables;
    for (char** variable = environ; *variable; ++variable) {
        variables.push_back(*variable);
    }
    variables.push_back(const_cast<char*>(kFirstFrameOnly));
    variables.push_back(nullptr);
    return variables;
}

void watchForBox(Display* display, const XEvent& event, double spawned, BoxWatch& box, ProgramStartupRun& run) {
    if (box.answered) {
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
        box.answered = true;
        answerNo(display, window);
    }
}

} // namespace

bool runProgramStartup(const std::string& program, ProgramStartupRun& run) {
    const ScreenWatch screen;
    Display* display = screen.display;
    int pipeEnds[2];
    if (!display || pipe(pipeEnds) != 0) {
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    std::string path = program;
    char* argv[] = {path.data(), nullptr};
    std::vector<char*> environment = programEnvironment();
    const double spawned = monotonicSeconds();
    pid_t child = 0;
    const int failed = posix_spawn(&child, path.c_str(), &actions, nullptr, argv, environment.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (failed != 0) {
        close(pipeEnds[0]);
        return false;
    }

    std::string output;
    bool outputOpen = true;
    BoxWatch box;
    while (outputOpen && monotonicSeconds() - spawned < kGiveUpSeconds) {
        pollfd watched[2] = {{ConnectionNumber(display), POLLIN, 0}, {pipeEnds[0], POLLIN, 0}};
        poll(watched, 2, kPollMilliseconds);
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            watchForBox(display, event, spawned, box, run);
        }
        if (watched[1].revents != 0) {
            char buffer[4096];
            const ssize_t got = read(pipeEnds[0], buffer, sizeof buffer);
            if (got > 0) {
                output.append(buffer, static_cast<size_t>(got));
            } else {
                outputOpen = false;
            }
        }
    }
    close(pipeEnds[0]);
    if (outputOpen) {
        kill(child, SIGTERM);
    }
    int status = 0;
    waitpid(child, &status, 0);

    std::istringstream lines(output);
    std::string line;
    double presented = 0.0;
    while (std::getline(lines, line)) {
        if (std::sscanf(line.c_str(), "first frame presented at %lf", &presented) == 1) {
            run.firstFrame = presented - spawned;
        }
    }
    return run.firstFrame > 0.0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
