// SPDX-License-Identifier: GPL-3.0-or-later
// The renderer against a real context: text layout, off-screen targets and the effect
// chain, the sky box, and the frame's waste pass. Each test runs in its own small data
// tree (shaders from the build, a Debian font, a cube, solid-colour pictures).
#include "support/GlContext.h"
#include "support/Screens.h"
#include "support/ScriptedInput.h"

#include "app/FrameDrawing.h"
#include "app/GameRules.h"
#include "app/GameState.h"
#include "app/Switches.h"
#include "assets/PictureQueue.h"
#include "assets/Shader.h"
#include "assets/Texture.h"
#include "assets/TextureHelper.h"
#include "physics/PhysicsWorld.h"
#include "render/FrameRenderer.h"
#include "render/HudText.h"
#include "render/PostProcessing.h"
#include "render/RenderTargetMipmaps.h"
#include "render/ScreenTextRoom.h"
#include "render/SkyBox.h"
#include "render/TextRenderer.h"
#include "scene/Camera.h"
#include "scene/Frustum.h"
#include "scene/GameCameras.h"
#include "scene/Linked_Mesh.h"
#include "scene/Mesh.h"
#include "scene/Movable_Mesh.h"
#include "scene/PerspectiveProjection.h"

#include <FreeImage.h>
#include <btBulletDynamicsCommon.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using quendra::test::closeScreen;
using quendra::test::showScreen;
using quendra::test::Rgba;
using quendra::test::readPixel;
using vessa::scene::Mesh;
using namespace vessa::scene::gameCameras;

namespace {

// The fixture copies this font to data/Playtime.otf in its data tree. The copy throws when the
// font is not installed, so a test then fails during set-up and not at its first text.
const char* const fontSource = "/usr/share/texmf/fonts/opentype/public/tex-gyre/texgyreheros-bold.otf";

// One byte a channel, in the order of the initialisers. The same values are written into pictures
// and later compared with the texels or pixels read back.
struct Colour {
    unsigned char r, g, b;
};

// Writes a solid picture of the given depth; colours are given red-green-blue.
void writePicture(const fs::path& path, int width, int height, int bits, Colour c) {
    FIBITMAP* bitmap = FreeImage_Allocate(width, height, bits);
    for (int y = 0; y < height; ++y) {
        BYTE* row = FreeImage_GetScanLine(bitmap, y);
        for (int x = 0; x < width; ++x) {
            // The step is the pixel's size in bytes, 3 at 24 bits and 4 at 32, so pixel 5 of a
            // 24-bit row starts at byte 15. Rows may be padded at their end, which is why each
            // row's start is asked for above and not computed.
            BYTE* p = row + x * (bits / 8);
            // FreeImage's channel order depends on the platform (blue first on little-endian
            // machines). The FI_RGBA indices hide that, so the colour arrives as red-green-blue
            // wherever this runs.
            p[FI_RGBA_RED] = c.r;
            p[FI_RGBA_GREEN] = c.g;
            p[FI_RGBA_BLUE] = c.b;
            // Only a 32-bit pixel has a fourth byte. In a 24-bit row that index would hit the next
            // pixel's first byte, or run past the row at the last one. A new bitmap is zeroed, so
            // without this line the picture would be fully transparent.
            if (bits == 32) {
                p[FI_RGBA_ALPHA] = 255;
            }
        }
    }
    FreeImage_Save(FIF_PNG, bitmap, path.c_str());
    FreeImage_Unload(bitmap);
}

// Writes a cube of side 2 around the origin as eight corners and six four-sided faces. Face
// indices in this format start at 1. The stream is flushed and closed when it goes out of scope,
// so the model is complete on return.
void writeCube(const fs::path& path) {
    std::ofstream obj(path);
    obj << "v -1 -1 -1\nv 1 -1 -1\nv 1 1 -1\nv -1 1 -1\nv -1 -1 1\nv 1 -1 1\nv 1 1 1\nv -1 1 1\n"
           "f 1 2 3 4\nf 5 8 7 6\nf 1 5 6 2\nf 4 3 7 8\nf 1 4 8 5\nf 2 6 7 3\n";
}

struct SkyFace {
    // Also the picture's file name without its extension; the tests append ".png" to it.
    const char* name;
    Colour colour;
    glm::vec3 direction;
    // The up vector for glm::lookAt, which must not be parallel to the direction. The two faces
    // seen along the y axis therefore use z as up, the others y.
    glm::vec3 up;
};
// Each face its own colour; the view direction in which the picture must be seen.
const SkyFace skyFaces[] = {
    {"right", {200, 0, 0}, {1, 0, 0}, {0, 1, 0}},    {"left", {0, 200, 0}, {-1, 0, 0}, {0, 1, 0}},
    {"bottom", {0, 0, 200}, {0, 1, 0}, {0, 0, 1}},   {"top", {200, 200, 0}, {0, -1, 0}, {0, 0, 1}},
    {"front", {0, 200, 200}, {0, 0, 1}, {0, 1, 0}},  {"back", {200, 0, 200}, {0, 0, -1}, {0, 1, 0}},
};

// The tolerance is inclusive: with 3, the values 168 and 171 are near, 168 and 172 are not.
bool near(int a, int b, int tolerance) { return std::abs(a - b) <= tolerance; }

// The RGBA texel at the centre of a 2D texture.
Rgba centreTexel(GLuint texture) {
    // The size comes from the driver, so callers need not know it. The texture must have a level 0
    // with at least one texel, otherwise there is no centre to index.
    GLint w = 0, h = 0;
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
    std::vector<Rgba> texels(static_cast<size_t>(w * h));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    // Callers lose whatever 2D texture they had bound on the active unit; it is left at zero.
    glBindTexture(GL_TEXTURE_2D, 0);
    // Rows lie one after another without gaps. For a 100 x 75 texture the index is 37 * 100 + 50 =
    // 3750.
    return texels[static_cast<size_t>((h / 2) * w + w / 2)];
}

// Reads the size of level 0 as the driver holds it, which shows what was really allocated and not
// what the game believes. It leaves the 2D binding at zero.
glm::ivec2 textureSize(GLuint texture) {
    glm::ivec2 size(0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &size.x);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &size.y);
    glBindTexture(GL_TEXTURE_2D, 0);
    return size;
}

// The eighth-size textures of the effects.
std::vector<GLuint> effectTextures() {
    const RenderTargets& t = renderTargets();
    return {t.downsampleTexture.id(), t.flareTexture.id(), t.brightTexture.id(), t.blurTempTexture.id()};
}

// The scene has a framebuffer of its own; the eighth-size textures take turns as the colour
// attachment of the small one. A completeness check therefore covers the texture attached at that
// moment.
std::vector<GLuint> targetFramebuffers() {
    return {renderTargets().sceneTarget.id(), renderTargets().smallTarget.id()};
}

// Every name of the targets, framebuffers first.
std::vector<GLuint> targetNames() {
    // The order is fixed, so two snapshots can be compared with ==. The resize test does this to
    // prove that no object was replaced by a new one.
    std::vector<GLuint> names = targetFramebuffers();
    names.push_back(renderTargets().sceneTexture.id());
    for (GLuint texture : effectTextures()) {
        names.push_back(texture);
    }
    return names;
}

// The blur program's texel size uniform.
void blurPixelSize(GLfloat* size) {
    // The value is read from the program object itself, so the program need not be current. The
    // array must have room for two floats. Callers preset it to zero, because a failed query
    // leaves it untouched.
    const GLuint blur = effectPrograms().blurShader->programHandle.id();
    glGetUniformfv(blur, glGetUniformLocation(blur, "pixelSize"), size);
}

