// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/Texture.h"

#include "assets/TextureHelper.h"
#include "support/GlContext.h"
#include "support/TempDir.h"
#include "support/TinyPng.h"

#include <gtest/gtest.h>

using namespace quendra::test;

namespace {

struct TexImage {
    int width = 0;
    int height = 0;
    GLint internalFormat = 0;
    std::vector<unsigned char> rgba; // bottom row first, as OpenGL stores it
};

TexImage readTexture(GLuint texture) {
    TexImage image;
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &image.width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &image.height);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &image.internalFormat);
    image.rgba.resize(static_cast<size_t>(image.width * image.height * 4));
    if (!image.rgba.empty()) {
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    return image;
}

class TextureTest : public GlTest {
protected:
    TempDir dir;
};

} // namespace

TEST_F(TextureTest, PicturesArriveTheSameWayUpWithTheirAlpha) {
    // 3 x 2 pictures: an odd width exercises the row padding of 24-bit rows.
    struct Case {
        const char* name;
        int channels;
        std::vector<std::uint8_t> topThenBottom;
        std::vector<int> expectedBottomThenTop;
    };
    const Case cases[] = {
        {"24 bits", 3,
         {255, 0, 0, 0, 255, 0, 0, 0, 255, /**/ 255, 255, 255, 0, 0, 0, 10, 20, 30},
         {255, 255, 255, 255, 0, 0, 0, 255, 10, 20, 30, 255, /**/ 255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255}},
        {"32 bits", 4,
         {255, 0, 0, 77, 0, 255, 0, 255, 0, 0, 255, 0, /**/ 9, 8, 7, 6, 1, 2, 3, 4, 200, 100, 50, 128},
         {9, 8, 7, 6, 1, 2, 3, 4, 200, 100, 50, 128, /**/ 255, 0, 0, 77, 0, 255, 0, 255, 0, 0, 255, 0}},
    };
    // Whatever the text drawing left behind, pictures are read with their own row layout.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(dir.file("p.png"), pngBytes(3, 2, c.channels, c.topThenBottom));
        Texture texture(dir.path.string() + "\\p.png");
        EXPECT_EQ(texture.getPath(), dir.path.string() + "\\p.png");
        const TexImage image = readTexture(texture.textureHandle);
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
    for (const std::string& path : {missing, huge, std::string()}) {
        SCOPED_TRACE(path);
        Texture texture(path);
        EXPECT_TRUE(glIsTexture(texture.textureHandle));
        EXPECT_EQ(texture.getPath(), path) << "the path is kept even when nothing was decoded";
        const TexImage image = readTexture(texture.textureHandle);
        EXPECT_EQ(image.width, 0);
        EXPECT_EQ(image.height, 0);
    }
    GLint bound = -1;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, 0);
}

TEST_F(TextureTest, SamePathTwiceGivesTwoTexturesAndOneHelper) {
    writeFile(dir.file("a.png"), pngBytes(1, 1, 3, {1, 2, 3}));
    Texture first(dir.file("a.png"));
    Texture second(dir.file("a.png"));
    EXPECT_NE(first.textureHandle, second.textureHandle);
    EXPECT_EQ(first.textureHelper, second.textureHelper);
    EXPECT_EQ(first.textureHelper, vessa::helpers::TextureHelper::getInstance());
    const GLuint name = first.textureHandle;
    auto* gone = new Texture(dir.file("a.png"));
    const GLuint goneName = gone->textureHandle;
    delete gone;
    EXPECT_FALSE(glIsTexture(goneName));
    EXPECT_TRUE(glIsTexture(name));
}
