// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/Texture.h"
#include "assets/PictureQueue.h"

#include "support/GlContext.h"
#include "support/TempDir.h"
#include "support/TinyPng.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

using namespace vessa::assets;

using namespace quendra::test;

namespace {

// Checks what Texture uploads to OpenGL by writing small PNG files to a temporary folder, loading
// them and reading the pixels back. readTexture turns any level of a texture into a TexImage,
// which the tests compare with bytes written by hand or with a mipmap chain made by OpenGL. A
// level that has no image reads as 0 x 0 with no pixels, and that is how empty textures are
// recognised.
struct TexImage {
    int width = 0;
    int height = 0;
    GLint internalFormat = 0;
    std::vector<unsigned char> rgba; // bottom row first, as OpenGL stores it
};

// Asks OpenGL for the level's size first and fetches its pixels as RGBA whatever the stored
// format, so a picture without alpha reads as 255 there. Texture 0 is bound on return, so callers
// must bind again before they change a texture.
TexImage readTexture(GLuint texture, GLint level = 0) {
    TexImage image;
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &image.width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &image.height);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_INTERNAL_FORMAT, &image.internalFormat);
    image.rgba.resize(static_cast<size_t>(image.width * image.height * 4));
    if (!image.rgba.empty()) {
        // At an alignment of 8, a row of 3 pixels would take 16 bytes instead of its 12 and
        // overrun the buffer.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    return image;
}

// Gives each test a GL context, a folder of its own and the queue every Texture is built with.
// Members are destroyed in reverse order, so the folder outlives the queue.
class TextureTest : public GlTest {
protected:
    TempDir dir;
    vessa::assets::PictureQueue pictures;
};

} // namespace

// Loads a picture of each depth and compares all its pixels. PNG stores the top row first and
// OpenGL the bottom row, so the expected rows are swapped.
TEST_F(TextureTest, PicturesArriveTheSameWayUpWithTheirAlpha) {
    // 3 x 2 pictures: an odd width exercises the row padding of 24-bit rows.
    struct Case {
        const char* name;
        int channels;
        std::vector<std::uint8_t> topThenBottom;
        // Held as int so that a mismatch is printed as plain numbers.
        std::vector<int> expectedBottomThenTop;
    };
    // In the 24-bit case each pixel gains alpha 255: 10, 20, 30 becomes 10, 20, 30, 255. In the
    // 32-bit case 255, 0, 0, 77 must come back unchanged, with the colour not multiplied by its
    // alpha.
    const Case cases[] = {
        {"24 bits",
         3,
         {255, 0, 0, 0, 255, 0, 0, 0, 255, /**/ 255, 255, 255, 0, 0, 0, 10, 20, 30},
         {255, 255, 255, 255, 0, 0, 0, 255, 10, 20, 30, 255, /**/ 255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255}},
        {"32 bits",
         4,
         {255, 0, 0, 77, 0, 255, 0, 255, 0, 0, 255, 0, /**/ 9, 8, 7, 6, 1, 2, 3, 4, 200, 100, 50, 128},
         {9, 8, 7, 6, 1, 2, 3, 4, 200, 100, 50, 128, /**/ 255, 0, 0, 77, 0, 255, 0, 255, 0, 0, 255, 0}},
    };
    // Whatever the text drawing left behind, pictures are read with their own row layout.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases reuse one file name, so the second passes only if the file is read anew.
        writeFile(dir.file("p.png"), pngBytes(3, 2, c.channels, c.topThenBottom));
        // The backslash is part of the test: the file must be found through it, and getPath must
        // return the path as it was given.
        Texture texture(dir.path.string() + "\\p.png", pictures);
        EXPECT_EQ(texture.getPath(), dir.path.string() + "\\p.png");
        const TexImage image = readTexture(texture.textureHandle.id());
        ASSERT_EQ(image.width, 3);
        ASSERT_EQ(image.height, 2);
        EXPECT_EQ(std::vector<int>(image.rgba.begin(), image.rgba.end()), c.expectedBottomThenTop);
    }
    GLint alignment = 0;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    EXPECT_EQ(alignment, 1) << "the caller's unpack alignment is restored";
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(TextureTest, UnreadablePicturesAndBlankTexturesAreEmptyTextures) {
    writeFile(dir.file("huge.png"), pngBytes(2, 2, 3, std::vector<std::uint8_t>(12, 1), 65535, 65535));
    const std::string missing = dir.path.string() + "\\missing.png";
    const std::string huge = dir.path.string() + "\\huge.png";
    // Three ways to have no picture: no file, a file that can't be used, and no path at all.
    for (const std::string& path : {missing, huge, std::string()}) {
        SCOPED_TRACE(path);
        Texture texture(path, pictures);
        // A generated name counts as a texture only once it has been bound, so this asks for more
        // than a non-zero id.
        EXPECT_TRUE(glIsTexture(texture.textureHandle.id()));
        EXPECT_EQ(texture.getPath(), path) << "the path is kept even when nothing was decoded";
        const TexImage image = readTexture(texture.textureHandle.id());
        EXPECT_EQ(image.width, 0);
        EXPECT_EQ(image.height, 0);
    }
    GLint bound = -1;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, 0);
}

