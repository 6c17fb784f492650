// SPDX-License-Identifier: GPL-3.0-or-later
// Picture files (model textures, screens, the lens colours): any bytes through the game's
// FreeImage wrapper, TextureHelper::decodeImageBytes (the body of decodeImage and so of
// loadImage and the picture queue), with its size limit; then the decoded pixels are read as the
// texture upload reads them.
#include "QuietConsole.h"
#include "UploadRead.h"
#include "assets/TextureHelper.h"

#include <cstddef>
#include <cstdint>

using vessa::helpers::TextureHelper;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    quendra::fuzz::quietConsole();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const TextureHelper::DecodedImage image = TextureHelper::decodeImageBytes(data, size);
    quendra::fuzz::readAsUploaded(image.pixels, image.width, image.height, image.bitsPerPixel / 8);
    return 0;
}
