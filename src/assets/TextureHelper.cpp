#include "assets/TextureHelper.h"

#include "platform/DataPath.h"

#include <FreeImage.h>

namespace vessa::helpers {

TextureHelper* TextureHelper::instance = nullptr;

namespace {
// The one decoded picture whose pixels the last loadImage call handed out.
thread_local TextureHelper::DecodedImage heldImage;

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
    heldImage = DecodedImage{};
}

bool TextureHelper::holdsImage() {
    return heldImage.owner != nullptr;
}

TextureHelper::DecodedImage TextureHelper::decodeImage(const std::string& path) {
    DecodedImage image;
    const std::string file = vessa::platform::nativePath(path);
    FREE_IMAGE_FORMAT format = FreeImage_GetFileType(file.c_str(), 0);
    if (format == FIF_UNKNOWN) {
        format = FreeImage_GetFIFFromFilename(file.c_str());
        if (format == FIF_UNKNOWN) {
            return image;
        }
    }
    if (!FreeImage_FIFSupportsReading(format) || !sizeIsAcceptable(format, file.c_str())) {
        return image;
    }
    FIBITMAP* bitmap = FreeImage_Load(format, file.c_str(), 0);
    if (!bitmap) {
        return image;
    }
    bitmap = toUploadDepth(bitmap);
    if (!bitmap) {
        return image;
    }
    image.owner = std::shared_ptr<void>(bitmap, [](void* b) { FreeImage_Unload(static_cast<FIBITMAP*>(b)); });
    image.decoded = true;
    image.width = static_cast<int>(FreeImage_GetWidth(bitmap));
    image.height = static_cast<int>(FreeImage_GetHeight(bitmap));
    image.bitsPerPixel = static_cast<int>(FreeImage_GetBPP(bitmap));
    unsigned char* pixels = FreeImage_GetBits(bitmap);
    if (pixels && image.width != 0 && image.height != 0) {
        image.pixels = pixels;
    }
    return image;
}

unsigned char* TextureHelper::loadImage(const std::string& path, int& width, int& height, int& bitsPerPixel) {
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
