// SPDX-License-Identifier: GPL-3.0-or-later
// assetpreview: draws every generated model (lit, from three sides, with the game's own mesh
// program) and every picture into one contact sheet. Run from the build directory under X
// (xvfb-run), after the data has been generated:  assetpreview <out.png> <font file>
#include "Image.h"
#include "TextPainter.h"
#include "assets/Shader.h"
#include "scene/Mesh.h"

#include <FreeImage.h>
#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using vessa::scene::Mesh;

namespace {

constexpr int cell = 200;       // one model view
constexpr int modelsPerRow = 3; // three views each
constexpr int labelHeight = 22;
// 200 * 3 * 3 = 1800 pixels.
constexpr int sheetWidth = cell * 3 * modelsPerRow;

struct Entry {
    const char* path;
    const char* label;
};
// The order sets each model's place on the sheet. main fills its meshes, centres and radii in this
// order and uses the same index to fetch the label.
const Entry modelList[] = {
    {"data\\models\\SpaceShip\\spaceship_uv_last_maya.obj", "ship"},
    {"data\\models\\SpaceShip\\window.obj", "windshield"},
    {"data\\models\\spotlight.obj", "spotlights"},
    {"data\\models\\arrow2.obj", "arrow"},
    {"data\\models\\port\\port_last_joined.obj", "station"},
    {"data\\models\\Propeller\\prop.obj", "station rotor"},
    {"data\\models\\Dish_OBJ\\ComDish_Final.obj", "dish"},
    {"data\\models\\cube_uv_norm.obj", "1 container"},
    {"data\\models\\randomObjs\\obj1.obj", "2 solar panel"},
    {"data\\models\\randomObjs\\obj2.obj", "3 hull plate"},
    {"data\\models\\randomObjs\\obj3.obj", "4 heat shield"},
    {"data\\models\\randomObjs\\longObj_last.obj", "5 rocket stage"},
    {"data\\models\\randomObjs\\unknownObj_low_blender.obj", "6 unknown object"},
    {"data\\models\\Raumschiff\\Raumschiff_joined_low_blender.obj", "7 derelict"},
    {"data\\models\\Propeller\\Propeller_1_maya.obj", "8 broken propeller"},
    {"data\\models\\randomObjs\\brokenDash.obj", "9 broken panel"},
    {"data\\models\\randomObjs\\CrystalObj.obj", "10 crystals"},
    {"data\\models\\cube.obj", "sky cube"},
};

// Bounding sphere of a mesh's vertices, read from the shared store before the upload.
void bounds(const Mesh& mesh, glm::vec3& centre, float& radius)
{
    // The box starts inside out, so the first vertex sets both corners. The sphere is then centred
    // on the box with half its diagonal as radius: a 2 x 2 x 2 box gives about 1.73, which
    // encloses the mesh but may not be the tightest fit.
    glm::vec3 lo(1e30f), hi(-1e30f);
    const auto& data = mesh.vertexStore->vertexData;
    const auto& indices = mesh.vertexStore->indexData;
    // The store holds the vertices of all loaded meshes, so only this mesh's index ranges are
    // walked. Vertices shared by several triangles are visited again, which does not change the
    // box.
    for (size_t s = 0; s < mesh.subMeshFirstIndex.size(); ++s)
        for (int v = 0; v < mesh.subMeshIndexCount[s]; ++v) {
            const size_t index = size_t(mesh.subMeshFirstIndex[s] + v);
            if (index >= indices.size()) continue;
            // A vertex takes 32 bytes and starts with its position as three floats, so index 3
            // starts at byte 96. The index is used as it stands, with no base added, and entries
            // reaching past the data are skipped.
            size_t offset = size_t(indices[index]) * 32;
            if (offset + 12 > data.size()) continue;
            float f[3];
            std::memcpy(f, data.data() + offset, 12);
            glm::vec3 p(f[0], f[1], f[2]);
            lo = glm::min(lo, p), hi = glm::max(hi, p);
        }
    centre = (lo + hi) * 0.5f;
    // The lower limit keeps a flat or tiny mesh usable: the camera distance and both clip planes
    // are multiples of the radius and must not be zero.
    radius = std::max(glm::length(hi - lo) * 0.5f, 0.01f);
}

// Returns the picture as opaque colours from 0 to 1 with row 0 at the top. A file that cannot be
// loaded becomes a small magenta image, so the gap shows on the sheet and the run goes on.
Image loadPicture(const std::string& path)
{
    FIBITMAP* bmp = FreeImage_Load(FreeImage_GetFileType(path.c_str(), 0), path.c_str(), 0);
    if (!bmp) return Image(2, 2, glm::vec4(1, 0, 1, 1));
    // The conversion returns a new bitmap, so both must be unloaded. It guarantees three bytes per
    // pixel, which the x * 3 below relies on.
    FIBITMAP* rgb = FreeImage_ConvertTo24Bits(bmp);
    int w = int(FreeImage_GetWidth(rgb)), h = int(FreeImage_GetHeight(rgb));
    Image img(w, h);
    for (int y = 0; y < h; ++y) {
        const BYTE* row = FreeImage_GetScanLine(rgb, h - 1 - y);
        for (int x = 0; x < w; ++x)
            img.at(x, y) =
                glm::vec4(row[x * 3 + FI_RGBA_RED], row[x * 3 + FI_RGBA_GREEN], row[x * 3 + FI_RGBA_BLUE], 255) /
                255.0f;
    }
    FreeImage_Unload(rgb);
    FreeImage_Unload(bmp);
    return img;
}

// Stretches the whole source to w x h without keeping its proportions. Parts beyond the sheet's
// right or bottom edge are dropped; x0 and y0 must not be negative.
void paste(Image& sheet, const Image& src, int x0, int y0, int w, int h)
{
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Box filter over the source pixels this target pixel covers.
            int sx0 = x * src.width() / w, sx1 = std::max(sx0 + 1, (x + 1) * src.width() / w);
            // When enlarging, the range can come out empty, so it is forced to cover at least one
            // pixel. A source 1 pixel high drawn 24 high gives sy0 = 0 and sy1 = 1 for each target
            // row.
            int sy0 = y * src.height() / h, sy1 = std::max(sy0 + 1, (y + 1) * src.height() / h);
            glm::vec4 sum(0);
            int n = 0;
            // Large boxes are sampled with a stride to bound the work. Shrinking 1000 rows to 100,
            // target row 3 covers 30 to 39 with a stride of 2 and reads 30, 32, 34, 36 and 38. No
            // box takes more than seven samples per axis, and n counts those really taken so the
            // average stays correct.
            for (int sy = sy0; sy < sy1; sy += std::max(1, (sy1 - sy0) / 4))
                for (int sx = sx0; sx < sx1; sx += std::max(1, (sx1 - sx0) / 4), ++n)
                    sum += src.at(sx, sy);
            if (x0 + x < sheet.width() && y0 + y < sheet.height()) sheet.at(x0 + x, y0 + y) = sum / float(n);
        }
}