// Number of pixels of the default framebuffer that are not black.
int litPixels(int width, int height) {
    // Reads whatever framebuffer is bound for reading, so framebuffer 0 must be bound for the
    // count to mean the window.
    std::vector<Rgba> pixels(static_cast<size_t>(width * height));
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    int lit = 0;
    for (const Rgba& p : pixels) {
        // The comparison adds 1 or 0. Alpha is left out on purpose: a black pixel counts as dark
        // whatever its alpha.
        lit += (p.r | p.g | p.b) != 0;
    }
    return lit;
}

// Gives each test a fresh temporary data tree, which becomes the current directory because the
// game opens its data by relative path. The game state is global, so what a test or buildScene
// puts there must be taken down again before the context goes. Tests choose how much to build:
// only text, the effect chain with buildChain, or a drawable game with buildScene.
class RenderingTest : public quendra::test::GlTest {
protected:
    void setUpWithContext() override {
        // Taken before the directory changes, since the shaders are found relative to it. The
        // tests must therefore be started in the build directory.
        const fs::path build = fs::current_path();
        // mkdtemp writes the name it made over the six X characters, so this has to be a writable
        // array and not a pointer to a literal.
        char pattern[] = "/tmp/quendra-render-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        fs::create_directories(root / "data" / "models");
        fs::copy(build / "data" / "shaders", root / "data" / "shaders", fs::copy_options::recursive);
        fs::copy_file(fontSource, root / "data" / "Playtime.otf");
        writeCube(root / "data" / "models" / "cube.obj");
        // A dim grey ramp keeps the flare small enough not to saturate the picture.
        writePicture(root / "data" / "lenscolor.png", 64, 1, 32, {32, 32, 32});
        fs::create_directories(root / "data" / "SkyBox" / "Test");
        for (const SkyFace& f : skyFaces) {
            writePicture(root / "data" / "SkyBox" / "Test" / (std::string(f.name) + ".png"), 8, 8, 24, f.colour);
        }
        previous = build;
        // From here on relative paths lead into the temporary tree. The copies above had to come
        // first, because the shader source is the build's own tree.
        fs::current_path(root);
        // The state, the viewport and the many reads at pixel (400, 300) agree on this size. A
        // test that wants another one sets it before it builds its targets.
        gameState.windowWidth = 800;
        gameState.windowHeight = 600;
        glViewport(0, 0, 800, 600);
        // Black is the background that litPixels counts against.
        glClearColor(0, 0, 0, 0);
    }

    void tearDownWithContext() override {
        GameState& g = gameState;
        // The world goes first, while the pieces its bodies were created for still exist. The
        // shape the bodies share is a member of the fixture and outlives both.
        g.physics.reset();
        g.spawnedWaste.clear();
        // Deleted after the waste map is emptied, because its entries point at the template held
        // here.
        for (Mesh* m : owned) {
            delete m;
        }
        // The reverse of buildChain: the programs and quads first, then the targets they draw
        // into.
        releasePostProcessing();
        releaseRenderTargets();
        g.ship.reset();
        g.stationPropeller.reset();
        g.stationDish.reset();
        g.station.reset();
        g.textRenderer.reset();
        g.skyBox9.reset();
        if (g.currentCamera) {
            delete g.currentCamera->projection;
            delete g.currentCamera;
        }
        g.frustum.reset();
        // The meshes and the sky box were given raw pointers to these programs, so the programs go
        // after them.
        g.meshShader.reset();
        g.skyBoxShader.reset();
        // The process must leave the temporary tree before it is removed, and the next test's
        // set-up expects to start in the build directory again.
        fs::current_path(previous);
        fs::remove_all(root);
    }

    // The effect chain with its targets and quads, uploaded.
    void buildChain() {
        // The window size in the game state must be set by now, since the targets take theirs from
        // it. The upload comes last so that it covers the quads made before it; buildScene adds
        // its waste template's quad ahead of this call for the same reason.
        createRenderTargets(gameState.windowWidth, gameState.windowHeight);
        createPostProcessing();
        Mesh::uploadBuffers();
    }

    // Enough of the game for drawFrame: camera at the origin looking along -z, the mesh
    // program, a waste template, the effect chain, the text and an empty physics world.
    void buildScene() {
        GameState& g = gameState;
        g.physics = std::make_unique<PhysicsWorld>();
        g.meshShader = std::make_unique<Shader>("data\\shaders\\vbo_vao.vert", "data\\shaders\\vbo_vao.frag");
        // Uniform locations belong to one linked program. The frame uses these stored ones, so
        // they are looked up anew whenever this program is made.
        g.mvpLocation = glGetUniformLocation(g.meshShader->programHandle.id(), "MVP");
        g.modelToWorldMatrixLocation = glGetUniformLocation(g.meshShader->programHandle.id(), "modelToWorldMatrix");
        g.eyePosLocation = glGetUniformLocation(g.meshShader->programHandle.id(), "eyePos");
        wasteTemplate = new Mesh(glm::mat4(1.0f), g.meshShader.get());
        // Two triangles forming a 2 x 2 square in the plane z = 0. It matches the width and height
        // of the bodies' box, whose half extents are 1.
        const glm::vec3 positions[6] = {{-1, 1, 0}, {-1, -1, 0}, {1, 1, 0}, {1, 1, 0}, {1, -1, 0}, {-1, -1, 0}};
        wasteTemplate->addQuad(positions, nullptr, 0);
        // Handed over for deletion in tear-down; wasteTemplate itself is only a plain pointer to
        // it.
        owned.push_back(wasteTemplate);
        buildChain();
        auto* projection = new vessa::scene::PerspectiveProjection(kFieldOfView, kNearPlane, kFarPlane);
        g.currentCamera = new vessa::scene::Camera(glm::mat4(1.0f), projection, &input, glm::vec3(0), glm::vec3(0));
        g.currentCamera->position = glm::vec3(0.0f);
        g.viewMatrix = glm::mat4(1.0f);
        g.frustum = std::make_unique<vessa::scene::Frustum>();
        // The text renderer keeps its own copy of the window size. A test that resizes the window
        // must change both the game state's size and the renderer's.
        g.textRenderer = std::make_unique<TextRenderer>(
            gameState.windowWidth, gameState.windowHeight, gameState.contentScale);
        // The ship is given no geometry here. It has to exist for its life, which collecting waste
        // changes and the tests read back.
        g.ship = std::make_unique<vessa::scene::Movable_Mesh>(glm::mat4(1.0f), g.meshShader.get(), &input);
    }

    // A waste object at `position` with a body in the world.
    Mesh* spawn(const glm::vec3& position) {
        // Builds a piece as the frame and the rules expect to find it: a mesh at the position, a
        // body at the same place in the world, and an entry in the waste map. buildScene must have
        // run, for the world, the program and the template.
        GameState& g = gameState;
        auto piece = std::make_unique<Mesh>(glm::translate(glm::mat4(1.0f), position), g.meshShader.get());
        // Taken before the piece is moved into the map. Moving a unique_ptr does not move the
        // mesh, so the pointer stays valid until the entry is erased.
        Mesh* object = piece.get();
        object->rigidBody =
            g.physics->createBodyFromShape(object, &wasteShape, position.x, position.y, position.z, 1.0f);
        g.physics->dynamics().addRigidBody(object->rigidBody);
        // The map owns the piece; the value is the template, whose geometry the spawned mesh does
        // not have itself.
        g.spawnedWaste.emplace(std::move(piece), wasteTemplate);
        return object;
    }

