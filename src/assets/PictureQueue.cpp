// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/PictureQueue.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

using vessa::helpers::TextureHelper;

namespace {

// The queue and its helpers. The state outlives every use; its destructor ends the threads.
class Helpers {
public:
    ~Helpers() { stop(); }

    void prefetch(const std::string& path, PictureQueue::Order order) {
        std::lock_guard<std::mutex> lock(mutex);
        if (entries.count(path) != 0) {
            return;
        }
        entries[path].state = State::Waiting;
        if (order == PictureQueue::Order::Soon) {
            waiting.push_front(path);
        } else if (order == PictureQueue::Order::Next) {
            waiting.push_back(path);
        } else {
            later.push_back(path);
        }
        startThreads();
        wake.notify_one();
    }

    void allowLater() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            laterAllowed = true;
        }
        wake.notify_all();
    }

    TextureHelper::DecodedImage take(const std::string& path) {
        std::unique_lock<std::mutex> lock(mutex);
        const auto found = entries.find(path);
        if (found == entries.end()) {
            lock.unlock();
            return TextureHelper::decodeImage(path);
        }
        if (found->second.state == State::Waiting) {
            // Nobody has started on it: the main thread decodes it rather than wait.
            forget(waiting, path);
            forget(later, path);
            entries.erase(found);
            lock.unlock();
            return TextureHelper::decodeImage(path);
        }
        done.wait(lock, [&] { return entries.at(path).state == State::Decoded; });
        const auto entry = entries.find(path);
        TextureHelper::DecodedImage image = std::move(entry->second.image);
        entries.erase(entry);
        return image;
    }

    void stop() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            stopping = true;
            waiting.clear();
            later.clear();
        }
        wake.notify_all();
        for (std::thread& thread : threads) {
            thread.join();
        }
        threads.clear();
        std::lock_guard<std::mutex> lock(mutex);
        entries.clear();
        stopping = false;
        laterAllowed = false;
    }

private:
    enum class State { Waiting, Decoding, Decoded };
    struct Entry {
        State state = State::Waiting;
        TextureHelper::DecodedImage image;
    };

    // One helper less than there are cores: the main thread works too.
    void startThreads() {
        if (!threads.empty()) {
            return;
        }
        const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
        for (unsigned i = 0; i + 1 < cores; ++i) {
            threads.emplace_back([this] { work(); });
        }
    }

    static void forget(std::deque<std::string>& queue, const std::string& path) {
        const auto found = std::find(queue.begin(), queue.end(), path);
        if (found != queue.end()) {
            queue.erase(found);
        }
    }

    bool hasWork() const { return !waiting.empty() || (laterAllowed && !later.empty()); }

    void work() {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return stopping || hasWork(); });
            if (stopping) {
                return;
            }
            std::deque<std::string>& queue = waiting.empty() ? later : waiting;
            const std::string path = queue.front();
            queue.pop_front();
            entries[path].state = State::Decoding;
            lock.unlock();
            TextureHelper::DecodedImage image = TextureHelper::decodeImage(path);
            lock.lock();
            Entry& entry = entries[path];
            entry.image = std::move(image);
            entry.state = State::Decoded;
            done.notify_all();
        }
    }

    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable done;
    std::deque<std::string> waiting;
    std::deque<std::string> later;
    bool laterAllowed = false;
    std::map<std::string, Entry> entries;
    std::vector<std::thread> threads;
    bool stopping = false;
};

Helpers& helpers() {
    static Helpers instance;
    return instance;
}

} // namespace

void PictureQueue::prefetch(const std::string& path, Order order) {
    helpers().prefetch(path, order);
}

TextureHelper::DecodedImage PictureQueue::take(const std::string& path) {
    return helpers().take(path);
}

void PictureQueue::allowLater() {
    helpers().allowLater();
}

void PictureQueue::stop() {
    helpers().stop();
}