// An equirectangular view of one sky set, sampled with OpenGL's cube-map rule and the game's
// face order (+X right, -X left, +Y bottom, -Y top, +Z front, -Z back; rows bottom first).
Image skyPanorama(const std::string& dir, int w, int h)
{
    // The position in this list is the face number f chosen below, so the two must change
    // together.
    const char* names[6] = {"right", "left", "bottom", "top", "front", "back"};
    std::vector<Image> faces;
    for (const char* n : names)
        faces.push_back(loadPicture(dir + "/" + n + ".png"));
    Image out(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Columns run once round the horizon and rows go from straight up to straight down.
            // The added 0.5 samples the pixel's centre.
            float lon = (x + 0.5f) / w * 6.2831853f, lat = 1.5707963f - (y + 0.5f) / h * 3.1415927f;
            // The left edge looks along -Z, a quarter of the width along +X and the middle along
            // +Z.
            glm::vec3 d(std::cos(lat) * std::sin(lon), std::sin(lat), -std::cos(lat) * std::cos(lon));
            // The component with the largest magnitude picks the face, and its sign picks the
            // side. On a tie x wins over y, and y over z.
            glm::vec3 a = glm::abs(d);
            int f;
            float sc, tc, ma;
            if (a.x >= a.y && a.x >= a.z)
                f = d.x > 0 ? 0 : 1, ma = a.x, sc = d.x > 0 ? -d.z : d.z, tc = -d.y;
            else if (a.y >= a.z)
                f = d.y > 0 ? 2 : 3, ma = a.y, sc = d.x, tc = d.y > 0 ? d.z : -d.z;
            else
                f = d.z > 0 ? 4 : 5, ma = a.z, sc = d.z > 0 ? d.x : -d.x, tc = -d.y;
            const Image& face = faces[size_t(f)];
            // Dividing by the largest component puts both coordinates between 0 and 1. For d in
            // proportion (0.8, 0.2, -0.4) the face is 0, sc = 0.4 and tc = -0.2, so s = 0.75 and t
            // = 0.375; on a 512-pixel face that is column 384 and upload row 192.
            float s = 0.5f * (sc / ma + 1), t = 0.5f * (tc / ma + 1);
            // A direction right on a face's edge gives s = 1, which would be one column too far
            // without the clamp.
            int px = std::clamp(int(s * face.width()), 0, face.width() - 1);
            int row = std::clamp(int(t * face.height()), 0, face.height() - 1); // upload row
            // Upload rows count from the bottom while Image rows count from the top, so row 192 of
            // 512 is read at 319.
            out.at(x, y) = face.at(px, face.height() - 1 - row);
        }
    return out;
}

