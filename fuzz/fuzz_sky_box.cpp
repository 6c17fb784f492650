// SPDX-License-Identifier: GPL-3.0-or-later
// Sky box face sets: six pictures through the game's decoder (TextureHelper::decodeImageBytes,
// the body of the picture queue's decoding) and SkyFaceLayout, the part of SkyBox::loadCubeMap
// that lays the six faces out for their upload; then every face's pixels are read as its
// glTexImage2D would read them. The input layout is in SkyFaceInput.h.
#include "QuietConsole.h"
#include "SkyFaceInput.h"
#include "UploadRead.h"
#include "assets/TextureHelper.h"
#include "render/SkyFaceLayout.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using vessa::helpers::TextureHelper;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    quendra::fuzz::quietConsole();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vessa::render::SkyFaceLayout layout;
    for (std::string_view face : quendra::fuzz::splitSkyFaces({reinterpret_cast<const char*>(data), size})) {
        const TextureHelper::DecodedImage image =
            TextureHelper::decodeImageBytes(reinterpret_cast<const unsigned char*>(face.data()), face.size());
        const vessa::render::SkyFaceUpload upload = layout.next(image);
        const int bytesPerPixel = upload.pixelFormat == GL_RGBA ? 4 : 3;
        quendra::fuzz::readAsUploaded(upload.pixels, upload.width, upload.height, bytesPerPixel);
    }
    return 0;
}
