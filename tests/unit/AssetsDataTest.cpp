// SPDX-License-Identifier: GPL-3.0-or-later
// The generated shape files, pictures, sky boxes and sounds, checked the way the game reads them.
#include "app/Switches.h"
#include "physics/ShapeImporter.h"
#include "render/FontMetrics.h"
#include "render/ScreenTextLayout.h"
#include "support/LoadedShape.h"

#include <BulletWorldImporter/btBulletWorldImporter.h>
#include <FreeImage.h>
#include <btBulletCollisionCommon.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using namespace vessa::app;
using namespace vessa::physics;
using namespace vessa::render;

namespace {

// A picture decoded as the game's loader does: content type first, FreeImage's own layout
// (bottom row first, blue-green-red order).
struct Picture {
    FIBITMAP* bmp = nullptr;
    explicit Picture(const std::string& path) {
        FREE_IMAGE_FORMAT fif = FreeImage_GetFileType(path.c_str(), 0);
        if (fif == FIF_UNKNOWN)
            fif = FreeImage_GetFIFFromFilename(path.c_str());
        if (fif != FIF_UNKNOWN)
            bmp = FreeImage_Load(fif, path.c_str(), 0);
    }
    ~Picture() {
        if (bmp)
            FreeImage_Unload(bmp);
    }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    int width() const { return int(FreeImage_GetWidth(bmp)); }
    int height() const { return int(FreeImage_GetHeight(bmp)); }
    int bpp() const { return int(FreeImage_GetBPP(bmp)); }
    // Row 0 is the first row the game uploads (the bottom of the picture). Returns r, g, b in 0..1.
    glm::vec3 rgb(int x, int row) const {
        const BYTE* p = FreeImage_GetScanLine(bmp, row) + x * (bpp() / 8);
        return glm::vec3(p[FI_RGBA_RED], p[FI_RGBA_GREEN], p[FI_RGBA_BLUE]) / 255.0f;
    }
    float meanLuminance(int x0, int y0, int x1, int y1) const // rows counted from the top here
    {
        double sum = 0;
        int n = 0;
        for (int y = y0; y < y1; y += 2)
            for (int x = x0; x < x1; x += 2, ++n)
                sum += glm::dot(rgb(x, height() - 1 - y), glm::vec3(0.3f, 0.59f, 0.11f));
        return float(sum / n);
    }
};

// sRGB's relative luminance of a stored colour, and the contrast ratio of two luminances.
float relativeLuminance(glm::vec3 stored) {
    auto linear = [](float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * linear(stored.r) + 0.7152f * linear(stored.g) + 0.0722f * linear(stored.b);
}
float contrast(float a, float b) {
    return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f);
}

const char* const skyFaces[6] = {"right", "left", "bottom", "top", "front", "back"}; // +X -X +Y -Y +Z -Z

// OpenGL's cube-map lookup: which face a direction hits and where (s, t in 0..1).
int cubeFace(glm::vec3 d, float& s, float& t) {
    glm::vec3 a = glm::abs(d);
    int face;
    float sc, tc, ma;
    if (a.x >= a.y && a.x >= a.z) {
        face = d.x > 0 ? 0 : 1;
        ma = a.x;
        sc = d.x > 0 ? -d.z : d.z;
        tc = -d.y;
    } else if (a.y >= a.z) {
        face = d.y > 0 ? 2 : 3;
        ma = a.y;
        sc = d.x;
        tc = d.y > 0 ? d.z : -d.z;
    } else {
        face = d.z > 0 ? 4 : 5;
        ma = a.z;
        sc = d.z > 0 ? d.x : -d.x;
        tc = -d.y;
    }
    s = 0.5f * (sc / ma + 1);
    t = 0.5f * (tc / ma + 1);
    return face;
}

struct Wav {
    int format = 0, channels = 0, rate = 0, bits = 0;
    std::vector<int16_t> samples; // interleaved
    size_t frames() const { return channels ? samples.size() / channels : 0; }
};

Wav readWav(const std::string& path) {
    Wav w;
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) || std::memcmp(bytes.data() + 8, "WAVE", 4))
        return w;
    auto u16 = [&](size_t o) { return int(uint8_t(bytes[o]) | (uint8_t(bytes[o + 1]) << 8)); };
    auto u32 = [&](size_t o) { return uint32_t(u16(o)) | (uint32_t(u16(o + 2)) << 16); };
    for (size_t o = 12; o + 8 <= bytes.size();) {
        uint32_t size = u32(o + 4);
        if (!std::memcmp(bytes.data() + o, "fmt ", 4)) {
            w.format = u16(o + 8);
            w.channels = u16(o + 10);
            w.rate = int(u32(o + 12));
            w.bits = u16(o + 22);
        } else if (!std::memcmp(bytes.data() + o, "data", 4)) {
            size_t n = std::min<size_t>(size, bytes.size() - o - 8) / 2;
            w.samples.resize(n);
            std::memcpy(w.samples.data(), bytes.data() + o + 8, n * 2);
        }
        o += 8 + size + (size & 1);
    }
    return w;
}

} // namespace

