#include "assets/TextureHelper.h"

#include "platform/DataPath.h"

#include <FreeImage.h>

namespace vessa::helpers {

TextureHelper* TextureHelper::instance = nullptr;

namespace {
// The one decoded picture whose pixels the last loadImage call handed out.
thread_local FIBITMAP* heldBitmap = nullptr;

// Reads only the header, so a tiny file claiming a gigantic picture costs nothing.
bool sizeIsAcceptable(FREE_IMAGE_FORMAT format, const char* file) {
    if (!FreeImage_FIFSupportsNoPixels(format)) {
        return true;
    }
    FIBITMAP* header = FreeImage_Load(format, file, FIF_LOAD_NOPIXELS);
    if (!header) {
        return false;
    }
    const unsigned width = FreeImage_GetWidth(header);
    const unsigned height = FreeImage_GetHeight(header);
    FreeImage_Unload(header);
    return width <= TextureHelper::kMaxImageSide && height <= TextureHelper::kMaxImageSide;
}

// The upload takes 24-bit BGR or 32-bit BGRA; everything else becomes 32-bit.
FIBITMAP* toUploadDepth(FIBITMAP* bitmap) {
    const unsigned bpp = FreeImage_GetBPP(bitmap);
    if (FreeImage_GetImageType(bitmap) == FIT_BITMAP && (bpp == 24 || bpp == 32)) {
        return bitmap;
    }
    FIBITMAP* converted = FreeImage_ConvertTo32Bits(bitmap);
    FreeImage_Unload(bitmap);
    return converted;
}
} // namespace

TextureHelper::~TextureHelper() {
    instance = nullptr;
}

TextureHelper* TextureHelper::getInstance() {
    if (!instance) {
        instance = new TextureHelper();
    }
    return instance;
}

void TextureHelper::releaseImage() {
    if (heldBitmap) {
        FreeImage_Unload(heldBitmap);
        heldBitmap = nullptr;
    }
}

unsigned char* TextureHelper::loadImage(const std::string& path, int& width, int& height, int& bitsPerPixel) {
    releaseImage();
    const std::string file = vessa::platform::nativePath(path);
    FREE_IMAGE_FORMAT format = FreeImage_GetFileType(file.c_str(), 0);
    if (format == FIF_UNKNOWN) {
        format = FreeImage_GetFIFFromFilename(file.c_str());
        if (format == FIF_UNKNOWN) {
            return nullptr;
        }
    }
    if (!FreeImage_FIFSupportsReading(format) || !sizeIsAcceptable(format, file.c_str())) {
        return nullptr;
    }
    FIBITMAP* bitmap = FreeImage_Load(format, file.c_str(), 0);
    if (!bitmap) {
        return nullptr;
    }
    bitmap = toUploadDepth(bitmap);
    if (!bitmap) {
        return nullptr;
    }
    heldBitmap = bitmap;
    unsigned char* pixels = FreeImage_GetBits(bitmap);
    width = static_cast<int>(FreeImage_GetWidth(bitmap));
    height = static_cast<int>(FreeImage_GetHeight(bitmap));
    bitsPerPixel = static_cast<int>(FreeImage_GetBPP(bitmap));
    if (pixels && width != 0 && height != 0) {
        return pixels;
    }
    return nullptr;
}

} // namespace vessa::helpers
