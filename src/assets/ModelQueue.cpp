// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/ModelQueue.h"

#include "assets/Mesh.h"
#include "assets/PictureQueue.h"
#include "platform/DataPath.h"

#include "platform/HelperPriority.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

using vessa::scene::ImportedModel;

namespace {

bool importNow(const std::string& dataPath, ImportedModel& model) {
    return vessa::scene::importModel(vessa::platform::nativePath(dataPath), model);
}

// The queue and its helper. The state outlives every use; its destructor ends the thread.
class Reader {
public:
    ~Reader() { stop(); }

    void prefetch(const std::string& path) {
        std::lock_guard<std::mutex> lock(mutex);
        if (entries.count(path) != 0) {
            return;
        }
        entries[path].state = State::Waiting;
        waiting.push_back(path);
        if (!thread.joinable()) {
            thread = std::thread([this] { work(); });
        }
        wake.notify_one();
    }

    bool take(const std::string& path, ImportedModel& model) {
        std::unique_lock<std::mutex> lock(mutex);
        const auto found = entries.find(path);
        if (found == entries.end() || found->second.state == State::Waiting) {
            // Not asked for, or not started on: read here rather than wait.
            if (found != entries.end()) {
                entries.erase(found);
                waiting.erase(std::find(waiting.begin(), waiting.end(), path));
            }
            lock.unlock();
            return importNow(path, model);
        }
        done.wait(lock, [&] { return entries.at(path).state == State::Read; });
        const auto entry = entries.find(path);
        model = std::move(entry->second.model);
        const bool read = entry->second.read;
        entries.erase(entry);
        return read;
    }

    void stop() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            stopping = true;
            waiting.clear();
        }
        wake.notify_all();
        if (thread.joinable()) {
            thread.join();
        }
        std::lock_guard<std::mutex> lock(mutex);
        entries.clear();
        stopping = false;
    }

private:
    enum class State { Waiting, Reading, Read };
    struct Entry {
        State state = State::Waiting;
        bool read = false;
        ImportedModel model;
    };

    void work() {
        vessa::platform::yieldToMainThread();
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return stopping || !waiting.empty(); });
            if (stopping) {
                return;
            }
            const std::string path = waiting.front();
            waiting.pop_front();
            entries[path].state = State::Reading;
            lock.unlock();
            ImportedModel model;
            const bool read = importNow(path, model);
            if (read) {
                for (const std::string& picture : ModelQueue::picturesOf(path, model)) {
                    PictureQueue::prefetch(picture, PictureQueue::Order::Next,
                                           PictureQueue::Preparation::WidenedWithMipmaps);
                }
            }
            lock.lock();
            Entry& entry = entries[path];
            entry.model = std::move(model);
            entry.read = read;
            entry.state = State::Read;
            done.notify_all();
        }
    }

    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable done;
    std::deque<std::string> waiting;
    std::map<std::string, Entry> entries;
    std::thread thread;
    bool stopping = false;
};

Reader& reader() {
    static Reader instance;
    return instance;
}

} // namespace

void ModelQueue::prefetch(const std::string& dataPath) {
    reader().prefetch(dataPath);
}

bool ModelQueue::take(const std::string& dataPath, ImportedModel& model) {
    return reader().take(dataPath, model);
}

void ModelQueue::stop() {
    reader().stop();
}

std::vector<std::string> ModelQueue::picturesOf(const std::string& dataPath, const ImportedModel& model) {
    std::vector<std::string> pictures;
    const std::string directory = directoryOf(dataPath);
    for (const ImportedModel::Material& material : model.materials) {
        if (material.hasTexture) {
            pictures.push_back(directory + material.texture);
        }
    }
    return pictures;
}
