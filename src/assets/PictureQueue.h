// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "assets/MipmapChain.h"
#include "assets/TextureHelper.h"

#include <memory>
#include <string>
#include <vector>

namespace vessa::assets {

// Pictures decoded ahead of their upload on helper threads, so that decoding the many
// pictures of the start-up runs beside the main thread's OpenGL work. Decoding, and whatever
// else readies a picture for its upload, happens here; every upload stays on the main thread.
class PictureQueue {
public:
    PictureQueue();
    ~PictureQueue(); // ends the helper threads
    PictureQueue(const PictureQueue&) = delete;
    PictureQueue& operator=(const PictureQueue&) = delete;

    // Soon: needed next, ahead of everything waiting. Next: after what waits already.
    // Later: not needed for the first frame; the helpers leave it until laterAllowed(), so
    // that it does not take the cores from the set-up and the first frame.
    enum class Order { Soon, Next, Later };
    // What readies a picture for its upload after decoding: nothing; widening to 32 bits; or
    // that and the smaller levels of its mipmap chain, where MipmapChain makes them.
    enum class Preparation { None, Widened, WidenedWithMipmaps };
    struct Picture {
        vessa::helpers::TextureHelper::DecodedImage image;
        std::vector<MipmapLevel> smallerLevels;
        bool mipmapsMade = false; // smallerLevels is the whole chain below the picture
    };

    void prefetch(const std::string& path, Order order = Order::Next, Preparation preparation = Preparation::None);
    // The helpers may start on the Later pictures (the game calls it after its first frame).
    void allowLater();
    // The decoded picture of `path`: one a helper has decoded or is decoding (waited for),
    // else decoded here and now (also one still waiting in the queue).
    vessa::helpers::TextureHelper::DecodedImage take(const std::string& path);
    // Whether a helper has readied `path`: taking it now waits for nothing.
    bool ready(const std::string& path);
    // take() with at least the given preparation, whatever the helper did not do done here.
    Picture takePrepared(const std::string& path, Preparation preparation);
    // Ends the helper threads and forgets the pictures nobody took.
    void stop();

private:
    class Helpers;
    std::unique_ptr<Helpers> helpers;
};

} // namespace vessa::assets
