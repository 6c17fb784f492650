// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <memory>
#include <string>

namespace vessa::helpers {

// The image decoder every image user goes through (FreeImage). Its decoding functions keep
// nothing; an object of it holds the one picture its loadImage last handed out, for its owner.
class TextureHelper {
public:
    TextureHelper();
    virtual ~TextureHelper();
    TextureHelper(const TextureHelper&) = delete;
    TextureHelper& operator=(const TextureHelper&) = delete;

    // Decodes a PNG or JPEG file into 24- or 32-bit pixels, blue-green-red(-alpha),
    // bottom row first, rows padded to 4 bytes. Returns null on failure; the outputs
    // are written only once a file has been decoded. The pixels stay valid until the
    // next loadImage or releaseImage call on this helper, or its end.
    unsigned char* loadImage(const std::string& path, int& width, int& height, int& bitsPerPixel);
    // Frees the picture of the last loadImage call once its pixels have been uploaded.
    void releaseImage();

    // A decoded picture that owns its pixels, laid out as loadImage gives them. `decoded` is
    // set once the file was decoded (then the sizes are written, as by loadImage); `pixels`
    // is null unless it has pixels and an area.
    struct DecodedImage {
        bool decoded = false;
        int width = 0;
        int height = 0;
        int bitsPerPixel = 0;
        // The depth the decoder gave, before any widening (24 for a widened 24-bit picture).
        int decodedBitsPerPixel = 0;
        unsigned char* pixels = nullptr;
        std::shared_ptr<void> owner;
    };
    // loadImage without the held picture: safe on any thread.
    static DecodedImage decodeImage(const std::string& path);
    // decodeImage of a picture file's bytes: the same formats and limits, the format known by
    // the content alone (there is no name to go by). The bytes are not kept.
    static DecodedImage decodeImageBytes(const unsigned char* bytes, std::size_t size);
    // The picture with 32 bits a pixel, a 24-bit one given an opaque alpha (OpenGL takes four
    // bytes a texel several times faster than three). Others come back as they are.
    static DecodedImage widenedTo32Bits(const DecodedImage& image);

    // Pictures larger than this on a side are refused like an undecodable file.
    static constexpr unsigned kMaxImageSide = 16384;
    // So are pictures of more pixels than this: a square at the side limit would take a gigabyte
    // once widened to 32 bits. The game's largest pictures have about 2 million.
    static constexpr unsigned long long kMaxImagePixels = 4096ull * 4096ull;

private:
    // The one decoded picture whose pixels the last loadImage call handed out.
    DecodedImage heldImage;
};

} // namespace vessa::helpers