TEST(AssetsData, EveryShapeFileYieldsAHullOfItsModelsSize) {
    struct ShapeCase {
        const char* shape;
        glm::vec3 lo, hi; // the model's own bounding box, to within a few centimetres
    };
    // Sizes from the models: a hull made of other points would not match them.
    const ShapeCase cases[] = {
        {"data\\models\\SpaceShip\\spaceship_shape.bcs", {-2.96f, -0.66f, -2.95f}, {2.96f, 1.55f, 2.97f}},
        {"data\\models\\port\\portshape.bcs", {-15.45f, -8.0f, -13.75f}, {15.45f, 11.95f, 11.35f}},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.shape);
        const quendra::test::LoadedShape shape = quendra::test::loadShape(c.shape); // the game's own loader
        ASSERT_NE(shape, nullptr);
        ASSERT_EQ(shape->getShapeType(), CONVEX_HULL_SHAPE_PROXYTYPE);
        btVector3 lo, hi;
        shape->setMargin(0);
        shape->getAabb(btTransform::getIdentity(), lo, hi);
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(lo[k], c.lo[k], 0.15f) << "axis " << k;
            EXPECT_NEAR(hi[k], c.hi[k], 0.15f) << "axis " << k;
        }
    }
    // The waste shapes: convex hulls that fill a box of the template's scale.
    for (const char* path :
         {"data\\models\\randomObjs\\longObjShape.bcs", "data\\models\\Raumschiff\\RaumschiffShape.bcs",
          "data\\models\\Propeller\\ProbellerShape.bcs", "data\\models\\randomObjs\\brokenDashShape.bcs",
          "data\\models\\randomObjs\\CrystalObjShape.bcs"}) {
        SCOPED_TRACE(path);
        const quendra::test::LoadedShape shape = quendra::test::loadShape(path);
        ASSERT_NE(shape, nullptr);
        ASSERT_EQ(shape->getShapeType(), CONVEX_HULL_SHAPE_PROXYTYPE);
        EXPECT_LE(static_cast<btConvexHullShape*>(shape.get())->getNumPoints(), 200);
        btVector3 lo, hi;
        shape->getAabb(btTransform::getIdentity(), lo, hi);
        float extent = (hi - lo).length();
        EXPECT_GT(extent, 3.0f);
        EXPECT_LT(extent, 16.0f);
    }
    // One shape per file, readable by Bullet's own importer too (the game's frees what it read).
    ShapeImporter importer;
    ASSERT_TRUE(importer.loadFile("data/models/Propeller/ProbellerShape.bcs"));
    EXPECT_EQ(importer.getNumCollisionShapes(), 1);
}

