// SPDX-License-Identifier: GPL-3.0-or-later
// Each path asked for is worked on once at most: by a helper, whose result its taker gets even
// while the helper is still at it, or by the taker when no helper has started on it.
#include "assets/ReadAheadQueue.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace vessa::assets;

namespace {

// A work that counts the paths it is given, and for the path "gated" waits until the test opens
// the gate.
class Work {
public:
    std::string operator()(const std::string& path) {
        std::unique_lock<std::mutex> lock(mutex);
        ++calls[path];
        changed.notify_all();
        if (path == "gated") {
            changed.wait(lock, [this] { return open; });
        }
        return path + " made";
    }

    void waitForCall(const std::string& path) {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [&] { return calls[path] > 0; });
    }

    void openGate() {
        std::lock_guard<std::mutex> lock(mutex);
        open = true;
        changed.notify_all();
    }

    int callsOf(const std::string& path) {
        std::lock_guard<std::mutex> lock(mutex);
        return calls[path];
    }

private:
    std::mutex mutex;
    std::condition_variable changed;
    std::map<std::string, int> calls;
    bool open = false;
};

using Queue = ReadAheadQueue<std::string>;

// One helper, so that the order of the work is the order of the queue.
class ReadAheadQueueTest : public ::testing::Test {
protected:
    Work work;
    Queue queue{1, [this](const std::string& path, const std::monostate&) { return work(path); }};

    // Releases what is held back, with a probe held behind it: once the helper has started on
    // the probe, it has passed everything that was still held.
    void releaseHeldBehindAProbe() {
        queue.add("probe", {}, Queue::Place::Held);
        queue.releaseHeld();
        work.waitForCall("probe");
        EXPECT_EQ(queue.take("probe"), std::optional<std::string>("probe made"));
    }
};

} // namespace

TEST_F(ReadAheadQueueTest, TakerGetsTheHelpersWorkOrDoesItItself) {
    queue.add("gated", {}, Queue::Place::Back);
    queue.add("held", {}, Queue::Place::Held);
    work.waitForCall("gated");

    // At work when taken: the taker waits for the helper's result. The gate opens a moment
    // later so that the take mostly finds the helper still at it; the answer is the same.
    std::thread opener([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        work.openGate();
    });
    EXPECT_EQ(queue.take("gated"), std::optional<std::string>("gated made"));
    opener.join();

    // Never started on: it leaves the queue to its taker, and no helper does it afterwards.
    EXPECT_EQ(queue.take("held"), std::nullopt);
    releaseHeldBehindAProbe();

    // Taken already, or never asked for: nothing to hand over.
    EXPECT_EQ(queue.take("gated"), std::nullopt);
    EXPECT_EQ(queue.take("unknown"), std::nullopt);
    queue.stop();
    EXPECT_EQ(work.callsOf("gated"), 1);
    EXPECT_EQ(work.callsOf("held"), 0);
}

TEST_F(ReadAheadQueueTest, StopForgetsWaitingAndMadeWorkAndTheQueueStartsAgain) {
    queue.add("made", {}, Queue::Place::Back);
    queue.add("held", {}, Queue::Place::Held);
    work.waitForCall("made");
    queue.stop();

    // Made but not taken: forgotten. Held back: never done, even once released.
    EXPECT_EQ(queue.take("made"), std::nullopt);
    releaseHeldBehindAProbe();
    queue.stop();
    EXPECT_EQ(work.callsOf("held"), 0);
}

// Where the system has no threads the queue has no helpers: what is asked for is made at once,
// held back or not, and handed over made.
TEST(ReadAheadQueueWithoutHelpers, MakesEachPathWhenAskedAndHandsItOver) {
    std::vector<std::string> calls;
    Queue queue(0, [&calls](const std::string& path, const std::monostate&) {
        calls.push_back(path);
        return path + " made";
    });
    queue.add("first", {}, Queue::Place::Back);
    queue.add("later", {}, Queue::Place::Held);
    queue.add("first", {}, Queue::Place::Front);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "later"}));
    EXPECT_TRUE(queue.made("later"));
    EXPECT_EQ(queue.take("later"), std::optional<std::string>("later made"));
    EXPECT_EQ(queue.take("first"), std::optional<std::string>("first made"));
    EXPECT_EQ(queue.take("first"), std::nullopt);
}