// Each Texture owns its own GL name even for the same file, so destroying one must leave the
// others alive.
TEST_F(TextureTest, SamePathTwiceGivesTwoTextures) {
    writeFile(dir.file("a.png"), pngBytes(1, 1, 3, {1, 2, 3}));
    Texture first(dir.file("a.png"), pictures);
    Texture second(dir.file("a.png"), pictures);
    EXPECT_NE(first.textureHandle.id(), second.textureHandle.id());
    const GLuint name = first.textureHandle.id();
    auto* gone = new Texture(dir.file("a.png"), pictures);
    // The name has to be read before the delete, as the handle goes with the object.
    const GLuint goneName = gone->textureHandle.id();
    delete gone;
    EXPECT_FALSE(glIsTexture(goneName));
    EXPECT_TRUE(glIsTexture(name));
}

// The decoder's helper makes the smaller levels of a picture whose sides are powers of two; they
// must be the ones OpenGL's own generator makes from the same picture, level for level, or every
// textured surface seen from afar would change. Other sides are left to the generator.
TEST_F(TextureTest, MipmapsMadeForAPictureAreTheGeneratorsOwn) {
    struct Case {
        int width;
        int height;
        int channels;
    };
    // A square, a wide and a tall picture, one that has no smaller level, and one whose sides
    // aren't powers of two.
    const Case cases[] = {{16, 16, 3}, {32, 8, 4}, {4, 16, 3}, {1, 1, 3}, {12, 10, 3}};
    // A fixed seed gives the same pictures in every run; it carries on from case to case, so their
    // bytes differ.
    std::uint32_t seed = 7;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        std::vector<std::uint8_t> rows(static_cast<size_t>(c.width * c.height * c.channels));
        for (std::uint8_t& byte : rows) {
            seed = seed * 1664525u + 1013904223u;
            // The top byte is taken because the low bits of such a generator repeat after a short
            // cycle.
            byte = static_cast<std::uint8_t>(seed >> 24);
        }
        writeFile(dir.file("m.png"), pngBytes(c.width, c.height, c.channels, rows));
        Texture texture(dir.file("m.png"), pictures);
        // The generator's chain from the picture as the texture holds it.
        const TexImage base = readTexture(texture.textureHandle.id());
        GLuint generated = 0;
        glGenTextures(1, &generated);
        glBindTexture(GL_TEXTURE_2D, generated);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, base.width, base.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     base.rgba.data());
        glGenerateMipmap(GL_TEXTURE_2D);
        // Sides are halved, rounded down and kept at 1 or more: 32 x 8 goes through 16 x 4, 8 x 2,
        // 4 x 1 and 2 x 1 to 1 x 1, while 12 x 10 goes 6 x 5, 3 x 2, 1 x 1. For 1 x 1 the loop
        // doesn't run.
        for (int level = 1, w = c.width, h = c.height; w > 1 || h > 1; ++level) {
            w = std::max(1, w / 2);
            h = std::max(1, h / 2);
            // A level missing from the texture reads as empty and so differs from the generated
            // one.
            EXPECT_EQ(readTexture(texture.textureHandle.id(), level).rgba, readTexture(generated, level).rgba)
                << "level " << level;
        }
        glDeleteTextures(1, &generated);
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