TEST(AssetsData, StationShapeShrunkByTheGamesMarginHoldsTheCoreAndMissesTheShipAtItsStart) {
    ShapeImporter stationFile, shipFile;
    ASSERT_TRUE(stationFile.loadFile("data/models/port/portshape.bcs"));
    ASSERT_TRUE(shipFile.loadFile("data/models/SpaceShip/spaceship_shape.bcs"));
    auto* station = static_cast<btConvexShape*>(stationFile.getCollisionShapeByIndex(0));
    btCollisionShape* ship = shipFile.getCollisionShapeByIndex(0);
    station->setMargin(-3.0f); // as the game does
    // The deck block spans x +-9, y -3..2.2, z -10..8: the shrunk hull still reaches those faces.
    struct Probe {
        btVector3 dir;
        float reach;
    };
    for (const Probe& p : {Probe{{1, 0, 0}, 9.0f}, Probe{{-1, 0, 0}, 9.0f}, Probe{{0, 0, 1}, 8.0f},
                           Probe{{0, 0, -1}, 10.0f}, Probe{{0, 1, 0}, 2.2f}, Probe{{0, -1, 0}, 3.0f}}) {
        btVector3 v = station->localGetSupportingVertex(p.dir);
        EXPECT_GE(v.dot(p.dir), p.reach - 0.3f) << p.dir.x() << " " << p.dir.y() << " " << p.dir.z();
    }

    // At the start the ship floats at station-local (14, 8.2, 1) without touching the station.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btCollisionWorld world(&dispatcher, &broadphase, &config);
    btCollisionObject stationObject, shipObject;
    stationObject.setCollisionShape(station);
    shipObject.setCollisionShape(ship);
    shipObject.getWorldTransform().setOrigin(btVector3(14, 8.2f, 1));
    world.addCollisionObject(&stationObject);
    world.addCollisionObject(&shipObject);
    struct Count : btCollisionWorld::ContactResultCallback {
        int touching = 0;
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                                 const btCollisionObjectWrapper*, int, int) override {
            if (cp.getDistance() < 0)
                ++touching;
            return 0;
        }
    } start, docked;
    world.contactPairTest(&stationObject, &shipObject, start);
    EXPECT_EQ(start.touching, 0);
    // Flown down onto the top deck, it does touch.
    shipObject.getWorldTransform().setOrigin(btVector3(0, 2.6f, 0));
    world.contactPairTest(&stationObject, &shipObject, docked);
    EXPECT_GT(docked.touching, 0);
    world.removeCollisionObject(&shipObject);
    world.removeCollisionObject(&stationObject);
}

TEST(AssetsData, PicturesDecodeWithTheDepthAndSizeTheLoadersNeed) {
    struct PictureCase {
        const char* path;
        int width, height, bpp;
    };
    const PictureCase cases[] = {
        {"data/veraschenHD_edited_blurmotion.png", 1920, 1080, 24},
        {"data/quendra_poster_helpscreen.png", 1920, 1080, 24},
        {"data/quendra_poster_helpscreen_narrow.png", 1200, 1200, 24},
        {"data/spacewaste.jpg", 1920, 1080, 24},
        {"data/lenscolor.png", 256, 8, 32},
        {"data/models/white.png", 512, 512, 24},
        {"data/models/SpaceShip/window_glass.png", 512, 512, 32},
        {"data/models/SpaceShip/ship_hull.png", 1024, 1024, 24},
        {"data/SkyBox/SkyBox_9/bottom.png", 1024, 1024, 24},
    };
    for (const PictureCase& c : cases) {
        SCOPED_TRACE(c.path);
        Picture p(c.path);
        ASSERT_NE(p.bmp, nullptr);
        EXPECT_EQ(p.width(), c.width);
        EXPECT_EQ(p.height(), c.height);
        EXPECT_EQ(p.bpp(), c.bpp);
    }
    EXPECT_EQ(FreeImage_GetFileType("data/spacewaste.jpg", 0), FIF_JPEG);
}