// glUniform calls act on the program in use, so the caller must have made this shader's program
// current first.
void setLighting(const Shader& shader, glm::vec3 eye)
{
    GLuint p = shader.programHandle.id();
    auto loc = [&](const char* n) { return glGetUniformLocation(p, n); };
    glUniform3f(loc("ambientlight"), 0.18f, 0.18f, 0.22f);
    // The lamp moves with the camera, so the side being looked at is lit in each view. It sits 40
    // units above the eye and 30 further out from the origin: an eye at (0, 0, 5) gives (0, 40,
    // 35). The eye must not be at the origin, where normalize has no direction.
    glm::vec3 lamp = eye + glm::vec3(0, 40, 0) + glm::normalize(eye) * 30.0f;
    glUniform3fv(loc("lights[0].position"), 1, glm::value_ptr(lamp));
    glUniform3f(loc("lights[0].lightColor"), 1.0f, 0.97f, 0.92f);
    glUniform1f(loc("lights[0].fConstantAtt"), 1.0f);
    glUniform1f(loc("lights[0].fLinearAtt"), 0.0f);
    glUniform1f(loc("lights[0].fExpAtt"), 0.0f);
    glUniform1i(loc("spotLightsOn"), 0);
    glUniform3fv(loc("eyePos"), 1, glm::value_ptr(eye));
}

} // namespace

