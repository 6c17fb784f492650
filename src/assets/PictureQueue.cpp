// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/PictureQueue.h"

#include "assets/ReadAheadQueue.h"
#include "platform/UsableCores.h"

#include <algorithm>
#include <mutex>
#include <optional>
#include <set>

using vessa::helpers::TextureHelper;

namespace vessa::assets {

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

using Queue = ReadAheadQueue<PictureQueue::Picture, PictureQueue::Preparation>;

Queue::Place placeOf(PictureQueue::Order order) {
    switch (order) {
    case PictureQueue::Order::Soon:
        return Queue::Place::Front;
    case PictureQueue::Order::Next:
        return Queue::Place::Back;
    case PictureQueue::Order::Later:
        break;
    }
    return Queue::Place::Held;
}

// One helper less than the cores the game may run on: the main thread works too.
unsigned helperCount() {
    return vessa::platform::helperThreads(std::max(2u, vessa::platform::usableCores()) - 1);
}

} // namespace

// The queue and the pictures already taken; its destructor ends the threads.
class PictureQueue::Helpers {
public:
    void prefetch(const std::string& path, PictureQueue::Order order, PictureQueue::Preparation preparation) {
        // Held while the picture joins the queue, so that a take cannot come between.
        std::lock_guard<std::mutex> lock(takenMutex);
        // A picture already taken is in its texture: asked for again (by a second model naming
        // it), it would be decoded for nobody.
        if (taken.count(path) != 0) {
            return;
        }
        queue.add(path, preparation, placeOf(order));
    }

    void allowLater() { queue.releaseHeld(); }
    bool ready(const std::string& path) { return queue.made(path); }

    PictureQueue::Picture take(const std::string& path, PictureQueue::Preparation preparation) {
        {
            std::lock_guard<std::mutex> lock(takenMutex);
            taken.insert(path);
        }
        std::optional<PictureQueue::Picture> picture = queue.take(path);
        if (!picture) {
            // Nobody has started on it: the main thread decodes it rather than wait.
            return decodeAndPrepare(path, preparation);
        }
        prepare(*picture, preparation);
        return std::move(*picture);
    }

    void stop() {
        queue.stop();
        std::lock_guard<std::mutex> lock(takenMutex);
        taken.clear();
    }

private:
    Queue queue{helperCount(), decodeAndPrepare};
    std::mutex takenMutex;
    std::set<std::string> taken;
};

PictureQueue::PictureQueue() : helpers(std::make_unique<Helpers>()) {}

PictureQueue::~PictureQueue() = default;

void PictureQueue::prefetch(const std::string& path, Order order, Preparation preparation) {
    helpers->prefetch(path, order, preparation);
}

TextureHelper::DecodedImage PictureQueue::take(const std::string& path) {
    return helpers->take(path, Preparation::None).image;
}

PictureQueue::Picture PictureQueue::takePrepared(const std::string& path, Preparation preparation) {
    return helpers->take(path, preparation);
}

bool PictureQueue::ready(const std::string& path) {
    return helpers->ready(path);
}

void PictureQueue::allowLater() {
    helpers->allowLater();
}

void PictureQueue::stop() {
    helpers->stop();
}

} // namespace vessa::assets
