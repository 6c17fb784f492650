// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/SkyFaceLayout.h"

#include <gtest/gtest.h>

#include <vector>

using namespace vessa::render;

using vessa::helpers::TextureHelper;
using vessa::render::SkyFaceLayout;
using vessa::render::SkyFaceUpload;

namespace {

// Feeds runs of six sky pictures through a fresh SkyFaceLayout and checks the upload that each
// call of next() returns. The fake pictures all point at one small buffer, so comparing addresses
// shows whether an upload carries pixels or null. The order of the pictures matters, because the
// cube side, the stored format and the size of an undecodable face depend on earlier calls.
unsigned char pixelBytes[4] = {};

TextureHelper::DecodedImage face(int side, int depth) {
    TextureHelper::DecodedImage image;
    image.decoded = true;
    image.width = side;
    image.height = side;
    image.bitsPerPixel = depth;
    image.pixels = pixelBytes;
    return image;
}

const TextureHelper::DecodedImage undecodable;

std::vector<SkyFaceUpload> layOut(const std::vector<TextureHelper::DecodedImage>& faces) {
    // One layout must serve the whole run, since it carries side, format and size from call to
    // call.
    SkyFaceLayout layout;
    std::vector<SkyFaceUpload> uploads;
    for (const TextureHelper::DecodedImage& image : faces) {
        uploads.push_back(layout.next(image));
    }
    return uploads;
}

} // namespace

TEST(SkyFaceLayoutTest, FacesGoToTheCubeSidesInOrderStoredAsTheFirstOneIs) {
    const auto uploads = layOut({face(8, 32), face(8, 24), face(8, 24), face(8, 32), face(8, 24), face(8, 24)});
    const GLenum targets[6] = {GL_TEXTURE_CUBE_MAP_POSITIVE_X, GL_TEXTURE_CUBE_MAP_NEGATIVE_X,
                               GL_TEXTURE_CUBE_MAP_POSITIVE_Y, GL_TEXTURE_CUBE_MAP_NEGATIVE_Y,
                               GL_TEXTURE_CUBE_MAP_POSITIVE_Z, GL_TEXTURE_CUBE_MAP_NEGATIVE_Z};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(uploads[i].target, targets[i]) << i;
        // The 24-bit faces are expected as GL_RGBA too, because face 0 has 32 bits.
        EXPECT_EQ(uploads[i].internalFormat, GL_RGBA) << i;
    }
    // Each face is read in its own layout: three bytes a pixel after a four-byte face.
    EXPECT_EQ(uploads[0].pixelFormat, static_cast<GLenum>(GL_RGBA));
    EXPECT_EQ(uploads[1].pixelFormat, static_cast<GLenum>(GL_BGR));
    EXPECT_EQ(uploads[3].pixelFormat, static_cast<GLenum>(GL_RGBA));
}

TEST(SkyFaceLayoutTest, AnUndecodableFaceIsEmptyAndKeepsTheSizesBeforeIt) {
    const auto uploads = layOut({undecodable, face(16, 24), undecodable, face(4, 32), undecodable, undecodable});
    // Nothing decoded before the first face: stored as RGB, of no size.
    EXPECT_EQ(uploads[0].internalFormat, GL_RGB);
    EXPECT_EQ(uploads[0].width, 0);
    EXPECT_EQ(uploads[0].pixels, nullptr);
    EXPECT_EQ(uploads[1].width, 16);
    EXPECT_EQ(uploads[1].pixels, pixelBytes);
    // Face 2 has no size of its own and takes 16 x 16 and GL_BGR from face 1.
    EXPECT_EQ(uploads[2].width, 16);
    EXPECT_EQ(uploads[2].height, 16);
    EXPECT_EQ(uploads[2].pixelFormat, static_cast<GLenum>(GL_BGR));
    EXPECT_EQ(uploads[2].pixels, nullptr);
    // Width 4 and GL_RGBA come from face 3, past the undecodable face 4.
    EXPECT_EQ(uploads[5].width, 4);
    EXPECT_EQ(uploads[5].pixelFormat, static_cast<GLenum>(GL_RGBA));
    // The 32 bits of face 3 come too late: face 0 has already fixed the stored format.
    EXPECT_EQ(uploads[5].internalFormat, GL_RGB);
}