TEST(AssetsData, ScreenPicturesLeaveTheGamesTextAreasDarkAtEveryCommonWindowSize) {
    // Where the game writes over each picture, by its own text layout, at every common window
    // size and content scale, in the picture's pixels (it is stretched over the window). Every
    // pixel there, and a texel around for the filtering, must leave the letters a contrast of
    // at least 4.5 to 1: no title, drawing or bright star under a letter.
    FontMetrics font("data/Playtime.otf");
    ASSERT_TRUE(font.ok());
    const float minimumContrast = 4.5f;
    const int filterReach = 2;
    struct ScreenCase {
        const char* path;
        hud::PictureScreen screen;
        glm::vec3 textColour;
    };
    for (const ScreenCase& c :
         {ScreenCase{"data/quendra_poster_helpscreen.png", hud::PictureScreen::Help, glm::vec3(1.0f)},
          ScreenCase{"data/quendra_poster_helpscreen_narrow.png", hud::PictureScreen::NarrowHelp, glm::vec3(1.0f)},
          ScreenCase{"data/veraschenHD_edited_blurmotion.png", hud::PictureScreen::GameOver,
                     glm::vec3(1.0f, 0.8f, 0.3f)}}) {
        SCOPED_TRACE(c.path);
        Picture picture(c.path);
        ASSERT_NE(picture.bmp, nullptr);
        const float text = relativeLuminance(c.textColour);
        const std::vector<hud::PixelBox> areas =
            hud::pictureTextAreas(c.screen, picture.width(), picture.height(), font, switchHelpText());
        ASSERT_FALSE(areas.empty());
        for (const hud::PixelBox& a : areas) {
            const int x0 = std::max(0, int(a.left) - filterReach),
                      x1 = std::min(picture.width(), int(a.right) + filterReach);
            const int y0 = std::max(0, int(a.top) - filterReach),
                      y1 = std::min(picture.height(), int(a.bottom) + filterReach);
            float brightest = 0;
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x)
                    brightest = std::max(brightest, relativeLuminance(picture.rgb(x, picture.height() - 1 - y)));
            EXPECT_GE(contrast(text, brightest), minimumContrast)
                << "area " << a.left << "," << a.top << " to " << a.right << "," << a.bottom;
        }
        // Something is drawn beside the text: the picture is not just black.
        EXPECT_GT(picture.meanLuminance(0, 0, picture.width(), picture.height()), 0.02f);
    }
}

TEST(AssetsData, TheWindshieldGlassIsSeeThrough) {

    Picture glass("data/models/SpaceShip/window_glass.png");
    ASSERT_NE(glass.bmp, nullptr);
    double alpha = 0;
    for (int y = 0; y < glass.height(); ++y)
        for (int x = 0; x < glass.width(); ++x)
            alpha += FreeImage_GetScanLine(glass.bmp, y)[x * 4 + FI_RGBA_ALPHA] / 255.0;
    alpha /= glass.width() * glass.height();
    EXPECT_NEAR(alpha, 0.3, 0.08);
}

TEST(AssetsData, LensRampLooksRightOnceItsRedAndBlueAreSwappedByTheUpload) {
    Picture lens("data/lenscolor.png");
    ASSERT_NE(lens.bmp, nullptr);
    // The game hands the decoder's bytes (blue, green, red, alpha) to GL as red, green, blue, alpha.
    auto uploaded = [&](int x) {
        const BYTE* p = FreeImage_GetScanLine(lens.bmp, 0) + x * 4;
        return glm::vec3(p[0], p[1], p[2]) / 255.0f;
    };
    glm::vec3 start = uploaded(4), middle = uploaded(128 + 16), end = uploaded(250);
    EXPECT_GT(start.r, start.b + 0.2f) << "the ramp starts warm";
    EXPECT_GT(middle.b, middle.r) << "and turns blue";
    EXPECT_LT(glm::length(end), glm::length(start)) << "fading toward its end";
}

