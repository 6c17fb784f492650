// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures whose upload waits for their first use (the screen pictures, the later skies) end
// up exactly as those uploaded at once, and hold no image before.
#include "app/GameState.h"
#include "assets/PictureQueue.h"
#include "assets/Texture.h"
#include "render/SkyBox.h"
#include "support/GlContext.h"
#include "support/TempDir.h"
#include "support/TinyPng.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

using namespace vessa::assets;

using namespace quendra::test;

namespace {

// Checks deferred uploads by reading textures back from GL. Each test makes one object that
// uploads at once and one that waits, sees that the waiting one has width 0, triggers its upload
// and compares the two image by image. A Level carries one such image from readLevel to
// expectSameLevel. The reads act on whatever texture is bound, so each one needs its bind first.
struct Level {
    int width = 0;
    int height = 0;
    GLint internalFormat = 0;
    std::vector<unsigned char> rgba;
};

// `face` picks the image: GL_TEXTURE_2D itself or one side of a cube map. A level without an image
// reports size zero, which leaves `rgba` empty and skips the pixel read.
Level readLevel(GLenum target, GLenum face, int level) {
    Level image;
    glGetTexLevelParameteriv(face, level, GL_TEXTURE_WIDTH, &image.width);
    glGetTexLevelParameteriv(face, level, GL_TEXTURE_HEIGHT, &image.height);
    glGetTexLevelParameteriv(face, level, GL_TEXTURE_INTERNAL_FORMAT, &image.internalFormat);
    // Four bytes per pixel whatever the internal format, because the read below asks for GL_RGBA:
    // 7x5 gives 140 bytes.
    image.rgba.resize(static_cast<size_t>(image.width * image.height * 4));
    if (!image.rgba.empty()) {
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(face, level, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    }
    (void)target;
    return image;
}

void expectSameLevel(const Level& got, const Level& expected, const std::string& what) {
    EXPECT_EQ(got.width, expected.width) << what;
    EXPECT_EQ(got.height, expected.height) << what;
    EXPECT_EQ(got.internalFormat, expected.internalFormat) << what;
    EXPECT_EQ(got.rgba, expected.rgba) << what;
}

// Bytes climb by 13 modulo 256 and so repeat only after 256 of them; seed 1 starts 57, 70, 83. The
// pictures here are smaller than that, so a shifted row or swapped channel changes the result.
std::vector<std::uint8_t> pattern(int width, int height, int channels, int seed) {
    std::vector<std::uint8_t> rows(static_cast<size_t>(width * height * channels));
    for (size_t k = 0; k < rows.size(); ++k) {
        rows[k] = static_cast<std::uint8_t>(k * 13 + static_cast<size_t>(seed) * 57);
    }
    return rows;
}

class DeferredUploadTest : public GlTest {
protected:
    // Stops the queue before the fixture's members go, `dir` first and then `pictures`.
    void tearDownWithContext() override { pictures.stop(); }
    PictureQueue pictures;
    TempDir dir;
};

} // namespace

TEST_F(DeferredUploadTest, ScreenPicturesUploadOnFirstUseAsTheyWouldAtOnce) {
    struct Case {
        const char* name;
        int width, height, channels;
    };
    // Seven pixels of 3 bytes make rows of 21 bytes, not a multiple of 4, so a wrong row alignment
    // at upload would show.
    const Case cases[] = {{"24 bits, odd width", 7, 5, 3}, {"32 bits", 8, 4, 4}, {"missing file", 0, 0, 0}};
    for (const Case& c : cases) {
        const std::string path = dir.file(std::string(c.name) + ".png");
        // The missing file is never written, so both textures must treat an absent picture alike.
        if (c.channels > 0) {
            writeFile(path, pngBytes(c.width, c.height, c.channels, pattern(c.width, c.height, c.channels, c.width)));
        }
        Texture atOnce(path, pictures);
        Texture later(path, pictures, Texture::Upload::OnFirstUse);
        EXPECT_EQ(later.getPath(), path) << c.name;

        glBindTexture(GL_TEXTURE_2D, later.textureHandle.id());
        EXPECT_EQ(readLevel(GL_TEXTURE_2D, GL_TEXTURE_2D, 0).width, 0) << c.name << ": no image before its first use";
        const GLuint name = later.textureHandle.id();
        later.ensureUploaded();
        later.ensureUploaded(); // only the first use uploads
        // The name must survive the upload, since copies taken earlier, such as a TextureCache
        // slot's, still refer to it.
        EXPECT_EQ(later.textureHandle.id(), name) << c.name;

        // Every mipmap level as well: the chain is made at the upload.
        for (int level = 0; level < 4; ++level) {
            glBindTexture(GL_TEXTURE_2D, atOnce.textureHandle.id());
            // A full chain for 7x5 is 7x5, 3x2, 1x1, so level 3 is empty on both sides; 8x4
            // reaches 1x1 at level 3.
            const Level expected = readLevel(GL_TEXTURE_2D, GL_TEXTURE_2D, level);
            glBindTexture(GL_TEXTURE_2D, later.textureHandle.id());
            expectSameLevel(readLevel(GL_TEXTURE_2D, GL_TEXTURE_2D, level), expected,
                            std::string(c.name) + ", level " + std::to_string(level));
        }
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(DeferredUploadTest, LaterSkiesUploadTheirFacesAtTheirFirstDraw) {
    const std::filesystem::path previous = std::filesystem::current_path();
    // The files below are written by relative path and the skies get no directory, so the
    // temporary one has to be current.
    std::filesystem::current_path(dir.path);
    std::filesystem::create_directories("data/models");
    // The stream is a temporary, closed at the end of this statement, so the model is complete on
    // disk before a sky is made.
    std::ofstream("data/models/cube.obj") << "v -1 -1 -1\nv 1 -1 -1\nv 1 1 -1\nv -1 1 -1\nv -1 -1 1\nv 1 -1 1\n"
                                             "v 1 1 1\nv -1 1 1\nf 1 2 3 4\nf 5 8 7 6\nf 1 5 6 2\nf 4 3 7 8\n"
                                             "f 1 4 8 5\nf 2 6 7 3\n";
    std::filesystem::create_directories("data/SkyBox/Sky");
    int seed = 0;
    for (const char* face : {"right", "left", "bottom", "top", "front", "back"}) {
        // Each face gets its own seed, 1 to 6, so faces uploaded to the wrong side would differ.
        writeFile(std::string("data/SkyBox/Sky/") + face + ".png", pngBytes(4, 4, 3, pattern(4, 4, 3, ++seed)));
    }
    {
        vessa::SkyBox atOnce("SkyBox\\Sky", nullptr, pictures);
        vessa::SkyBox later("SkyBox\\Sky", nullptr, pictures, vessa::SkyBox::Load::OnFirstDraw);
        const GLenum faces[] = {GL_TEXTURE_CUBE_MAP_POSITIVE_X, GL_TEXTURE_CUBE_MAP_NEGATIVE_X,
                                GL_TEXTURE_CUBE_MAP_POSITIVE_Y, GL_TEXTURE_CUBE_MAP_NEGATIVE_Y,
                                GL_TEXTURE_CUBE_MAP_POSITIVE_Z, GL_TEXTURE_CUBE_MAP_NEGATIVE_Z};
        glBindTexture(GL_TEXTURE_CUBE_MAP, later.cubeTexture.id());
        EXPECT_EQ(readLevel(GL_TEXTURE_CUBE_MAP, faces[0], 0).width, 0) << "no faces before the first draw";
        const GLuint name = later.cubeTexture.id();
        later.draw();
        glGetError(); // drawn without a sky program here
        EXPECT_EQ(later.cubeTexture.id(), name);
        for (int f = 0; f < 6; ++f) {
            glBindTexture(GL_TEXTURE_CUBE_MAP, atOnce.cubeTexture.id());
            const Level expected = readLevel(GL_TEXTURE_CUBE_MAP, faces[f], 0);
            // Two missing faces would compare equal as empty images, so the reference must first
            // show its 4-pixel width.
            ASSERT_EQ(expected.width, 4);
            glBindTexture(GL_TEXTURE_CUBE_MAP, later.cubeTexture.id());
            expectSameLevel(readLevel(GL_TEXTURE_CUBE_MAP, faces[f], 0), expected, "face " + std::to_string(f));
        }
        glBindTexture(GL_TEXTURE_CUBE_MAP, 0);
    }
    std::filesystem::current_path(previous);
}