    // Shared by every waste body, as the game's waste shares its template's shape; it outlives them.
    btBoxShape wasteShape{btVector3(1, 1, 1)};
    fs::path root;
    // The directory to return to in tear-down.
    fs::path previous;
    // The camera, the ship and the station's linked parts get its address, so it has to live as
    // long as the fixture and not just during buildScene.
    quendra::test::ScriptedInput input;
    Mesh* wasteTemplate = nullptr;
    std::vector<Mesh*> owned;
};

// ---------------------------------------------------------------- text

TEST_F(RenderingTest, TextBlocksShiftAsAWholeByTheirWidestLine) {
    gameState.textRenderer = std::make_unique<TextRenderer>(
        gameState.windowWidth, gameState.windowHeight, gameState.contentScale);
    TextRenderer& r = *gameState.textRenderer;
    // The width of one pixel in the coordinates that run from -1 to 1 across the window: 2 / 800 =
    // 0.0025.
    const float sx = 2.0f / 800.0f;
    // Lines of two, four and three letters. The widest is in the middle, so a width taken from the
    // first or last line would be noticed. Each line begins with the same letter, which makes
    // their left edges comparable.
    const std::string text = "ab\nabcd\nabc";
    std::vector<GlyphQuad> quads;

    struct {
        TextAlign align;
        float shiftInWidths;
    } const cases[] = {{Left, 0.0f}, {Center, 0.5f}, {Right, 1.0f}};
    for (const auto& c : cases) {
        const float widest = r.layoutText(text, 0.2f, 0.5f, c.align, quads);
        float abcd = 0.0f;
        for (char ch : std::string("abcd")) {
            r.loadGlyph(ch);
            // The advance counts 64ths of a pixel. An advance of 1280 gives 1280 >> 6 = 20 pixels,
            // or 0.05 at this width. The glyph must be loaded first, as currentGlyph holds only
            // the last one asked for.
            abcd += static_cast<float>(r.currentGlyph.advanceX >> 6) * sx;
        }
        EXPECT_FLOAT_EQ(widest, abcd);
        // Newlines make no quad, so 2 + 4 + 3 remain. This stops the test on failure because the
        // quads are indexed below.
        ASSERT_EQ(quads.size(), 9u);
        // Every line starts at the same pen position: the block moves, the lines don't.
        r.loadGlyph('a');
        // The quad's left edge is the pen position plus the letter's own left offset. With a
        // widest line of 0.4, centring moves the start from 0.2 to 0.0 and right alignment moves
        // it to -0.2, before that offset.
        const float lineStart = 0.2f + static_cast<float>(r.currentGlyph.left) * sx - c.shiftInWidths * widest;
        // The indices of the first letter of each line: 0, then 2 after "ab", then 6 after "abcd".
        for (size_t first : {0u, 2u, 6u}) {
            EXPECT_NEAR(quads[first].x0, lineStart, 1e-5f) << "alignment " << c.align << ", quad " << first;
        }
        // Both quads hold an "a", so their difference in height is the line spacing alone.
        EXPECT_GT(quads[2].y0, quads[6].y0 + 0.01f); // lines go downwards
    }
}

TEST_F(RenderingTest, NewlinesCacheTheLetterHPerPixelSize) {
    gameState.textRenderer = std::make_unique<TextRenderer>(
        gameState.windowWidth, gameState.windowHeight, gameState.contentScale);
    TextRenderer& r = *gameState.textRenderer;
    // Counts the entries instead of looking for one, so that a glyph cached twice at the same size
    // fails too.
    auto cached = [&r](char c, int size) {
        int n = 0;
        for (const Glyph& g : r.glyphCache) {
            n += g.character == c && g.pixelSize == size;
        }
        return n;
    };
    std::vector<GlyphQuad> quads;
    r.layoutText("ab", 0, 0, Left, quads);
    // Without a newline no line height is needed, so the letter it is measured on has not been
    // loaded. The renderer starts at pixel size 30.
    EXPECT_EQ(cached('H', 30), 0);
    // Two newlines, yet the measuring letter may enter the cache only once and may not add a quad
    // of its own.
    r.layoutText("\nab\nba", 0, 0, Left, quads);
    EXPECT_EQ(cached('H', 30), 1);
    ASSERT_EQ(quads.size(), 4u);
    r.loadGlyph('H');
    // The line height in pixels is the letter's rows plus its top, scaled to the window's height.
    // With 21 for both, that is 42 * 2 / 600 = 0.14. It must be computed before the next loadGlyph
    // replaces currentGlyph.
    const float lineHeight = static_cast<float>(r.currentGlyph.rows + r.currentGlyph.top) * (2.0f / 600.0f);
    r.loadGlyph('a');
    // A text that starts with a newline starts one line down.
    EXPECT_NEAR(quads[0].y0, -lineHeight + static_cast<float>(r.currentGlyph.top) * (2.0f / 600.0f), 1e-5f);

    // A new size needs its own glyphs and its own line height. The entries for size 30 must
    // survive the change, as the checks below require.
    r.setPixelSize(45);
    r.layoutText("a\nb", 0, 0, Left, quads);
    EXPECT_EQ(cached('H', 45), 1);
    EXPECT_EQ(cached('a', 30), 1);
    EXPECT_EQ(cached('a', 45), 1);
}

TEST_F(RenderingTest, EmptyTextDrawsNothingAndTextDrawsGlyphs) {
    gameState.textRenderer = std::make_unique<TextRenderer>(
        gameState.windowWidth, gameState.windowHeight, gameState.contentScale);
    glClear(GL_COLOR_BUFFER_BIT);
    // An empty text must also leave nothing bound, which the three queries below check.
    renderText(*gameState.textRenderer, "", -0.5f, 0.0f, Left);
    EXPECT_EQ(litPixels(800, 600), 0);
    // Preset to -1, so that a query that fails is not mistaken for the expected zero.
    GLint vao = -1, buffer = -1, texture = -1;
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vao);
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &buffer);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    EXPECT_EQ(vao, 0);
    EXPECT_EQ(buffer, 0);
    EXPECT_EQ(texture, 0);

    renderText(*gameState.textRenderer, "HHH", -0.5f, 0.0f, Left);
    // A low bar that three large letters clear easily, while a few stray pixels would not.
    EXPECT_GT(litPixels(800, 600), 200);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(RenderingTest, NoTextInAWindowWithoutArea) {
    gameState.textRenderer = std::make_unique<TextRenderer>(
        gameState.windowWidth, gameState.windowHeight, gameState.contentScale);
    TextRenderer& r = *gameState.textRenderer;
    // This is the size a minimised window reports. Turning pixels into window coordinates would
    // divide by it, so the layout has to give up first and return width 0 with no quads.
    r.screenWidth = 0;
    r.screenHeight = 0;
    std::vector<GlyphQuad> quads;
    EXPECT_EQ(r.layoutText("Life: 100\nabc", 0.98f, 0.95f, Right, quads), 0.0f);
    EXPECT_TRUE(quads.empty());
}