TEST(AssetsData, SkyFacesAgreeAlongEveryCubeEdgeUnderTheGamesFaceMapping) {
    for (int set : {9, 10, 11}) {
        SCOPED_TRACE(set);
        std::vector<std::unique_ptr<Picture>> faces;
        for (const char* name : skyFaces) {
            faces.push_back(
                std::make_unique<Picture>("data/SkyBox/SkyBox_" + std::to_string(set) + "/" + name + ".png"));
            ASSERT_NE(faces.back()->bmp, nullptr) << name;
            // The sky box picks its upload format from the first face for all six: one depth for all.
            EXPECT_EQ(faces.back()->bpp(), 24) << name;
            EXPECT_EQ(faces.back()->width(), 1024) << name;
            EXPECT_EQ(faces.back()->height(), 1024) << name;
        }
        const int n = faces[0]->width();
        auto texel = [&](glm::vec3 d) {
            float s, t;
            int f = cubeFace(d, s, t);
            // Rows go up in the order the game uploads them: t = 0 is the first row.
            return faces[size_t(f)]->rgb(std::clamp(int(s * n), 0, n - 1), std::clamp(int(t * n), 0, n - 1));
        };
        // The 12 edges: points where two coordinates are +-1, the third running along.
        double edgeDiff = 0, innerDiff = 0;
        int samples = 0;
        const float step = 1.0f / n;
        for (int axis = 0; axis < 3; ++axis)
            for (float a : {-1.0f, 1.0f})
                for (float b : {-1.0f, 1.0f})
                    for (int i = 1; i < n - 1; i += 3) {
                        glm::vec3 p(0), inA(0), inB(0);
                        p[axis] = -1 + 2.0f * i / n;
                        p[(axis + 1) % 3] = a;
                        p[(axis + 2) % 3] = b;
                        inA[(axis + 1) % 3] = -a * step; // half a texel into the face of the other axis
                        inB[(axis + 2) % 3] = -b * step;
                        glm::vec3 onA = texel(p + inB * 0.5f), onB = texel(p + inA * 0.5f);
                        edgeDiff += glm::length(onA - onB);
                        // For scale: two texels side by side inside one face.
                        glm::vec3 q = p + inA * 40.0f + inB * 40.0f;
                        glm::vec3 dir = q;
                        dir[axis] += 2 * step;
                        innerDiff += glm::length(texel(q) - texel(dir));
                        ++samples;
                    }
        edgeDiff /= samples;
        innerDiff /= samples;
        EXPECT_LT(edgeDiff, 1.5 * innerDiff + 0.01) << "edge " << edgeDiff << " inside " << innerDiff;
    }
}

TEST(AssetsData, SkyFramesAreOneSkyWithTwinklingStars) {
    // The back face is far from the pulsing glow: only the stars change there.
    Picture a("data/SkyBox/SkyBox_9/back.png"), b("data/SkyBox/SkyBox_10/back.png");
    ASSERT_NE(a.bmp, nullptr);
    ASSERT_NE(b.bmp, nullptr);
    int same = 0, changed = 0, total = 0;
    for (int y = 0; y < a.height(); y += 4)
        for (int x = 0; x < a.width(); x += 4, ++total) {
            float d = glm::length(a.rgb(x, y) - b.rgb(x, y));
            same += d < 0.02f;
            changed += d > 0.1f;
        }
    EXPECT_GT(same, total * 9 / 10);
    EXPECT_GT(changed, 0);
}

