// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>

namespace quendra::fuzz {

// Reads the pixels OpenGL takes from a decoded picture when the game uploads it: `height` rows of
// `width` pixels, each row starting at a multiple of 4 bytes (the unpack alignment the game
// uploads with). A decoder that handed out fewer bytes than it promised is read past its end here,
// where AddressSanitizer sees it, instead of inside the driver. Touches the last byte of every
// row, which is the farthest one the upload reads there.
inline unsigned readAsUploaded(const unsigned char* pixels, int width, int height, int bytesPerPixel) {
    if (!pixels || width <= 0 || height <= 0 || bytesPerPixel <= 0) {
        return 0;
    }
    const std::size_t rowBytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(bytesPerPixel);
    const std::size_t pitch = (rowBytes + 3) & ~std::size_t{3};
    unsigned sum = 0;
    for (std::size_t row = 0; row < static_cast<std::size_t>(height); ++row) {
        sum += *static_cast<const volatile unsigned char*>(pixels + row * pitch + rowBytes - 1);
    }
    return sum;
}

} // namespace quendra::fuzz
