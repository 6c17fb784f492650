// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/HelperPriority.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

namespace vessa::assets {

// Files readied ahead of their use on helper threads: each path asked for is made into an Item
// by the queue's work, given the Request it was asked with, on the first helper free. take()
// hands over what a helper made, waiting for one still at it; a path nobody has started on
// leaves the queue, and its taker does the work itself rather than wait.
template <typename Item, typename Request = std::monostate> class ReadAheadQueue {
public:
    using Work = std::function<Item(const std::string& path, const Request& request)>;
    // Ahead of everything waiting; behind it; or held back until releaseHeld(), and then
    // behind everything waiting.
    enum class Place { Front, Back, Held };

    ReadAheadQueue(unsigned helperCount, Work work) : helperCount(helperCount), work(std::move(work)) {}
    ~ReadAheadQueue() { stop(); }
    ReadAheadQueue(const ReadAheadQueue&) = delete;
    ReadAheadQueue& operator=(const ReadAheadQueue&) = delete;

    // Queues `path`, unless it is queued already, at work or made and not taken yet. A queue
    // without helpers (where the system has no threads) does the work here and now, whatever
    // its place: so all of it is done before the first frame, and no frame waits for it.
    void add(const std::string& path, const Request& request, Place place) {
        std::unique_lock<std::mutex> lock(mutex);
        if (entries.count(path) != 0) {
            return;
        }
        Entry& entry = entries[path];
        entry.request = request;
        if (helperCount == 0) {
            make(lock, path);
            return;
        }
        if (place == Place::Front) {
            waiting.push_front(path);
        } else if (place == Place::Back) {
            waiting.push_back(path);
        } else {
            held.push_back(path);
        }
        startHelpers();
        wake.notify_one();
    }

    void releaseHeld() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            heldReleased = true;
        }
        wake.notify_all();
    }

    // What a helper made of `path`, waited for while one is at it; nothing when no helper has
    // started on it (then it is no longer queued) or it was never asked for.
    std::optional<Item> take(const std::string& path) {
        std::unique_lock<std::mutex> lock(mutex);
        const auto found = entries.find(path);
        if (found == entries.end()) {
            return std::nullopt;
        }
        if (found->second.state == State::Waiting) {
            forget(waiting, path);
            forget(held, path);
            entries.erase(found);
            return std::nullopt;
        }
        done.wait(lock, [&] { return entries.at(path).state == State::Made; });
        const auto entry = entries.find(path);
        std::optional<Item> item(std::move(entry->second.item));
        entries.erase(entry);
        return item;
    }

    // Whether a helper has made `path` and it waits to be taken: taking it now waits for nothing.
    bool made(const std::string& path) {
        std::lock_guard<std::mutex> lock(mutex);
        const auto found = entries.find(path);
        return found != entries.end() && found->second.state == State::Made;
    }

    // Ends the helpers once they finish what they are at, and forgets everything queued or
    // made and not taken; what is added next is held back again until releaseHeld().
    void stop() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            stopping = true;
            waiting.clear();
            held.clear();
        }
        wake.notify_all();
        for (std::thread& helper : helpers) {
            helper.join();
        }
        helpers.clear();
        std::lock_guard<std::mutex> lock(mutex);
        entries.clear();
        stopping = false;
        heldReleased = false;
    }

private:
    enum class State { Waiting, Working, Made };
    struct Entry {
        State state = State::Waiting;
        Request request{};
        Item item{};
    };

    // Started at the first path asked for, so that a queue never used costs no thread.
    void startHelpers() {
        if (!helpers.empty()) {
            return;
        }
        for (unsigned i = 0; i < helperCount; ++i) {
            helpers.emplace_back([this] { serve(); });
        }
    }

    static void forget(std::deque<std::string>& queue, const std::string& path) {
        const auto found = std::find(queue.begin(), queue.end(), path);
        if (found != queue.end()) {
            queue.erase(found);
        }
    }

    bool hasWork() const { return !waiting.empty() || (heldReleased && !held.empty()); }

    // Makes the item of `path`, queued, without holding the lock meanwhile.
    void make(std::unique_lock<std::mutex>& lock, const std::string& path) {
        Entry& started = entries[path];
        started.state = State::Working;
        const Request request = started.request;
        lock.unlock();
        Item item = work(path, request);
        lock.lock();
        Entry& entry = entries[path];
        entry.item = std::move(item);
        entry.state = State::Made;
    }

    void serve() {
        vessa::platform::yieldToMainThread();
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return stopping || hasWork(); });
            if (stopping) {
                return;
            }
            std::deque<std::string>& queue = waiting.empty() ? held : waiting;
            const std::string path = queue.front();
            queue.pop_front();
            make(lock, path);
            done.notify_all();
        }
    }

    const unsigned helperCount;
    const Work work;
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable done;
    std::deque<std::string> waiting;
    std::deque<std::string> held;
    bool heldReleased = false;
    std::map<std::string, Entry> entries;
    std::vector<std::thread> helpers;
    bool stopping = false;
};

} // namespace vessa::assets
