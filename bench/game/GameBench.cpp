// SPDX-License-Identifier: GPL-3.0-or-later
// The cost of the real game on this machine: start-up by stage, the frame while flying with
// every effect on (by pass), the game's ticks and frames a second, the processor time a standing
// help screen takes, the frame with more waste, and heap allocations per frame. Every
// figure is also given as a ratio to a probe measured in the same run: a bare window for the
// start-up, the least full-screen work of a post-processed frame for the frames.
//
// scripts/bench runs it from the build directory under a 1920x1080 virtual X server.
#include "AllocationCounter.h"
#include "BenchInput.h"
#include "ChildProcess.h"
#include "FloorProbe.h"
#include "ProgramStartup.h"

#include "app/FrameLoop.h"
#include "app/GameSession.h"
#include "app/GameSetup.h"
#include "app/GameState.h"
#include "app/WorldPopulation.h"
#include "assets/DataQueues.h"
#include "platform/StartupClock.h"
#include "render/FramePasses.h"
#include "scene/Movable_Mesh.h"

#include <sched.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <future>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

using namespace vessa::app;
using namespace vessa::platform;
using namespace vessa::render;
using namespace vessa::scene;

extern char** environ;

namespace {

constexpr int kStartupRounds = 5;
constexpr int kWarmUpFrames = 30;
constexpr int kMeasuredFrames = 100;
constexpr int kProbeFrames = 40;
constexpr int kBreakdownFrames = 20;
constexpr int kScalingFrames = 9;
constexpr int kScalingBreakdownFrames = 3;
constexpr int kWastePerSpawn = 25;
constexpr int kScalingCounts[] = {25, 250, 2500};
constexpr int kExpectedWidth = 1920;
constexpr int kExpectedHeight = 1080;
// Seconds the help screen stands for each of its two measurements.
constexpr double kHelpScreenSeconds = 5.0;
// Frames the help screen may take to show before its measurement gives up.
constexpr int kFramesToShowHelp = 10;
// The ship's life, kept full while the benchmark flies: on a slow machine the measured flight
// lasts longer in game time than a full tank.
constexpr float kFullLife = 100.0f;
// Goals, as ratios to the probes.
constexpr double kProgramStartupGoal = 2.5;
// Answered a second late, the game adds at most a bare window after that second; a first start
// with Mesa's shader cache empty takes at most this times the warm one.
constexpr double kLateAnswerSeconds = 1.0;
constexpr double kLateAnswerGoal = 1.0;
constexpr double kColdStartGoal = 1.3;
// The cores CI has: the start-up is measured on them beside all.
constexpr int kFewCores = 2;
constexpr double kQuestionBoxGoal = 1.5;
constexpr double kFrameGoal = 1.2;
constexpr double kScalingGoal = 2.0;
// The game beside this benchmark in the build directory.
const char* const kProgramBesideBench = "/../quendra";

using Clock = std::chrono::steady_clock;

double percentile(std::vector<double> values, double fraction) {
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    const auto index = static_cast<size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}
double median(const std::vector<double>& values) {
    return percentile(values, 0.5);
}

// Processor time of the whole process, the renderer's threads included.
double processorSeconds() {
    timespec used{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
    return static_cast<double>(used.tv_sec) + static_cast<double>(used.tv_nsec) * 1e-9;
}

// ------------------------------------------------------------------ start-up (child processes)

// A window with a core context, one clear and one swap: what any OpenGL program pays.
int bareWindowChild() {
    if (!glfwInit()) {
        return 1;
    }
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    const GLFWvidmode* mode = glfwGetVideoMode(glfwGetPrimaryMonitor());
    GLFWwindow* window = glfwCreateWindow(mode->width, mode->height, "bare", nullptr, nullptr);
    if (!window) {
        return 1;
    }
    glfwMakeContextCurrent(window);
    glewExperimental = GL_TRUE;
    glewInit();
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glfwSwapBuffers(window);
    glFinish();
    std::printf("presented %.6f\n", monotonicSeconds());
    std::fflush(stdout);
    glfwTerminate();
    return 0;
}

// The game as main starts it, without the question, up to its first presented frame.
int gameStartupChild() {
    StartupClock clock;
    StartupClock::setActive(&clock);
    std::ostringstream report;
    auto queues = std::make_unique<vessa::assets::DataQueues>();
    prefetchGameData(*queues);
    {
        std::promise<bool> windowed;
        windowed.set_value(false);
        GameSession game(std::move(queues), windowed.get_future().share());
        game.show();
        {
            StartupClock::Scope timed(StartupClock::FirstFrame);
            game.runOneFrame();
            glFinish();
        }
        report << "presented " << std::fixed << monotonicSeconds() << "\n";
        for (int s = 0; s < StartupClock::StageCount; ++s) {
            const auto stage = static_cast<StartupClock::Stage>(s);
            report << "stage " << s << " " << clock.seconds(stage) << "\n";
        }
        StartupClock::setActive(nullptr);
    }
    std::cout << "\n@@report\n" << report.str() << std::flush;
    return 0;
}

struct ChildRun {
    double startup = 0.0;
    std::array<double, StartupClock::StageCount> stages{};
};

// Starts this program again in the given mode; the start-up is from the spawn to the child's
// "presented" line.
bool runChild(const char* mode, ChildRun& run) {
    ChildProcess child("/proc/self/exe", {"/proc/self/exe", mode}, environ);
    if (!child.started()) {
        return false;
    }
    const double spawned = child.spawnedAt();
    std::string output;
    child.readAll(output);
    const bool succeeded = child.finish();

    std::istringstream lines(output);
    std::string line;
    bool presented = false;
    while (std::getline(lines, line)) {
        double when = 0.0;
        int stage = 0;
        double seconds = 0.0;
        if (std::sscanf(line.c_str(), "presented %lf", &when) == 1) {
            run.startup = when - spawned;
            presented = true;
        } else if (std::sscanf(line.c_str(), "stage %d %lf", &stage, &seconds) == 2 && stage >= 0 &&
                   stage < StartupClock::StageCount) {
            run.stages[static_cast<size_t>(stage)] = seconds;
        }
    }
    return presented && succeeded;
}

// The built game beside this benchmark.
std::string programPath() {
    char self[4096];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0) {
        return "./quendra";
    }
    std::string path(self, static_cast<size_t>(length));
    return path.substr(0, path.find_last_of('/')) + kProgramBesideBench;
}

// A figure (seconds, or milliseconds for frames), its ratio to the probe and the goal for that ratio.
void printGoalRow(const char* label, double shown, int decimals, double ratio, double goal) {
    std::printf("  %-44s %8.*f %10.2f   goal <= %.1f %s\n", label, decimals, shown, ratio, goal,
                ratio <= goal ? "met" : "MISSED");
}

// A private Mesa shader cache for one series of runs, empty at first and removed at the end.
class ShaderCacheDir {
public:
    ShaderCacheDir() {
        char pattern[] = "/tmp/quendra-bench-cache-XXXXXX";
        if (mkdtemp(pattern)) {
            path = pattern;
        }
    }
    ~ShaderCacheDir() {
        if (!path.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    }
    ShaderCacheDir(const ShaderCacheDir&) = delete;
    ShaderCacheDir& operator=(const ShaderCacheDir&) = delete;
    std::string variable() const { return "MESA_SHADER_CACHE_DIR=" + path; }

private:
    std::string path;
};

// The cores a series runs on: all this process may use, or the first two of them, as CI has.
// The children inherit the limit, as they would from `taskset`; llvmpipe is told the same count.
struct CoreLimit {
    std::string label;
    cpu_set_t cores;
    std::vector<std::string> environment;
};

std::vector<CoreLimit> coreLimits() {
    cpu_set_t all;
    CPU_ZERO(&all);
    sched_getaffinity(0, sizeof all, &all);
    std::vector<CoreLimit> limits{{"all " + std::to_string(CPU_COUNT(&all)) + " cores", all, {}}};
    cpu_set_t two;
    CPU_ZERO(&two);
    int taken = 0;
    for (int core = 0; core < CPU_SETSIZE && taken < kFewCores; ++core) {
        if (CPU_ISSET(core, &all)) {
            CPU_SET(core, &two);
            ++taken;
        }
    }
    if (taken == kFewCores && CPU_COUNT(&all) > kFewCores) {
        limits.push_back(
            {std::to_string(kFewCores) + " cores (taskset)", two, {"LP_NUM_THREADS=" + std::to_string(kFewCores)}});
    }
    return limits;
}

// The program a player starts, as each start-up figure times it.
struct ProgramFigures {
    std::vector<double> atOnce, box, late, afterLateAnswer, cold, coldLate;
};

void runProgramSeries(const std::string& program, const CoreLimit& limit, const std::string& warmCache,
                      ProgramFigures& figures) {
    ProgramStartupOptions warm{0.0, limit.environment};
    warm.environment.push_back(warmCache);
    ProgramStartupRun now;
    if (runProgramStartup(program, warm, now)) {
        figures.atOnce.push_back(now.firstFrame);
        if (now.questionShown >= 0.0) {
            figures.box.push_back(now.questionShown);
        }
    }
    ProgramStartupOptions late = warm;
    late.answerAfter = kLateAnswerSeconds;
    ProgramStartupRun lateRun;
    if (runProgramStartup(program, late, lateRun) && lateRun.answered > 0.0) {
        figures.late.push_back(lateRun.firstFrame);
        figures.afterLateAnswer.push_back(lateRun.firstFrame - lateRun.answered);
    }
    const ShaderCacheDir empty;
    ProgramStartupOptions cold{0.0, limit.environment};
    cold.environment.push_back(empty.variable());
    ProgramStartupRun coldRun;
    if (runProgramStartup(program, cold, coldRun)) {
        figures.cold.push_back(coldRun.firstFrame);
    }
    // The same first start with the player reading the question for a second.
    const ShaderCacheDir emptyAgain;
    ProgramStartupOptions coldLate{kLateAnswerSeconds, limit.environment};
    coldLate.environment.push_back(emptyAgain.variable());
    ProgramStartupRun coldLateRun;
    if (runProgramStartup(program, coldLate, coldLateRun)) {
        figures.coldLate.push_back(coldLateRun.firstFrame);
    }
}

void printProgramFigures(const char* name, const ProgramFigures& f, double probe) {
    if (f.atOnce.empty() || f.late.empty() || f.cold.empty() || f.coldLate.empty()) {
        std::printf("  %s did not report its first frame\n", name);
        return;
    }
    std::printf("  %s:\n", name);
    const double atOnce = median(f.atOnce);
    printGoalRow("  question answered at once (warm cache)", atOnce, 3, atOnce / probe, kProgramStartupGoal);
    std::printf("    %-42s %8.3f %10.2f\n", "  90th percentile", percentile(f.atOnce, 0.9),
                percentile(f.atOnce, 0.9) / probe);
    if (!f.box.empty()) {
        printGoalRow("  its question box on the screen", median(f.box), 3, median(f.box) / probe, kQuestionBoxGoal);
    }
    // Exec to the first frame at most the second and one bare window: the game adds no more
    // than a bare window after the answer. The ratio is that time less the second.
    const double late = median(f.late);
    printGoalRow("  answered a second after the box showed", late, 3, (late - kLateAnswerSeconds) / probe,
                 kLateAnswerGoal);
    std::printf("    %-42s %8.3f %10.2f\n", "  of which after the answer", median(f.afterLateAnswer),
                median(f.afterLateAnswer) / probe);
    const double cold = median(f.cold);
    std::printf("    %-42s %8.3f %10.2f\n", "first start, empty shader cache", cold, cold / probe);
    printGoalRow("  x the warm start (answered at once)", cold, 3, cold / atOnce, kColdStartGoal);
    const double coldLate = median(f.coldLate);
    std::printf("    %-42s %8.3f %10.2f\n", "first start, empty cache, answered late", coldLate, coldLate / probe);
    printGoalRow("  x the warm start (answered late)", coldLate, 3, coldLate / late, kColdStartGoal);
}

void printStaged(const std::vector<ChildRun>& game, double probe) {
    if (game.empty()) {
        return;
    }
    std::vector<double> totals;
    for (const ChildRun& run : game) {
        totals.push_back(run.startup);
    }
    const double total = median(totals);
    // The breakdown of the run whose total is the median.
    const ChildRun& typical =
        *std::min_element(game.begin(), game.end(), [total](const ChildRun& a, const ChildRun& b) {
            return std::abs(a.startup - total) < std::abs(b.startup - total);
        });
    double staged = 0.0;
    for (double s : typical.stages) {
        staged += s;
    }
    std::printf("  %-44s %8.3f %10.2f\n", "the game without the question (staged below)", total, total / probe);
    std::printf("  breakdown of its median run:\n");
    std::printf("    %-42s %8.3f %10.2f\n", "process start, libraries", typical.startup - staged,
                (typical.startup - staged) / probe);
    for (int s = 0; s < StartupClock::StageCount; ++s) {
        const double seconds = typical.stages[static_cast<size_t>(s)];
        std::printf("    %-42s %8.3f %10.2f\n", StartupClock::stageName(static_cast<StartupClock::Stage>(s)), seconds,
                    seconds / probe);
    }
}

// Variables this process and the children it starts see while it lives; then they are as before.
class ScopedVariables {
public:
    explicit ScopedVariables(const std::vector<std::string>& variables) {
        for (const std::string& variable : variables) {
            const std::string name = variable.substr(0, variable.find('='));
            const char* old = std::getenv(name.c_str());
            saved.push_back({name, old != nullptr, old ? old : ""});
            setenv(name.c_str(), variable.substr(name.size() + 1).c_str(), 1);
        }
    }
    ~ScopedVariables() {
        for (const Saved& variable : saved) {
            if (variable.wasSet) {
                setenv(variable.name.c_str(), variable.value.c_str(), 1);
            } else {
                unsetenv(variable.name.c_str());
            }
        }
    }
    ScopedVariables(const ScopedVariables&) = delete;
    ScopedVariables& operator=(const ScopedVariables&) = delete;

private:
    struct Saved {
        std::string name;
        bool wasSet;
        std::string value;
    };
    std::vector<Saved> saved;
};

void measureStartupOn(const CoreLimit& limit, const std::string& program, const char* before) {
    sched_setaffinity(0, sizeof limit.cores, &limit.cores);
    // One cache for every warm run of the series, filled by a first run that is not counted.
    const ShaderCacheDir warmCache;
    const std::string warmVariable = warmCache.variable();
    std::vector<std::string> variables = limit.environment;
    variables.push_back(warmVariable);
    const ScopedVariables scoped(variables);
    ProgramStartupRun filling;
    runProgramStartup(program, {0.0, {warmVariable}}, filling);
    if (before) {
        runProgramStartup(before, {0.0, {warmVariable}}, filling);
    }
    std::vector<double> bare;
    std::vector<ChildRun> game;
    ProgramFigures now;
    ProgramFigures earlier;
    for (int round = 0; round < kStartupRounds; ++round) {
        ChildRun b;
        if (runChild("--bare-window", b)) {
            bare.push_back(b.startup);
        }
        runProgramSeries(program, limit, warmVariable, now);
        if (before) {
            runProgramSeries(before, limit, warmVariable, earlier);
        }
        ChildRun g;
        if (runChild("--game-startup", g)) {
            game.push_back(g);
        }
    }
    if (bare.empty()) {
        std::cout << "Start-up: the bare window did not start (no display?)\n";
        return;
    }
    const double probe = median(bare);
    std::printf("\nStart-up on %s, exec to the first presented frame (median of %d runs)\n", limit.label.c_str(),
                kStartupRounds);
    std::printf("  %-44s %8s %10s\n", "", "seconds", "x probe");
    std::printf("  %-44s %8.3f %10.2f\n", "probe: bare window (clear, swap)", probe, 1.0);
    printProgramFigures("quendra", now, probe);
    if (before) {
        printProgramFigures(before, earlier, probe);
    }
    printStaged(game, probe);
}

void measureStartup() {
    const std::string program = programPath();
    // QUENDRA_BENCH_BEFORE names another build of the game to time beside this one, run for run.
    const char* before = std::getenv("QUENDRA_BENCH_BEFORE");
    cpu_set_t own;
    sched_getaffinity(0, sizeof own, &own);
    for (const CoreLimit& limit : coreLimits()) {
        measureStartupOn(limit, program, before);
    }
    sched_setaffinity(0, sizeof own, &own);
}

// ------------------------------------------------------------------ frames (this process)

// Ticks run by the frames timed so far.
int timedTicks = 0;

// The flight never ends for want of life (hovering costs none, so the refill changes nothing there).
void runFrame(GameSession& game) {
    if (game.state().ship) {
        game.state().ship->life = kFullLife;
    }
    game.runOneFrame();
}

double timedFrame(GameSession& game) {
    if (game.state().ship) {
        game.state().ship->life = kFullLife;
    }
    glFinish();
    const auto start = Clock::now();
    game.runOneFrame();
    glFinish();
    timedTicks += game.frames().ticksLastFrame();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Share of one core the process uses while the help screen stands for kHelpScreenSeconds,
// drawn once (as the game does) or, with `redrawEveryFrame`, again every frame.
double helpScreenCoreShare(GameSession& game, BenchInput& input, bool redrawEveryFrame) {
    input.held = {GLFW_KEY_F1};
    game.runOneFrame();
    input.held.clear();
    for (int frame = 0; frame < kFramesToShowHelp && game.state().screens.shown() != Screen::Help; ++frame) {
        game.runOneFrame();
    }
    if (game.state().screens.shown() != Screen::Help) {
        return -1.0;
    }
    const double cpuStart = processorSeconds();
    const auto start = Clock::now();
    double wall = 0.0;
    while (wall < kHelpScreenSeconds) {
        if (redrawEveryFrame) {
            game.frames().pictureLost();
        }
        game.runOneFrame();
        wall = std::chrono::duration<double>(Clock::now() - start).count();
    }
    const double share = (processorSeconds() - cpuStart) / wall;
    input.held = {GLFW_KEY_F1};
    game.runOneFrame();
    input.held.clear();
    game.runOneFrame();
    return share;
}

std::array<double, FramePasses::PassCount> passSeconds{};
Clock::time_point lastMark;

void markPass(FramePasses::Pass finished) {
    glFinish();
    const auto now = Clock::now();
    passSeconds[finished] += std::chrono::duration<double>(now - lastMark).count();
    lastMark = now;
}

void printRow(const char* label, double seconds, double probe) {
    std::printf("  %-44s %8.1f %10.2f\n", label, seconds * 1000.0, seconds / probe);
}

void setWasteCount(GameState& state, int count) {
    releaseWaste(state);
    for (int spawned = 0; spawned < count; spawned += kWastePerSpawn) {
        spawnWaste(state);
    }
}

void measureFrames() {
    BenchInput input;
    GameSession game(false, &input);
    AllocationCounter::markMainThread();
    const int width = game.state().windowWidth;
    const int height = game.state().windowHeight;
    std::printf("\nFrames at %dx%d, every effect on\n", width, height);
    if (width != kExpectedWidth || height != kExpectedHeight) {
        std::printf("  (the screen is not %dx%d: the figures do not compare with the goals)\n", kExpectedWidth,
                    kExpectedHeight);
    }
    FloorProbe probe(width, height);

    // Fly forward into the field.
    input.held.insert(GLFW_KEY_W);
    for (int i = 0; i < kWarmUpFrames; ++i) {
        runFrame(game);
    }
    std::vector<double> probeFrames;
    for (int i = 0; i < kProbeFrames / 2; ++i) {
        probeFrames.push_back(probe.frame(game.window()));
    }

    std::vector<double> flying;
    flying.reserve(kMeasuredFrames); // the benchmark's own bookkeeping must not count
    const std::uint64_t newBefore = AllocationCounter::operatorNewCalls();
    const std::uint64_t mallocBefore = AllocationCounter::mainThreadMallocCalls();
    timedTicks = 0;
    for (int i = 0; i < kMeasuredFrames; ++i) {
        flying.push_back(timedFrame(game));
    }
    const int flyingTicks = timedTicks;
    const double newPerFrame = static_cast<double>(AllocationCounter::operatorNewCalls() - newBefore) / kMeasuredFrames;
    const double mallocPerFrame =
        static_cast<double>(AllocationCounter::mainThreadMallocCalls() - mallocBefore) / kMeasuredFrames;

    for (int i = 0; i < kProbeFrames / 2; ++i) {
        probeFrames.push_back(probe.frame(game.window()));
    }

    // The same flight, each pass finished before the next starts.
    game.state().framePasses.setListener(markPass);
    double breakdownTotal = 0.0;
    for (int i = 0; i < kBreakdownFrames; ++i) {
        glFinish();
        const auto start = Clock::now();
        lastMark = start;
        runFrame(game);
        glFinish();
        const auto end = Clock::now();
        breakdownTotal += std::chrono::duration<double>(end - start).count();
    }
    game.state().framePasses.setListener(nullptr);
    const bool stillFlying = game.state().screens.shown() == Screen::Playing;

    const double floor = median(probeFrames);
    std::printf("  %-44s %8s %10s\n", "", "ms", "x probe");
    printRow("probe: floor frame, median", floor, floor);
    printRow("probe: floor frame, 90th percentile", percentile(probeFrames, 0.9), floor);
    const double flyingMedian = median(flying);
    const double flying90 = percentile(flying, 0.9);
    printGoalRow("flying, median", flyingMedian * 1000.0, 1, flyingMedian / floor, kFrameGoal);
    printGoalRow("flying, 90th percentile", flying90 * 1000.0, 1, flying90 / floor, kFrameGoal);
    if (!stillFlying) {
        std::printf("  (the flight ended on a help or game-over screen)\n");
    }

    std::printf("  by pass (each finished before the next, mean of %d frames):\n", kBreakdownFrames);
    double passes = 0.0;
    for (int p = 0; p < FramePasses::PassCount; ++p) {
        const double seconds = passSeconds[static_cast<size_t>(p)] / kBreakdownFrames;
        passes += seconds;
        printRow((std::string("  ") + FramePasses::name(static_cast<FramePasses::Pass>(p))).c_str(), seconds, floor);
    }
    printRow("  not charged to a part", breakdownTotal / kBreakdownFrames - passes, floor);
    printRow("  whole frame with the pass stops", breakdownTotal / kBreakdownFrames, floor);

    double flyingSeconds = 0.0;
    for (double s : flying) {
        flyingSeconds += s;
    }
    std::printf("\nGame time while flying (%d frames, %.1f s)\n", kMeasuredFrames, flyingSeconds);
    std::printf("  %-44s %8.1f %10s\n", "ticks a second", flyingTicks / flyingSeconds, "goal 60");
    std::printf("  %-44s %8.1f\n", "frames a second", kMeasuredFrames / flyingSeconds);
    std::printf("  %-44s %8.2f\n", "ticks a frame", static_cast<double>(flyingTicks) / kMeasuredFrames);

    const double redrawn = helpScreenCoreShare(game, input, true);
    const double standing = helpScreenCoreShare(game, input, false);
    std::printf("\nHelp screen up for %.0f s: processor time as a share of one core\n", kHelpScreenSeconds);
    if (redrawn < 0.0 || standing < 0.0) {
        std::printf("  (the help screen did not show)\n");
    }
    std::printf("  %-44s %8.1f %%\n", "probe: drawn again every frame", redrawn * 100.0);
    std::printf("  %-44s %8.1f %% %10.2f x probe, goal <= 5 %%\n", "drawn once, standing", standing * 100.0,
                standing / redrawn);

    std::printf("\nHeap allocations per frame after warm-up (%d frames)\n", kMeasuredFrames);
    std::printf("  %-44s %8.2f\n", "operator new (the game's C++ code)", newPerFrame);
    std::printf("  %-44s %8.2f\n", "malloc on the main thread (incl. driver)", mallocPerFrame);

    // Hovering at the start, with more and more waste in the field.
    input.held.clear();
    input.held.insert(GLFW_KEY_R);
    game.runOneFrame();
    input.held.clear();
    std::printf("\nScaling: hovering at the start, frame by pieces of waste in the field\n");
    std::printf("  %-44s %8s %10s %10s %37s\n", "", "ms", "x probe", "x 25",
                "waste pass / physics / the other parts, ms");
    double first = 0.0;
    for (int count : kScalingCounts) {
        setWasteCount(game.state(), count);
        for (int i = 0; i < 3; ++i) {
            game.runOneFrame();
        }
        std::vector<double> frames;
        for (int i = 0; i < kScalingFrames; ++i) {
            frames.push_back(timedFrame(game));
        }
        const double m = median(frames);
        if (first == 0.0) {
            first = m;
        }
        // Where the extra pieces cost: their pass, and the frame outside the passes (physics).
        passSeconds = {};
        game.state().framePasses.setListener(markPass);
        double total = 0.0;
        for (int i = 0; i < kScalingBreakdownFrames; ++i) {
            glFinish();
            const auto start = Clock::now();
            lastMark = start;
            game.runOneFrame();
            glFinish();
            total += std::chrono::duration<double>(Clock::now() - start).count();
        }
        game.state().framePasses.setListener(nullptr);
        const double wastePass = passSeconds[FramePasses::Waste] / kScalingBreakdownFrames;
        const double physics = passSeconds[FramePasses::Physics] / kScalingBreakdownFrames;
        const double rest = total / kScalingBreakdownFrames - wastePass - physics;
        const std::string label = std::to_string(count) + " pieces, median";
        std::printf("  %-44s %8.1f %10.2f %10.2f %10.1f / %7.1f / %6.1f", label.c_str(), m * 1000.0, m / floor,
                    m / first, wastePass * 1000.0, physics * 1000.0, rest * 1000.0);
        if (count == kScalingCounts[std::size(kScalingCounts) - 1]) {
            std::printf("   goal <= %.1f x 25 %s", kScalingGoal, m / first <= kScalingGoal ? "met" : "MISSED");
        }
        std::printf("\n");
    }
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "--bare-window") {
        return bareWindowChild();
    }
    if (mode == "--game-startup") {
        return gameStartupChild();
    }
    const bool startup = mode.empty() || mode == "--startup";
    const bool frames = mode.empty() || mode == "--frames";
    if (!startup && !frames) {
        std::cerr << "usage: quendra_game_bench [--startup | --frames]\n";
        return 2;
    }
    if (startup) {
        measureStartup();
    }
    if (frames) {
        measureFrames();
    }
    return 0;
}