// Loads all models into shared stores, uploads them once, draws each view off screen and copies it
// into the sheet, then pastes the pictures below and saves. Returns 2 for missing arguments, 1 for
// a failed setup or save, and 0 otherwise.
int main(int argc, char** argv)
{
    if (argc < 3) {
        std::printf("usage: assetpreview <out.png> <font file>\n");
        return 2;
    }
    if (!glfwInit()) return 1;
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    // The window is never shown; it exists only to supply an OpenGL context, and the views go to a
    // framebuffer object.
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    GLFWwindow* window = glfwCreateWindow(64, 64, "assetpreview", nullptr, nullptr);
    if (!window) return 1;
    glfwMakeContextCurrent(window);
    // Has to be set before glewInit so that GLEW also loads entry points it would otherwise leave
    // out under a core profile. The context must already be current by then.
    glewExperimental = GL_TRUE;
    if (glewInit() != GLEW_OK) return 1;

    auto shader = std::make_unique<Shader>("data\\shaders\\vbo_vao.vert", "data\\shaders\\vbo_vao.frag");
    vessa::scene::MeshStores stores;
    std::vector<std::unique_ptr<Mesh>> meshes;
    std::vector<glm::vec3> centres;
    std::vector<float> radii;
    for (const Entry& e : modelList) {
        meshes.push_back(std::make_unique<Mesh>(glm::mat4(1.0f), shader.get(), stores));
        meshes.back()->loadModel(e.path);
        glm::vec3 c;
        float r;
        bounds(*meshes.back(), c, r);
        centres.push_back(c);
        radii.push_back(r);
    }
    // Comes after the loop so that one upload covers every model, and before the first draw.
    stores.uploadBuffers();

    // Rounds up so a part-filled row still gets its space: 18 models give (18 + 2) / 3 = 6 rows,
    // and a 19th would start a seventh.
    const int modelRows = int((std::size(modelList) + modelsPerRow - 1) / modelsPerRow);
    const int modelsHeight = modelRows * (cell + labelHeight);
    const int shotW = sheetWidth / 3, shotH = shotW * 9 / 16;
    const int panoW = sheetWidth / 3, panoH = panoW / 2;
    // With 18 models this is 1332 + 22 + 337 + 22 + 300 + 22 + 60 = 2095 pixels. The last 60 hold
    // the lens ramp and its label, so a new row below needs more height here.
    const int sheetHeight = modelsHeight + labelHeight + shotH + labelHeight + panoH + labelHeight + 60;
    Image sheet(sheetWidth, sheetHeight, glm::vec4(0.07f, 0.075f, 0.09f, 1));
    TextPainter text(argv[2]);

    // Off-screen target for one view at a time.
    GLuint fbo, colour, depth;
    // This framebuffer stays bound from here on, so both the drawing and glReadPixels use it.
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glGenTextures(1, &colour);
    glBindTexture(GL_TEXTURE_2D, colour);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, cell, cell, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, cell, cell);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    glViewport(0, 0, cell, cell);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    // Three sides: front three-quarter from above, the flank, and from behind and above.
    const glm::vec3 views[3] = {glm::normalize(glm::vec3(0.8f, 0.55f, 1.0f)), glm::vec3(1, 0.08f, 0),
                                glm::normalize(glm::vec3(-0.5f, 0.9f, -1.0f))};
    // Reused for each view. A row is 200 * 4 = 800 bytes, a multiple of four, so OpenGL's default
    // pack alignment adds no padding and the indexing below holds.
    std::vector<unsigned char> pixels(size_t(cell) * cell * 4);
    for (size_t i = 0; i < meshes.size(); ++i) {
        // Model 7 lands in row 2, column 1, so its three views start at x = 600, y = 444.
        int row = int(i) / modelsPerRow, col = int(i) % modelsPerRow;
        int x0 = col * cell * 3, y0 = row * (cell + labelHeight);
        for (int v = 0; v < 3; ++v) {
            glClearColor(0.1f + 0.02f * v, 0.11f, 0.14f, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            // At a 45 degree field of view a sphere just fits from about 2.61 radii away, so 2.6
            // fills the cell at any model size. None of the view directions is vertical, which
            // lookAt needs with this up vector.
            glm::vec3 eye = centres[i] + views[v] * radii[i] * 2.6f;
            glm::mat4 view = glm::lookAt(eye, centres[i], glm::vec3(0, 1, 0));
            // The planes scale with the model too. The sphere lies between 1.6 and 3.6 radii from
            // the eye, well inside 0.05 to 10.
            glm::mat4 proj = glm::perspective(glm::radians(45.0f), 1.0f, radii[i] * 0.05f, radii[i] * 10.0f);
            glm::mat4 model(1.0f);
            const GLuint program = shader->programHandle.id();
            glUseProgram(program);
            glm::mat4 mvp = proj * view * model;
            glUniformMatrix4fv(glGetUniformLocation(program, "MVP"), 1, GL_FALSE, glm::value_ptr(mvp));
            glUniformMatrix4fv(glGetUniformLocation(program, "modelToWorldMatrix"), 1, GL_FALSE, glm::value_ptr(model));
            setLighting(*shader, eye);
            meshes[i]->draw();
            glUseProgram(0);
            glReadPixels(0, 0, cell, cell, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
            for (int y = 0; y < cell; ++y)
                for (int x = 0; x < cell; ++x) {
                    // OpenGL returns the bottom row first, so sheet row 0 of a cell takes row 199.
                    // The alpha read back is ignored and the sheet pixel made opaque.
                    const unsigned char* p = &pixels[(size_t(cell - 1 - y) * cell + x) * 4];
                    sheet.at(x0 + v * cell + x, y0 + y) = glm::vec4(p[0], p[1], p[2], 255) / 255.0f;
                }
        }
        text.draw(sheet, modelList[i].label, x0 + 8, y0 + cell + 16, 15, glm::vec3(0.85f));
    }

    // Pictures: the three screens, the sky sets as panoramas, the lens ramp and white.png.
    int y = modelsHeight + 4;
    const char* shots[3][2] = {{"data/veraschenHD_edited_blurmotion.png", "game over"},
                               {"data/quendra_poster_helpscreen.png", "help poster"},
                               {"data/spacewaste.jpg", "space waste information"}};
    for (int k = 0; k < 3; ++k) {
        // The 2-pixel inset on each side leaves a gap between neighbouring pictures.
        paste(sheet, loadPicture(shots[k][0]), k * shotW + 2, y, shotW - 4, shotH);
        text.draw(sheet, shots[k][1], k * shotW + 8, y + shotH + 16, 15, glm::vec3(0.85f));
    }
    // y is the top of the row being filled and moves down by the picture height plus its label
    // strip.
    y += shotH + labelHeight;
    for (int k = 0; k < 3; ++k) {
        std::string dir = "data/SkyBox/SkyBox_" + std::to_string(9 + k);
        // The panorama is made at twice the height and width of its slot, so the shrinking in
        // paste also smooths it.
        paste(sheet, skyPanorama(dir, panoW * 2, panoH * 2), k * panoW + 2, y, panoW - 4, panoH);
        text.draw(sheet, "sky box " + std::to_string(9 + k) + " (all six faces, unrolled)", k * panoW + 8,
                  y + panoH + 16, 15, glm::vec3(0.85f));
    }
    y += panoH + labelHeight + 6;
    Image lens = loadPicture("data/lenscolor.png");
    // Shown as the game sees it: red and blue trade places on upload.
    Image ramp(lens.width(), 1);
    for (int x = 0; x < lens.width(); ++x) {
        // Only the bottom row is used. Swapping red and blue turns a stored blue into red on the
        // sheet. The ramp is one pixel high and paste stretches it to 24.
        glm::vec4 c = lens.at(x, lens.height() - 1);
        ramp.at(x, 0) = glm::vec4(c.b, c.g, c.r, 1);
    }
    paste(sheet, ramp, 2, y, sheetWidth / 2 - 4, 24);
    text.draw(sheet, "lens colour ramp, as uploaded", 8, y + 44, 15, glm::vec3(0.85f));
    paste(sheet, loadPicture("data/models/white.png"), sheetWidth / 2 + 2, y, 24, 24);
    text.draw(sheet, "white.png", sheetWidth / 2 + 34, y + 18, 15, glm::vec3(0.85f));

    // A palette keeps the committed sheet small.
    bool ok = sheet.savePng24(argv[1]);
    // The full-colour file is read back, reduced to a palette and saved over the same path. If
    // reading or reducing fails, the full-colour sheet stays and still counts as written; only a
    // failed save clears ok.
    if (ok) {
        FIBITMAP* full = FreeImage_Load(FIF_PNG, argv[1], 0);
        FIBITMAP* small = full ? FreeImage_ColorQuantize(full, FIQ_WUQUANT) : nullptr;
        if (small) ok = FreeImage_Save(FIF_PNG, small, argv[1], PNG_Z_BEST_COMPRESSION);
        if (small) FreeImage_Unload(small);
        if (full) FreeImage_Unload(full);
    }
    // The meshes go first, since they were built with a raw pointer to the shader and a reference
    // to the stores. All three are released while the window's context still exists, because
    // freeing OpenGL objects needs it.
    meshes.clear();
    stores.clear();
    shader.reset();
    glfwDestroyWindow(window);
    glfwTerminate();
    std::printf("assetpreview: %s %s\n", argv[1], ok ? "written" : "FAILED");
    return ok ? 0 : 1;
}