// Every block of every screen drawn in windows of the common sizes (an off-screen target of
// that size), the HUD with its longest figures: the letters on screen are where the layout
// says, wholly inside the window, so nothing of them is cut.
TEST_F(RenderingTest, ScreenTextIsDrawnWhollyInsideWindowsOfEveryCommonSize) {
    gameState.textRenderer = std::make_unique<TextRenderer>(
        gameState.windowWidth, gameState.windowHeight, gameState.contentScale);
    TextRenderer& r = *gameState.textRenderer;
    // Wide, square and upright windows, and one size at two content scales, since both the shape
    // of the window and the scale affect where the blocks find room.
    const struct {
        int width, height;
        float scale;
    } windows[] = {{1280, 720, 1.0f}, {1366, 768, 1.0f},  {1920, 1080, 1.0f}, {2560, 1440, 1.0f},
                   {3840, 2160, 1.0f}, {800, 600, 1.0f},  {3840, 2160, 2.0f}, {1024, 1024, 1.0f},
                   {1080, 1350, 1.0f}};
    for (const auto& w : windows) {
        SCOPED_TRACE(std::to_string(w.width) + "x" + std::to_string(w.height) + " at " + std::to_string(w.scale));
        GLuint texture = 0, target = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        // One channel is enough to see where letters are, and it keeps the largest readback at
        // 3840 * 2160 bytes, about 8 MB, instead of four times that.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, w.width, w.height, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
        glBindTexture(GL_TEXTURE_2D, 0);
        glGenFramebuffers(1, &target);
        glBindFramebuffer(GL_FRAMEBUFFER, target);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
        ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
        glViewport(0, 0, w.width, w.height);
        // Size and scale must be set before the text room is asked for, because the places it
        // hands out are for the renderer's current window.
        r.screenWidth = w.width;
        r.screenHeight = w.height;
        r.contentScale = w.scale;
        hud::ScreenTextRoom& room = r.textRoom();
        const std::string status = hud::roomyStatusText();
        const std::string life = hud::roomyLifeText();
        const std::string score = hud::gameOverText(12);
        const hud::ScreenPlaces hudPlaces = room.hud(status, life);
        const hud::ScreenPlaces help = room.help(switchHelpText());
        const struct {
            const char* name;
            std::string text;
            hud::BlockPlace place;
        } blocks[] = {
            {"status", status, hudPlaces.blocks[0]},
            {"life", life, hudPlaces.blocks[1]},
            {"help keys", switchHelpText(), help.blocks[0]},
            {"help mouse", hud::helpMouseText(), help.blocks[1]},
            {"game over", score, room.gameOver(score)},
        };
        std::vector<unsigned char> pixels(static_cast<size_t>(w.width) * w.height);
        // The target is cleared before each block, so the box measured below belongs to that block
        // alone.
        for (const auto& b : blocks) {
            SCOPED_TRACE(b.name);
            glClear(GL_COLOR_BUFFER_BIT);
            // The place includes a pixel size chosen for this window. Drawn at the size left by
            // the previous block, the letters would not fit the box.
            r.setPixelSize(b.place.pixelSize);
            renderText(*gameState.textRenderer, b.text, b.place.x, b.place.y, b.place.alignment);
            // With one byte a pixel the default alignment of 4 would pad rows: a 1366 wide row
            // would take 1368 bytes and overrun the buffer.
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            glReadPixels(0, 0, w.width, w.height, GL_RED, GL_UNSIGNED_BYTE, pixels.data());
            // The box starts inside out, so the first lit pixel sets all four sides. If nothing is
            // lit, right stays at -1, which the assertion after the loop catches.
            int left = w.width, right = -1, top = w.height, bottom = -1;
            for (int row = 0; row < w.height; ++row) {
                const unsigned char* line = pixels.data() + static_cast<size_t>(row) * w.width;
                for (int x = 0; x < w.width; ++x) {
                    if (line[x]) {
                        // OpenGL returns the bottom row first. In a 720 high window row 719
                        // becomes y = 0 and row 0 becomes y = 719.
                        const int y = w.height - 1 - row; // from the top, as the layout counts
                        left = std::min(left, x);
                        // Right and bottom are one past the last lit pixel: a single lit column 10
                        // gives left 10 and right 11.
                        right = std::max(right, x + 1);
                        top = std::min(top, y);
                        bottom = std::max(bottom, y + 1);
                    }
                }
            }
            ASSERT_GE(right, 0) << "nothing drawn";
            // The letters lie in the layout's box (to a pixel of filtering) and off the edges.
            const hud::PixelBox& ink = b.place.ink;
            EXPECT_NEAR(left, ink.left, 1.0f);
            EXPECT_NEAR(right, ink.right, 1.0f);
            EXPECT_NEAR(top, ink.top, 1.0f);
            EXPECT_NEAR(bottom, ink.bottom, 1.0f);
            // Strict comparisons demand at least one dark pixel on each side. A letter that
            // touches the edge might have been cut there.
            EXPECT_GT(left, 0);
            EXPECT_GT(top, 0);
            EXPECT_LT(right, w.width);
            EXPECT_LT(bottom, w.height);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &target);
        glDeleteTextures(1, &texture);
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// ---------------------------------------------------------------- targets and the chain

TEST_F(RenderingTest, EffectTargetsAreAnEighthOfTheWindow) {
    // 1366 / 8 is 170.75, which the targets truncate to 170, while 768 / 8 is exactly 96. The
    // width thus tells the rounded size from the exact one.
    gameState.windowWidth = 1366;
    gameState.windowHeight = 768;
    buildChain();
    EXPECT_EQ(textureSize(renderTargets().sceneTexture.id()), glm::ivec2(1366, 768));
    for (GLuint t : effectTextures()) {
        EXPECT_EQ(textureSize(t), glm::ivec2(170, 96));
    }
    for (GLuint fb : targetFramebuffers()) {
        glBindFramebuffer(GL_FRAMEBUFFER, fb);
        EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // A texel of the window's eighth, not of the truncated target.
    float pixelSize[2] = {0, 0};
    blurPixelSize(pixelSize);
    // 1 / 170.75 is about 0.005857 and 1 / 170 about 0.005882, far enough apart for this
    // comparison to reject the truncated width.
    EXPECT_FLOAT_EQ(pixelSize[0], 1.0f / 170.75f);
    EXPECT_FLOAT_EQ(pixelSize[1], 1.0f / 96.0f);
    EXPECT_FALSE(vessa::helpers::TextureHelper::holdsImage()) << "the lens ramp's picture is kept after its upload";
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(RenderingTest, AWindowUnderEightPixelsAtStartGetsCompleteEffectTargets) {
    // Both sides divide to zero by 8, and a texture without area makes a framebuffer incomplete.
    // The targets must stop at one texel.
    gameState.windowWidth = 5;
    gameState.windowHeight = 3;
    createRenderTargets(gameState.windowWidth, gameState.windowHeight);
    for (GLuint t : effectTextures()) {
        EXPECT_EQ(textureSize(t), glm::ivec2(1, 1));
    }
    for (GLuint fb : targetFramebuffers()) {
        glBindFramebuffer(GL_FRAMEBUFFER, fb);
        EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(RenderingTest, EffectTargetsFollowAResizedWindowUnderTheSameNames) {
    buildScene();
    GameState& g = gameState;
    // Taken before the first resize. The targets must get new storage under their old names, so
    // that attachments and stored names stay valid.
    const std::vector<GLuint> names = targetNames();
    struct {
        int width;
        int height;
        glm::ivec2 small;
    } const cases[] = {{1366, 768, {170, 96}}, {400, 300, {50, 37}}, {5, 3, {1, 1}}, {800, 600, {100, 75}}};
    for (const auto& c : cases) {
        // Both copies of the size change together, as they must when the window is resized.
        g.windowWidth = g.textRenderer->screenWidth = c.width;
        g.windowHeight = g.textRenderer->screenHeight = c.height;

        // Nothing here recreates the targets; the frame must notice the new size itself and adapt
        // them before it draws.
        drawGameFrame(16);

        EXPECT_EQ(textureSize(renderTargets().sceneTexture.id()), glm::ivec2(c.width, c.height));
        for (GLuint t : effectTextures()) {
            EXPECT_EQ(textureSize(t), c.small) << c.width << " x " << c.height;
        }
        for (GLuint fb : targetFramebuffers()) {
            glBindFramebuffer(GL_FRAMEBUFFER, fb);
            EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        float pixelSize[2] = {0, 0};
        blurPixelSize(pixelSize);
        // The exact eighth again, not the target's rounded size: a window 5 wide gives 8 / 5 = 1.6
        // although its target is one texel wide.
        EXPECT_FLOAT_EQ(pixelSize[0], 8.0f / static_cast<float>(c.width));
        EXPECT_FLOAT_EQ(pixelSize[1], 8.0f / static_cast<float>(c.height));
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << c.width << " x " << c.height;
    }
    EXPECT_EQ(targetNames(), names);
}

TEST_F(RenderingTest, WithoutEffectsTheSceneFillsAResizedWindow) {
    buildScene();
    GameState& g = gameState;
    struct {
        const char* what;
        bool effects;
        bool wireframe;
    } const cases[] = {{"bloom and flare off", false, false}, {"wireframe", true, true}};
    // Two ways for a frame to skip the chain: no effect is on, or wireframe overrides effects that
    // are.
    for (const auto& c : cases) {
        g.bloomOn = g.lensFlareOn = c.effects;
        g.wireframe = c.wireframe;
        // The second size is the telling one. A viewport left over from the first frame would
        // still be 800 x 600 and fail.
        for (const glm::ivec2& size : {glm::ivec2(800, 600), glm::ivec2(400, 300)}) {
            g.windowWidth = g.textRenderer->screenWidth = size.x;
            g.windowHeight = g.textRenderer->screenHeight = size.y;
            drawGameFrame(16);
            GLint viewport[4] = {0, 0, 0, 0};
            glGetIntegerv(GL_VIEWPORT, viewport);
            EXPECT_EQ(glm::ivec4(viewport[0], viewport[1], viewport[2], viewport[3]), glm::ivec4(0, 0, size.x, size.y))
                << c.what;
        }
    }
}

TEST_F(RenderingTest, ChainAddsOnlyTheEffectsThatAreOn) {
    buildChain();
    const int scene = 168; // 0.66: above the bright pass's threshold, far from saturation
    struct {
        bool bloom;
        bool flare;
    } const cases[] = {{false, true}, {true, false}, {true, true}};
    // Bloom alone, flare alone, and both, so that neither effect can hide in the other's
    // contribution.
    for (const auto& c : cases) {
        gameState.bloomOn = c.bloom;
        gameState.lensFlareOn = c.flare;
        // A flat scene in the off-screen target, and old content in the effect textures.
        glBindFramebuffer(GL_FRAMEBUFFER, renderTargets().sceneTarget.id());
        glClearColor(0.66f, 0.66f, 0.66f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        const RenderTargets& t = renderTargets();
        glBindFramebuffer(GL_FRAMEBUFFER, t.smallTarget.id());
        // The flare texture is attached only to blacken it, so that the case starts without the
        // flare of the one before. Afterwards the downsample texture is put back in its place.
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.flareTexture.id(), 0);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.downsampleTexture.id(), 0);
        // The chain starts with the scene's framebuffer bound, as it would be after drawing a
        // scene.
        glBindFramebuffer(GL_FRAMEBUFFER, renderTargets().sceneTarget.id());

        runPostProcessing(gameState.windowWidth, gameState.windowHeight, gameState.bloomOn, gameState.lensFlareOn);

        GLint framebuffer = -1, program = -1;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
        glGetIntegerv(GL_CURRENT_PROGRAM, &program);
        EXPECT_EQ(framebuffer, 0);
        EXPECT_EQ(program, 0);
        EXPECT_FALSE(glIsEnabled(GL_BLEND));
        EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));

        const int out = readPixel(400, 300).g;
        const int small = centreTexel(renderTargets().downsampleTexture.id()).g;
        // With the flare off its texture is not read at all, since its content must not reach the
        // picture.
        const int flare = c.flare ? centreTexel(renderTargets().flareTexture.id()).g : 0;
        // The downsample texture has two roles. It first receives the small copy of the scene;
        // with bloom on it ends up holding the bloom image, so its centre must be well below the
        // scene's 168.
        if (c.bloom) {
            EXPECT_LT(small, scene - 50) << "downsampleTexture should hold the bloom image";
            EXPECT_GT(small, 0);
        } else {
            EXPECT_TRUE(near(small, scene, 3)) << "downsampleTexture should keep the scene, got " << small;
        }
        if (c.flare) {
            EXPECT_GT(flare, 0);
        }
        // The chain adds its parts. A bloom of 40 and a flare of 10 over 168 must give 218 in the
        // window, within 4 for rounding. The sum only holds below 255, hence the moderate scene
        // and the dim lens ramp.
        const int expected = scene + (c.bloom ? small : 0) + flare;
        EXPECT_TRUE(near(out, expected, 4))
            << "bloom " << c.bloom << " flare " << c.flare << ": got " << out << ", expected " << expected;
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// The chains of the scene and bright targets are drawn level by level by the game itself; they
// must be what OpenGL's generator makes, texel for texel, at the odd sizes the halving reaches too.
TEST_F(RenderingTest, TargetChainsAreTheGeneratorsOwn) {
    buildChain();
    // A builder of the test's own. The chain is still needed for the quad and the program that
    // build draws with.
    RenderTargetMipmaps mipmaps;
    mipmaps.create();
    // A fixed seed gives the same noise in each run, so a failure can be repeated.
    std::uint32_t seed = 11;
    // Each size meets odd sides while halving: 15 x 7 goes to 7 x 3, 3 x 1 and 1 x 1, and 100 x 75
    // passes through 25 x 18. Halving an odd side has no exact two-by-two mapping, which is where
    // two methods would differ.
    for (const glm::ivec2& size : {glm::ivec2(240, 135), glm::ivec2(170, 96), glm::ivec2(100, 75), glm::ivec2(15, 7)}) {
        std::vector<unsigned char> texels(static_cast<size_t>(size.x * size.y * 4));
        for (unsigned char& byte : texels) {
            seed = seed * 1664525u + 1013904223u;
            // The top byte is used because the low bits of such a generator repeat after short
            // periods.
            byte = static_cast<unsigned char>(seed >> 24);
        }
        GLuint drawn = 0, generated = 0;
        // Both textures get the same base level. The loop must end with the generated one, as it
        // is still bound when glGenerateMipmap is called below.
        for (GLuint* texture : {&drawn, &generated}) {
            glGenTextures(1, texture);
            glBindTexture(GL_TEXTURE_2D, *texture);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        }
        glGenerateMipmap(GL_TEXTURE_2D);
        // The smaller levels need storage before anything can be drawn into them; so far the
        // texture has only its base.
        RenderTargetMipmaps::allocateLevels(drawn, size.x, size.y);
        mipmaps.build(drawn, size.x, size.y, *effectPrograms().quadShader, *effectPrograms().screenQuad);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        // Walks down to 1 x 1. A side that has reached 1 stays there while the other goes on
        // halving, as OpenGL defines the sizes.
        for (GLint level = 1, w = size.x, h = size.y; w > 1 || h > 1; ++level) {
            w = std::max(1, w / 2);
            h = std::max(1, h / 2);
            std::vector<unsigned char> mine(static_cast<size_t>(w * h * 4)), theirs(mine.size());
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            glBindTexture(GL_TEXTURE_2D, drawn);
            glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, mine.data());
            glBindTexture(GL_TEXTURE_2D, generated);
            glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, theirs.data());
            EXPECT_EQ(mine, theirs) << size.x << " x " << size.y << ", level " << level;
        }
        glBindTexture(GL_TEXTURE_2D, 0);
        glDeleteTextures(1, &drawn);
        glDeleteTextures(1, &generated);
    }
    mipmaps.release();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// The lens ramp's mipmap chain is made on the CPU; it must be what OpenGL's generator makes of the
// ramp, level for level, or the flare's colours would shift.
TEST_F(RenderingTest, TheLensRampsChainIsTheGeneratorsOwn) {
    std::vector<unsigned char> ramp(256 * 4);
    std::uint32_t seed = 3;
    for (unsigned char& byte : ramp) {
        seed = seed * 1664525u + 1013904223u;
        byte = static_cast<unsigned char>(seed >> 24);
    }
    FIBITMAP* bitmap = FreeImage_Allocate(256, 1, 32);
    // Bytes are copied without regard to channel order. That does no harm, as the comparison
    // starts from what the texture holds and not from these values.
    std::copy(ramp.begin(), ramp.end(), FreeImage_GetScanLine(bitmap, 0));
    // Replaces the fixture's grey ramp in the temporary tree. It has to happen before the lens
    // texture is created below, which reads this picture.
    FreeImage_Save(FIF_PNG, bitmap, "data/lenscolor.png");
    FreeImage_Unload(bitmap);

    // The owner must stay in scope while the plain name taken from it is used.
    const gl::TextureName lensName = createLensColorTexture();
    const GLuint lens = lensName.id();
    // Returns one level's texels. The ramp is one row high, so the width alone gives the size. It
    // leaves the texture it read bound.
    const auto levelOf = [](GLuint texture, GLint level) {
        GLint width = 0;
        glBindTexture(GL_TEXTURE_2D, texture);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &width);
        std::vector<unsigned char> texels(static_cast<size_t>(width) * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
        return texels;
    };
    // The reference chain is built from the texture's own base level, so a difference further down
    // can only come from the way the levels were made.
    const std::vector<unsigned char> base = levelOf(lens, 0);
    GLuint generated = 0;
    glGenTextures(1, &generated);
    glBindTexture(GL_TEXTURE_2D, generated);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 256, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, base.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    // 256 is 2 to the eighth, so level 8 is the last, a single texel.
    for (GLint level = 1; level <= 8; ++level) {
        EXPECT_EQ(levelOf(lens, level), levelOf(generated, level)) << "level " << level;
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    glDeleteTextures(1, &generated);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// ---------------------------------------------------------------- sky box

// The sky drawn looking straight at one of its faces: the window's centre pixel. The sky-box
// program must be current.
Rgba skyFacing(vessa::SkyBox& sky, const SkyFace& f) {
    const GLint mvp = glGetUniformLocation(gameState.skyBoxShader->programHandle.id(), "MVP");
    const glm::mat4 projection = glm::perspective(glm::radians(kFieldOfView), 800.0f / 600.0f, kNearPlane, kFarPlane);
    // Set here on each call, because the sky test clears with 0.9999 between two calls and the far
    // plane must count as empty again.
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // With GL_LESS in force the sky at the far plane shows only if draw switches to GL_LEQUAL.
    glDepthFunc(GL_LESS);
    const glm::mat4 view = glm::lookAt(glm::vec3(0.0f), f.direction, f.up);
    // Writes to the current program, which is why the sky-box program has to be in use already.
    glUniformMatrix4fv(mvp, 1, GL_FALSE, glm::value_ptr(projection * view));
    sky.draw();
    return readPixel(400, 300);
}

void useSkyBoxProgram() {
    gameState.skyBoxShader = std::make_unique<Shader>("data\\shaders\\skybox.vert", "data\\shaders\\skybox.frag");
    glUseProgram(gameState.skyBoxShader->programHandle.id());
    glEnable(GL_DEPTH_TEST);
    // With culling on, this mode would hide every triangle. It is set as a mark: the sky test
    // checks that draw leaves it as it was.
    glCullFace(GL_FRONT_AND_BACK);
}

TEST_F(RenderingTest, SkyFacesAndRestoredDepthFunction) {
    GameState& g = gameState;
    useSkyBoxProgram();
    g.skyBox9 = std::make_unique<vessa::SkyBox>("SkyBox\\Test", g.skyBoxShader.get());
    ASSERT_EQ(g.skyBox9->skyMeshes.size(), 1u);

    for (const SkyFace& f : skyFaces) {
        const Rgba p = skyFacing(*g.skyBox9, f);
        // The colours must match exactly: a face is one solid colour, so filtering has nothing to
        // mix at its centre.
        EXPECT_EQ(p.r, f.colour.r) << f.name;
        EXPECT_EQ(p.g, f.colour.g) << f.name;
        EXPECT_EQ(p.b, f.colour.b) << f.name;
        GLint depthFunc = 0, cullMode = 0;
        glGetIntegerv(GL_DEPTH_FUNC, &depthFunc);
        glGetIntegerv(GL_CULL_FACE_MODE, &cullMode);
        EXPECT_EQ(depthFunc, GL_LESS);
        EXPECT_EQ(cullMode, GL_FRONT_AND_BACK);

        // Whatever was drawn before, however far away, stays in front of the sky.
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        // Just in front of the far plane. The sky is drawn at depth 1.0, which is not less than or
        // equal to 0.9999, so the black pixel must survive.
        glClearDepth(0.9999);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        g.skyBox9->draw();
        const Rgba behind = readPixel(400, 300);
        EXPECT_EQ(glm::ivec3(behind.r, behind.g, behind.b), glm::ivec3(0)) << f.name;
    }
    glClearDepth(1.0);
    glUseProgram(0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// A sky the animation shows later takes its faces between frames, one as each picture is ready
// once the first frame let the helpers decode it, and then shows what a sky made at once shows.
TEST_F(RenderingTest, ALaterSkyTakesItsFacesAheadOfItsFirstDraw) {
    useSkyBoxProgram();
    vessa::SkyBox sky("SkyBox\\Test", gameState.skyBoxShader.get(), vessa::SkyBox::Load::OnFirstDraw);
    EXPECT_FALSE(sky.uploadAheadOfDraw()) << "later pictures wait for the first frame";
    // Stands in for the first frame, which no test code draws here.
    PictureQueue::allowLater();
    int faces = 0;
    // A limit for the wait, so that a picture that never gets ready fails the count below instead
    // of hanging the run.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (sky.waitsForPictures() && std::chrono::steady_clock::now() < deadline) {
        if (sky.uploadAheadOfDraw()) {
            ++faces;
        } else {
            // Nothing was ready, so the loop yields for a moment and leaves the processor to the
            // threads that decode.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    EXPECT_EQ(faces, 6) << "one face a call";
    EXPECT_FALSE(sky.uploadAheadOfDraw()) << "a whole sky takes nothing more";
    for (const SkyFace& f : skyFaces) {
        const Rgba p = skyFacing(sky, f);
        EXPECT_EQ(glm::ivec3(p.r, p.g, p.b), glm::ivec3(f.colour.r, f.colour.g, f.colour.b)) << f.name;
    }
    glUseProgram(0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(RenderingTest, SkyFacesOfOtherDepthsThanTheFirstAreReadInTheirOwnLayout) {
    // A 32-bit first face, then 24-bit faces: each of those has three bytes a pixel.
    fs::create_directories("data/SkyBox/Mixed");
    for (const SkyFace& f : skyFaces) {
        writePicture(fs::path("data/SkyBox/Mixed") / (std::string(f.name) + ".png"), 8, 8,
                     &f == &skyFaces[0] ? 32 : 24, f.colour);
    }
    // Declared outside the block, so the names can still be asked about after the sky has been
    // destroyed.
    GLuint vao = 0, indexBuffer = 0, positionBuffer = 0;
    {
        vessa::SkyBox sky("SkyBox\\Mixed", gameState.skyBoxShader.get());
        glBindTexture(GL_TEXTURE_CUBE_MAP, sky.cubeTexture.id());
        // The faces after the first, in the order of skyFaces: entry 0 here, negative x, belongs
        // to "left", and so on. Positive x is left out, as it is the 32-bit face that the others
        // are compared against.
        const GLenum targets[] = {GL_TEXTURE_CUBE_MAP_NEGATIVE_X, GL_TEXTURE_CUBE_MAP_POSITIVE_Y,
                                  GL_TEXTURE_CUBE_MAP_NEGATIVE_Y, GL_TEXTURE_CUBE_MAP_POSITIVE_Z,
                                  GL_TEXTURE_CUBE_MAP_NEGATIVE_Z};
        for (int i = 0; i < 5; ++i) {
            // 8 x 8 texels, the size the pictures were written with.
            std::vector<Rgba> texels(64);
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            glGetTexImage(targets[i], 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
            const Colour& c = skyFaces[i + 1].colour;
            for (const Rgba& t : texels) {
                // If 24-bit rows were read with four bytes a pixel, channels would slide into one
                // another and the solid colour would break up.
                ASSERT_EQ(glm::ivec3(t.r, t.g, t.b), glm::ivec3(c.r, c.g, c.b)) << skyFaces[i + 1].name;
            }
        }
        glBindTexture(GL_TEXTURE_CUBE_MAP, 0);
        ASSERT_EQ(sky.skyMeshes.size(), 1u);
        vao = sky.skyMeshes[0].vao.id();
        indexBuffer = sky.skyMeshes[0].indexBuffer.id();
        positionBuffer = sky.skyMeshes[0].positionBuffer.id();
        // The names must be real objects while the sky lives, or the check after the block would
        // pass without proving any deletion.
        EXPECT_TRUE(glIsVertexArray(vao) && glIsBuffer(indexBuffer) && glIsBuffer(positionBuffer));
    }
    // The sky box takes its vertex array and buffers with it.
    EXPECT_FALSE(glIsVertexArray(vao) || glIsBuffer(indexBuffer) || glIsBuffer(positionBuffer));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// ---------------------------------------------------------------- whole frames

TEST_F(RenderingTest, TouchedWasteIsCollectedByTheRulesAndCountsOnlyAwayFromHome) {
    buildScene();
    GameState& g = gameState;
    // Only distance 0 is home; -4 counts like 12. A counted piece drops the fraction of the life
    // and adds 10, so 95.5 becomes 105 and 20.9 becomes 30, with no stop at 100.
    struct {
        int distance;
        float lifeBefore;
        int countAfter;
        float lifeAfter;
    } const cases[] = {{0, 95.5f, 0, 95.5f}, {12, 95.5f, 1, 105.0f}, {-4, 20.9f, 1, 30.0f}};
    for (const auto& c : cases) {
        g.collectedCount = 0;
        g.distanceFromBasis = c.distance;
        g.ship->life = c.lifeBefore;
        Mesh* kept = spawn({0, 0, -20});
        Mesh* touched = spawn({2, 0, -20});
        // Kept because the mesh is destroyed by the collection. Afterwards it serves only as an
        // address to look for and is not followed.
        btRigidBody* touchedBody = touched->rigidBody;
        // Sets by hand what a contact would set, so the rule is tested without simulating a
        // collision.
        touched->touched = true;
        const int objectsBefore = g.physics->dynamics().getNumCollisionObjects();

        drawGameFrame(16);
        EXPECT_EQ(g.spawnedWaste.count(touched), 1u) << "drawing takes nothing out of the game";
        EXPECT_EQ(lastCulledCount(), 0);
        collectTouchedWaste();

        // From here the pointer is only a key for the lookup; the piece it named has been
        // destroyed.
        EXPECT_EQ(g.spawnedWaste.count(touched), 0u);
        EXPECT_EQ(g.spawnedWaste.count(kept), 1u);
        EXPECT_EQ(g.physics->dynamics().getNumCollisionObjects(), objectsBefore - 1);
        const std::vector<btRigidBody*> bodies = g.physics->bodies();
        EXPECT_EQ(std::count(bodies.begin(), bodies.end(), touchedBody), 0);
        EXPECT_EQ(g.collectedCount, c.countAfter) << "distance " << c.distance;
        EXPECT_FLOAT_EQ(g.ship->life, c.lifeAfter) << "distance " << c.distance;
        // Clear the field at home, where nothing counts, for the next case.
        kept->touched = true;
        // At home a touched piece is still removed, but neither the count nor the life changes.
        g.distanceFromBasis = 0;
        collectTouchedWaste();
        EXPECT_TRUE(g.spawnedWaste.empty());
        EXPECT_EQ(g.collectedCount, c.countAfter);
    }
    // Behind a full-window screen nothing is taken: the player sees the piece go when it closes.
    for (Screen screen : {Screen::GameOver, Screen::Help, Screen::Information}) {
        Mesh* touched = spawn({2, 0, -20});
        touched->touched = true;
        // Away from home, where a collection would count, so only the open screen can be what
        // holds it back.
        g.distanceFromBasis = 12;
        showScreen(g.screens, screen);
        collectTouchedWaste();
        EXPECT_EQ(g.spawnedWaste.count(touched), 1u);
        closeScreen(g.screens, screen);
        collectTouchedWaste();
        EXPECT_EQ(g.spawnedWaste.count(touched), 0u);
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(RenderingTest, CulledObjectsAreCountedOncePerGroup) {
    buildScene();
    GameState& g = gameState;
    // The station behind the camera, with its propeller and dish.
    g.station = std::make_unique<Mesh>(glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, 300)), g.meshShader.get());
    // The propeller and the dish are separate meshes attached to the station, but they must share
    // its single count.
    g.stationPropeller = std::make_unique<vessa::scene::Linked_Mesh>(g.station->modelMatrix, g.station.get(), 0, 0, 0,
                                                             g.meshShader.get(), &input);
    g.stationDish = std::make_unique<vessa::scene::Linked_Mesh>(g.station->modelMatrix, g.station.get(), 0, 0, 0,
                                                             g.meshShader.get(), &input);
    spawn({0, 0, -20});
    spawn({0, 0, 40});   // behind
    spawn({200, 0, -10}); // far to the right
    // The station's hull reaches 50 from its centre: beside the view it still shows.
    const glm::vec3 behind(0, 0, 300), beside(70, 0, -40);
    // Behind the camera the count is 3: the station with its parts as one, the piece behind and
    // the piece to the right. Beside the view it falls to 2, because the hull reaches in. With
    // culling off nothing is counted.
    struct {
        bool culling;
        glm::vec3 station;
        int culled;
    } const cases[] = {{true, behind, 3}, {false, behind, 0}, {true, beside, 2}};
    for (const auto& c : cases) {
        g.frustumCullingOn = c.culling;
        g.station->modelMatrix = glm::translate(glm::mat4(1.0f), c.station);
        drawGameFrame(16);
        EXPECT_EQ(lastCulledCount(), c.culled) << "culling " << c.culling << " station at x " << c.station.x;
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Waste wholly beyond the projection's far plane is left undrawn, without counting as culled (the
// HUD's figure stays what the frustum test makes it); waste reaching in front of it is drawn,
// however far its centre lies, when the piece is large enough.
TEST_F(RenderingTest, OnlyWasteWhollyBeyondTheFarPlaneIsLeftUndrawn) {
    buildScene();
    GameState& g = gameState;
    g.bloomOn = g.lensFlareOn = false; // the scene straight into the window
    glUseProgram(g.meshShader->programHandle.id());
    // Full ambient light, so that a drawn piece cannot come out black and be taken for an undrawn
    // one. The program is made current around the call because glUniform writes to the current
    // one.
    glUniform3f(glGetUniformLocation(g.meshShader->programHandle.id(), "ambientlight"), 1.0f, 1.0f, 1.0f);
    glUseProgram(0);
    // At 45 degrees a piece of scale 40 reaches 40 * 0.707, about 28, either way in depth. Centred
    // 20 beyond the far plane, its near edge lies 8 in front of it and must show. Centred 80
    // beyond, even that edge is 52 too far.
    struct {
        const char* what;
        float distance;
        float scale;
        bool lit;
    } const cases[] = {{"a small piece just inside", kFarPlane - 20.0f, 1.0f, true},
                       {"a large piece whose centre lies beyond", kFarPlane + 20.0f, 40.0f, true},
                       {"a large piece wholly beyond", kFarPlane + 80.0f, 40.0f, false}};
    for (const auto& c : cases) {
        Mesh* piece = spawn({0.0f, 0.0f, -c.distance});
        // Tilted away from the eye, so that a large piece reaches over a range of depths.
        piece->modelMatrix = glm::scale(glm::rotate(piece->modelMatrix, glm::radians(45.0f), glm::vec3(1, 0, 0)),
                                        glm::vec3(c.scale));
        drawGameFrame(16);
        // The middle of the window, clear of the HUD.
        std::vector<Rgba> pixels(200 * 200);
        glReadPixels(300, 200, 200, 200, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        const bool lit = std::any_of(pixels.begin(), pixels.end(), [](const Rgba& p) { return (p.r | p.g | p.b) != 0; });
        EXPECT_EQ(lit, c.lit) << c.what;
        EXPECT_EQ(lastCulledCount(), 0) << c.what;
        // Each case needs the field to itself, so the piece is removed by hand. Its body leaves
        // the world first, while the mesh it is found through still exists.
        g.physics->releaseBody(piece);
        g.spawnedWaste.erase(g.spawnedWaste.find(piece));
    }
}

// The wireframe switch draws as lines, straight into the window, and every frame sets it anew.
TEST_F(RenderingTest, WireframeDrawsStraightToTheWindow) {
    buildScene();
    GameState& g = gameState;
    // The last member says whether the effect chain should run: wireframe suppresses it even with
    // both effects on.
    struct {
        bool wireframe;
        bool bloom;
        bool flare;
        bool chain;
    } const cases[] = {{true, true, true, false}, {false, false, false, false}, {false, false, true, true}};
    for (const auto& c : cases) {
        g.wireframe = c.wireframe;
        g.bloomOn = c.bloom;
        g.lensFlareOn = c.flare;
        // Mark the off-screen scene and the window; a frame that skips the chain must
        // leave the mark in the scene texture and clear the window itself.
        glBindFramebuffer(GL_FRAMEBUFFER, renderTargets().sceneTarget.id());
        glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        // Black again, so that a window cleared with the current colour loses its red mark.
        glClearColor(0, 0, 0, 0);
        glPolygonMode(GL_FRONT_AND_BACK, c.wireframe ? GL_FILL : GL_LINE); // undone by the frame

        drawGameFrame(16);

        GLint mode[2] = {};
        // The query may return two values, one for front and one for back faces, so the array has
        // to hold both.
        glGetIntegerv(GL_POLYGON_MODE, mode);
        EXPECT_EQ(mode[0], c.wireframe ? GL_LINE : GL_FILL);
        GLint framebuffer = -1;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
        EXPECT_EQ(framebuffer, 0);
        // Full blue means the mark survived and the scene was not drawn off screen; that must be
        // so exactly when the chain is skipped.
        EXPECT_EQ(centreTexel(renderTargets().sceneTexture.id()).b == 255, !c.chain) << "wireframe " << c.wireframe;
        EXPECT_EQ(readPixel(400, 300).r, 0) << "wireframe " << c.wireframe;
        EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(RenderingTest, MinimisedWindowDrawsNothingAndComesBack) {
    buildScene();
    GameState& g = gameState;
    // Away from home, so that the piece collected later adds to the count.
    g.distanceFromBasis = 30;
    drawGameFrame(16); // a frame at the real size first: the minimised frames must keep what it made
    const glm::mat4 vpBefore = g.viewProjectionMatrix;
    Mesh* touched = spawn({0, 0, -20});
    touched->touched = true;
    // A green window as a mark: it must still be there after the minimised frame and gone after
    // the next real one.
    glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(0, 0, 0, 0);
    // The game's size and the text renderer's both drop to zero, as for a minimised window.
    g.windowWidth = 0;
    g.windowHeight = 0;
    g.textRenderer->screenWidth = 0;
    g.textRenderer->screenHeight = 0;

    drawGameFrame(16);

    // Checked while still minimised: what a frame derives from the window size (an aspect ratio
    // or a pixel size from 0 x 0 is NaN or infinite, and would stay until the next real frame),
    // and the life a collection pays out, which goes on while minimised.
    for (int i = 0; i < 16; ++i) {
        EXPECT_TRUE(std::isfinite(glm::value_ptr(g.viewProjectionMatrix)[i])) << "view-projection " << i;
    }
    for (const glm::vec4& plane : g.frustum->planes) {
        for (int i = 0; i < 4; ++i) {
            EXPECT_TRUE(std::isfinite(plane[i])) << "frustum plane";
        }
    }
    GLfloat texel[2] = {};
    blurPixelSize(texel);
    EXPECT_TRUE(std::isfinite(texel[0]) && std::isfinite(texel[1])) << "blur texel";
    EXPECT_TRUE(std::isfinite(g.ship->life));
    EXPECT_EQ(readPixel(400, 300).g, 255) << "nothing may be drawn";
    // Being finite is not enough: the matrix must be the very one of the last real frame,
    // untouched.
    EXPECT_EQ(g.viewProjectionMatrix, vpBefore);
    collectTouchedWaste(); // the game's ticks go on while minimised
    EXPECT_TRUE(g.spawnedWaste.empty());
    EXPECT_EQ(g.collectedCount, 1);

    g.windowWidth = 800;
    g.windowHeight = 600;
    g.textRenderer->screenWidth = 800;
    g.textRenderer->screenHeight = 600;
    drawGameFrame(16);
    // No green is left at the centre, so the window was cleared and drawn again.
    EXPECT_EQ(readPixel(400, 300).g, 0) << "the picture comes back";
    EXPECT_GT(litPixels(800, 600), 200) << "with its HUD";
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

} // namespace
