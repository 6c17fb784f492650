// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <array>
#include <chrono>

namespace vessa::platform {

// Where the start-up time goes. Set-up code opens a Scope for the kind of work it does;
// nested scopes charge their time to the inner kind only, so the kinds add up to the whole.
// Nothing is recorded unless a clock was made active (the start-up benchmark does that).
class StartupClock {
public:
    enum Stage {
        WindowAndContext,
        Shaders,
        Pictures,
        Models,
        Shapes,
        SkyBoxes,
        Font,
        Sound,
        PipelineWarmUp,
        FirstFrame,
        Other,
        StageCount
    };

    class Scope {
    public:
        explicit Scope(Stage stage);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        bool counted;
    };

    StartupClock();
    // Scopes on the calling thread charge `clock` from now on (none, for null).
    static void setActive(StartupClock* clock);
    static const char* stageName(Stage stage);
    double seconds(Stage stage) const { return totals[stage]; }

private:
    using Clock = std::chrono::steady_clock;
    void enter(Stage stage);
    void leave();

    static constexpr int kMaxDepth = 16;
    std::array<double, StageCount> totals{};
    std::array<Stage, kMaxDepth> stack{};
    int depth = 0;
    Clock::time_point since;
};

} // namespace vessa::platform
