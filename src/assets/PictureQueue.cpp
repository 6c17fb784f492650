// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/PictureQueue.h"

#include "platform/HelperPriority.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

using vessa::helpers::TextureHelper;

namespace {

void prepare(PictureQueue::Picture& picture, PictureQueue::Preparation preparation) {
    if (preparation == PictureQueue::Preparation::None) {
        return;
    }
    picture.image = TextureHelper::widenedTo32Bits(picture.image);
    const TextureHelper::DecodedImage& image = picture.image;
    if (preparation == PictureQueue::Preparation::WidenedWithMipmaps && !picture.mipmapsMade && image.pixels &&
        image.bitsPerPixel == 32 && MipmapChain::fits(image.width, image.height)) {
        picture.smallerLevels = MipmapChain::below(image.pixels, image.width, image.height);
        picture.mipmapsMade = true;
    }
}

PictureQueue::Picture decodeAndPrepare(const std::string& path, PictureQueue::Preparation preparation) {
    PictureQueue::Picture picture{TextureHelper::decodeImage(path), {}};
    prepare(picture, preparation);
    return picture;
}

// The queue and its helpers. The state outlives every use; its destructor ends the threads.
class Helpers {
public:
    ~Helpers() { stop(); }

    void prefetch(const std::string& path, PictureQueue::Order order, PictureQueue::Preparation preparation) {
        std::lock_guard<std::mutex> lock(mutex);
        // A picture already taken is in its texture: asked for again (by a second model naming
        // it), it would be decoded for nobody.
        if (entries.count(path) != 0 || taken.count(path) != 0) {
            return;
        }
        Entry& entry = entries[path];
        entry.state = State::Waiting;
        entry.preparation = preparation;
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

    PictureQueue::Picture take(const std::string& path, PictureQueue::Preparation preparation) {
        std::unique_lock<std::mutex> lock(mutex);
        taken.insert(path);
        const auto found = entries.find(path);
        if (found == entries.end()) {
            lock.unlock();
            return decodeAndPrepare(path, preparation);
        }
        if (found->second.state == State::Waiting) {
            // Nobody has started on it: the main thread decodes it rather than wait.
            forget(waiting, path);
            forget(later, path);
            entries.erase(found);
            lock.unlock();
            return decodeAndPrepare(path, preparation);
        }
        done.wait(lock, [&] { return entries.at(path).state == State::Decoded; });
        const auto entry = entries.find(path);
        PictureQueue::Picture picture = std::move(entry->second.picture);
        entries.erase(entry);
        lock.unlock();
        prepare(picture, preparation);
        return picture;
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
        taken.clear();
        stopping = false;
        laterAllowed = false;
    }

private:
    enum class State { Waiting, Decoding, Decoded };
    struct Entry {
        State state = State::Waiting;
        PictureQueue::Preparation preparation = PictureQueue::Preparation::None;
        PictureQueue::Picture picture;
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
        vessa::platform::yieldToMainThread();
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return stopping || hasWork(); });
            if (stopping) {
                return;
            }
            std::deque<std::string>& queue = waiting.empty() ? later : waiting;
            const std::string path = queue.front();
            queue.pop_front();
            Entry& started = entries[path];
            started.state = State::Decoding;
            const PictureQueue::Preparation preparation = started.preparation;
            lock.unlock();
            PictureQueue::Picture picture = decodeAndPrepare(path, preparation);
            lock.lock();
            Entry& entry = entries[path];
            entry.picture = std::move(picture);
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
    std::set<std::string> taken;
    std::vector<std::thread> threads;
    bool stopping = false;
};

Helpers& helpers() {
    static Helpers instance;
    return instance;
}

} // namespace

void PictureQueue::prefetch(const std::string& path, Order order, Preparation preparation) {
    helpers().prefetch(path, order, preparation);
}

TextureHelper::DecodedImage PictureQueue::take(const std::string& path) {
    return helpers().take(path, Preparation::None).image;
}

PictureQueue::Picture PictureQueue::takePrepared(const std::string& path, Preparation preparation) {
    return helpers().take(path, preparation);
}

void PictureQueue::allowLater() {
    helpers().allowLater();
}

void PictureQueue::stop() {
    helpers().stop();
}
