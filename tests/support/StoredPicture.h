// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pictures read back from the window, compared pixel by pixel with the ones stored beside the
// tests. A difference writes the expected, the drawn and a difference picture to the build
// folder and says how many pixels differ and where. With QUENDRA_WRITE_PICTURES set the drawn
// picture is stored instead, where it changed, and the change is listed for the update script.
#include "platform/Gl.h"

#include <string>
#include <vector>

namespace quendra::test {

// Rows bottom first, as OpenGL reads them; 3 (RGB) or 4 (RGBA) bytes a pixel.
struct Picture {
    int width = 0;
    int height = 0;
    int channels = 4;
    std::vector<unsigned char> pixels;

    bool sameSize(const Picture& other) const {
        return width == other.width && height == other.height && channels == other.channels;
    }
};

// Where the pixels of two pictures of one size differ.
struct PictureDifference {
    int count = 0;
    int left = 0, bottom = 0, right = -1, top = -1; // inclusive, in window pixels
    int largest = 0;                                // the largest difference of one channel
};

// The given buffer of the bound read framebuffer.
Picture readPicture(int width, int height, int channels, GLenum buffer = GL_BACK);
PictureDifference compare(const Picture& expected, const Picture& drawn);

bool savePicture(const std::string& path, const Picture& picture);
// Empty (no pixels) when the file cannot be read as a picture of 3 or 4 channels.
Picture loadPicture(const std::string& path);

// Compares `drawn` with the stored picture `name`.png (or stores it, when asked to): a
// gtest failure when they differ.
void expectStoredPicture(const std::string& name, const Picture& drawn);

} // namespace quendra::test
