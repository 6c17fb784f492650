// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/TextureHelper.h"

#include "assets/PngChunks.h"
#include "platform/DataPath.h"
#include "platform/MappedFile.h"

#include <FreeImage.h>

#include <cstdint>
#include <vector>

namespace vessa::helpers {

namespace {
// FreeImage reads pictures held in memory through a stream over the bytes, which stay ours.
class MemoryStream {
public:
    // FreeImage takes a non-const pointer, hence the cast; the stream is only read from here. The
    // size is narrowed to 32 bits, so callers check it with fitsAStream first.
    MemoryStream(const unsigned char* bytes, std::size_t size)
        : memory(FreeImage_OpenMemory(const_cast<BYTE*>(bytes), static_cast<DWORD>(size))) {}
    ~MemoryStream() { FreeImage_CloseMemory(memory); }
    MemoryStream(const MemoryStream&) = delete;
    MemoryStream& operator=(const MemoryStream&) = delete;

    FIMEMORY* memory;
};

// The stream closes on return, which is fine because the loaded bitmap has its own memory. The
// caller must unload the result, and null means failure.
FIBITMAP* load(FREE_IMAGE_FORMAT format, const unsigned char* bytes, std::size_t size, int flags) {
    MemoryStream stream(bytes, size);
    return stream.memory ? FreeImage_LoadFromMemory(format, stream.memory, flags) : nullptr;
}

// Reads only the header, so a tiny file claiming a gigantic picture costs nothing.
bool sizeIsAcceptable(FREE_IMAGE_FORMAT format, const unsigned char* bytes, std::size_t size) {
    if (!FreeImage_FIFSupportsNoPixels(format)) {
        return true;
    }
    FIBITMAP* header = load(format, bytes, size, FIF_LOAD_NOPIXELS);
    if (!header) {
        return false;
    }
    const unsigned width = FreeImage_GetWidth(header);
    const unsigned height = FreeImage_GetHeight(header);
    FreeImage_Unload(header);
    // Both limits include their own value: 16384 by 1024 is exactly 16,777,216 pixels and passes,
    // while 16384 by 1025 keeps within the side limit but has too many pixels.
    return width <= TextureHelper::kMaxImageSide && height <= TextureHelper::kMaxImageSide &&
           static_cast<unsigned long long>(width) * height <= TextureHelper::kMaxImagePixels;
}

// The upload takes 24-bit BGR or 32-bit BGRA; everything else becomes 32-bit.
FIBITMAP* toUploadDepth(FIBITMAP* bitmap) {
    const unsigned bpp = FreeImage_GetBPP(bitmap);
    // The depth alone is not enough, since FreeImage also has 32-bit types such as single-channel
    // float, whose bytes are not BGRA.
    if (FreeImage_GetImageType(bitmap) == FIT_BITMAP && (bpp == 24 || bpp == 32)) {
        return bitmap;
    }
    // The conversion makes a new bitmap or returns null. The source is unloaded in both cases, so
    // the caller has at most one bitmap to free and must not use the pointer it passed in.
    FIBITMAP* converted = FreeImage_ConvertTo32Bits(bitmap);
    FreeImage_Unload(bitmap);
    return converted;
}
} // namespace

TextureHelper::TextureHelper() = default;
TextureHelper::~TextureHelper() = default;

void TextureHelper::releaseImage() {
    // Assigning an empty picture drops this helper's share of the owner; the pixels are freed once
    // no copy of the picture holds them.
    heldImage = DecodedImage{};
}

namespace {
// FreeImage takes a stream of at most 4 GiB; nothing the game reads comes near.
bool fitsAStream(std::size_t size) {
    return size > 0 && size <= UINT32_MAX;
}

TextureHelper::DecodedImage decode(FREE_IMAGE_FORMAT format, const unsigned char* bytes, std::size_t size) {
    TextureHelper::DecodedImage image;
    // These checks come before the full load, so a picture refused here does not get its pixels
    // decoded.
    if (!FreeImage_FIFSupportsReading(format) || !assets::pngChunksFit(bytes, size) ||
        !sizeIsAcceptable(format, bytes, size)) {
        return image;
    }
    FIBITMAP* bitmap = load(format, bytes, size, 0);
    if (!bitmap) {
        return image;
    }
    bitmap = toUploadDepth(bitmap);
    if (!bitmap) {
        return image;
    }
    // From here the shared owner unloads the bitmap, so the code below needs no cleanup. Copies of
    // the picture share the same pixels rather than duplicating them.
    image.owner = std::shared_ptr<void>(bitmap, [](void* b) { FreeImage_Unload(static_cast<FIBITMAP*>(b)); });
    // Set even if the pixels stay null below, which lets a caller tell a decoded picture without
    // pixels from a failed file.
    image.decoded = true;
    image.width = static_cast<int>(FreeImage_GetWidth(bitmap));
    image.height = static_cast<int>(FreeImage_GetHeight(bitmap));
    image.bitsPerPixel = static_cast<int>(FreeImage_GetBPP(bitmap));
    image.decodedBitsPerPixel = image.bitsPerPixel;
    unsigned char* pixels = FreeImage_GetBits(bitmap);
    if (pixels && image.width != 0 && image.height != 0) {
        image.pixels = pixels;
    }
    return image;
}

// Uses a stream of its own, so the later load starts again from the first byte.
FREE_IMAGE_FORMAT formatOfContent(const unsigned char* bytes, std::size_t size) {
    MemoryStream stream(bytes, size);
    return stream.memory ? FreeImage_GetFileTypeFromMemory(stream.memory, 0) : FIF_UNKNOWN;
}
} // namespace

TextureHelper::DecodedImage TextureHelper::decodeImage(const std::string& path) {
    const std::string file = vessa::platform::nativePath(path);
    // The mapping lasts until this function returns, which covers both the format test and the
    // decoding. The result does not point into it.
    const vessa::platform::MappedFile mapped(file);
    if (!mapped.bytes() || !fitsAStream(mapped.size())) {
        return DecodedImage{};
    }
    const unsigned char* const bytes = mapped.bytes();
    const std::size_t size = mapped.size();
    // The content decides; the name only for a file FreeImage cannot tell by its first bytes.
    FREE_IMAGE_FORMAT format = formatOfContent(bytes, size);
    if (format == FIF_UNKNOWN) {
        // The name only picks which decoder to try; the content still has to pass the checks in
        // decode.
        format = FreeImage_GetFIFFromFilename(file.c_str());
        if (format == FIF_UNKNOWN) {
            return DecodedImage{};
        }
    }
    return decode(format, bytes, size);
}

TextureHelper::DecodedImage TextureHelper::decodeImageBytes(const unsigned char* bytes, std::size_t size) {
    if (!bytes || !fitsAStream(size)) {
        return DecodedImage{};
    }
    const FREE_IMAGE_FORMAT format = formatOfContent(bytes, size);
    if (format == FIF_UNKNOWN) {
        return DecodedImage{};
    }
    return decode(format, bytes, size);
}

TextureHelper::DecodedImage TextureHelper::widenedTo32Bits(const DecodedImage& image) {
    // A picture returned here shares its owner with the argument, so no pixels are copied.
    if (!image.pixels || image.bitsPerPixel != 24) {
        return image;
    }
    const std::size_t width = static_cast<std::size_t>(image.width);
    const std::size_t height = static_cast<std::size_t>(image.height);
    // For a width of 5, 15 bytes round up to (15 + 3) / 4 * 4 = 16; for a width of 4, 12 bytes
    // stay 12. The widened rows need no padding, as four bytes a pixel is already a multiple of 4.
    const std::size_t sourcePitch = (width * 3 + 3) / 4 * 4; // rows padded to 4 bytes
    // Every byte is written below: the buffer needs no clearing first.
    std::shared_ptr<unsigned char[]> wide(new unsigned char[width * height * 4]);
    for (std::size_t y = 0; y < height; ++y) {
        const unsigned char* from = image.pixels + y * sourcePitch;
        unsigned char* to = wide.get() + y * width * 4;
        for (std::size_t x = 0; x < width; ++x, from += 3, to += 4) {
            to[0] = from[0];
            to[1] = from[1];
            to[2] = from[2];
            to[3] = 0xFF;
        }
    }
    // The copy carries over the sizes and decodedBitsPerPixel, so the original depth of 24 remains
    // known after widening.
    DecodedImage widened = image;
    widened.bitsPerPixel = 32;
    widened.pixels = wide.get();
    // The pixel pointer has to be taken before this move, which empties the local pointer. The
    // copy lets go of the 24-bit pixels here, while the argument keeps its own share of them.
    widened.owner = std::move(wide);
    return widened;
}

unsigned char* TextureHelper::loadImage(const std::string& path, int& width, int& height, int& bitsPerPixel) {
    // Releasing first means the old picture need not stay in memory while the new one is decoded.
    releaseImage();
    heldImage = decodeImage(path);
    if (heldImage.decoded) {
        width = heldImage.width;
        height = heldImage.height;
        bitsPerPixel = heldImage.bitsPerPixel;
    }
    return heldImage.pixels;
}

} // namespace vessa::helpers