TEST(AssetsData, SoundsArePcmStereoOfTheRightLengthAndTheDroneLoopsWithoutAJump) {
    struct SoundCase {
        const char* path;
        double minSeconds, maxSeconds;
    };
    for (const SoundCase& c : {SoundCase{"data/soundSpace.wav", 20, 40}, SoundCase{"data/finalcrash02.wav", 2, 4}}) {
        SCOPED_TRACE(c.path);
        Wav w = readWav(c.path);
        EXPECT_EQ(w.format, 1);
        EXPECT_EQ(w.channels, 2);
        EXPECT_EQ(w.rate, 44100);
        EXPECT_EQ(w.bits, 16);
        double seconds = double(w.frames()) / 44100.0;
        EXPECT_GE(seconds, c.minSeconds);
        EXPECT_LE(seconds, c.maxSeconds);
        int peak = 0;
        for (int16_t s : w.samples)
            peak = std::max(peak, std::abs(int(s)));
        EXPECT_GT(peak, 8000) << "audible";
    }

    Wav drone = readWav("data/soundSpace.wav");
    ASSERT_GT(drone.frames(), 1000u);
    for (int ch = 0; ch < 2; ++ch) {
        // The step from the last sample back to the first is no bigger than the steps inside.
        std::vector<int> steps;
        for (size_t i = 1; i < drone.frames(); ++i)
            steps.push_back(std::abs(drone.samples[i * 2 + ch] - drone.samples[(i - 1) * 2 + ch]));
        std::sort(steps.begin(), steps.end());
        int typicalLarge = steps[steps.size() * 99 / 100];
        int wrap = std::abs(drone.samples[size_t(ch)] - drone.samples[(drone.frames() - 1) * 2 + ch]);
        EXPECT_LE(wrap, typicalLarge) << "channel " << ch;
    }

    Wav crash = readWav("data/finalcrash02.wav");
    ASSERT_GT(crash.frames(), 1000u);
    int tail = 0;
    for (size_t i = crash.samples.size() - 200; i < crash.samples.size(); ++i)
        tail = std::max(tail, std::abs(int(crash.samples[i])));
    EXPECT_LT(tail, 300) << "the crash dies away instead of stopping with a click";
}

// The sum of the big-endian 32-bit words of part of a font file, as OpenType checksums count.
uint32_t fontChecksum(const std::string& bytes, size_t at, size_t length) {
    uint32_t sum = 0;
    for (size_t i = 0; i < length; i += 4)
        for (size_t k = 0; k < 4; ++k)
            sum += uint32_t(i + k < length ? uint8_t(bytes[at + i + k]) : 0) << (24 - 8 * k);
    return sum;
}

TEST(AssetsData, FontHasEveryPrintableAsciiCharacterAllowsInstallingAndHasItsLicenceBesideIt) {
    FT_Library library;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    FT_Face face;
    ASSERT_EQ(FT_New_Face(library, "data/Playtime.otf", 0, &face), 0);
    for (int c = 32; c < 127; ++c)
        EXPECT_NE(FT_Get_Char_Index(face, FT_ULong(c)), 0u) << char(c);
    EXPECT_EQ(FT_Get_FSType_Flags(face), FT_FSTYPE_INSTALLABLE_EMBEDDING) << "a package may install it";
    FT_Done_Face(face);
    FT_Done_FreeType(library);

    // Changed in its OS/2 table, the font still adds up: each table to its checksum, the whole
    // file to OpenType's magic number.
    std::ifstream file("data/Playtime.otf", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    auto word = [&](size_t at) { return fontChecksum(bytes, at, 4); };
    const size_t tables = size_t(uint8_t(bytes[4])) << 8 | uint8_t(bytes[5]);
    size_t headAdjustment = 0;
    for (size_t i = 0; i < tables; ++i) {
        const size_t record = 12 + 16 * i;
        const std::string tag = bytes.substr(record, 4);
        const uint32_t sum = fontChecksum(bytes, word(record + 8), word(record + 12));
        if (tag == "head") {
            headAdjustment = word(record + 8) + 8;
            EXPECT_EQ(sum - word(headAdjustment), word(record + 4)) << tag;
        } else {
            EXPECT_EQ(sum, word(record + 4)) << tag;
        }
    }
    ASSERT_NE(headAdjustment, 0u);
    EXPECT_EQ(fontChecksum(bytes, 0, bytes.size()), 0xB1B0AFBAu);

    for (const char* path : {"data/Playtime-LICENSE.txt", "data/Playtime-CHANGES.txt"}) {
        std::ifstream notice(path);
        std::string text((std::istreambuf_iterator<char>(notice)), std::istreambuf_iterator<char>());
        EXPECT_NE(text.find("GUST Font License"), std::string::npos) << path;
    }
}
