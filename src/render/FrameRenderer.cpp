// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/FrameRenderer.h"

#include "assets/Shader.h"
#include "assets/Texture.h"
#include "render/FramePasses.h"
#include "render/FrameScratch.h"
#include "render/HudText.h"
#include "render/MeshLighting.h"
#include "render/PostProcessing.h"
#include "render/RenderResources.h"
#include "render/ScenePicture.h"
#include "render/ScreenTextRoom.h"
#include "render/SkyBox.h"
#include "render/TextRenderer.h"
#include "render/WasteBatches.h"
#include "scene/FrameSnapshot.h"
#include "scene/Mesh.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>

using vessa::assets::Shader;
using vessa::assets::Texture;
using vessa::scene::DisplaySwitches;
using vessa::scene::DrawnMesh;
using vessa::scene::FrameSnapshot;
using vessa::scene::HudFigures;
using vessa::scene::Mesh;
using vessa::scene::Screen;
using vessa::scene::SnapshotView;

namespace vessa::render {

namespace {

// Bounding cubes per kind of object instead of per model.
const float wasteHalfSize = 3.0f;
const float shipHalfSize = 3.0f;
const float stationHalfSize = 50.0f;
// World units a piece must lie beyond the far plane, past its own size, before it is left out
// undrawn: clipping in single precision must not be able to let any of it back in.
const float farPlaneMargin = 1.0f;
// Sky animation: timer thresholds for the second and third picture set.
const float secondSkyFrom = 50.0f;
const float thirdSkyFrom = 75.0f;

// Characters the HUD blocks are given room for: far more than their longest lines with figures.
const std::size_t hudTextRoom = 160;
// The HUD and the help texts are white, the game-over score lines orange.
const float whiteTextColor[4] = {1.0f, 1.0f, 1.0f, 1.0f};
const float gameOverTextColor[4] = {1.0f, 0.8f, 0.3f, 1.0f};

// The frame being drawn: what it shows, and what the renderer draws it with.
struct Frame {
    const FrameSnapshot& shown;
    RenderResources& r;
    const DisplaySwitches& switches() const { return shown.switches; }
    const SnapshotView& view() const { return shown.view; }
    FrameScratch& scratch() const { return *r.frameScratch; }
    const EffectPrograms& effects() const { return r.postProcessing.programs(); }
    const FramePasses& passes() const { return r.framePasses; }
};

void enableTransparency(const Frame& f) {
    if (f.switches().transparencyOn) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
}

void disableTransparency(const Frame& f) {
    if (f.switches().transparencyOn) {
        glDisable(GL_BLEND);
    }
}

void uploadMatrices(const Frame& f, const glm::mat4& model, const glm::mat4& mvp) {
    glUniformMatrix4fv(f.r.modelToWorldMatrixLocation, 1, GL_FALSE, glm::value_ptr(model));
    glUniformMatrix4fv(f.r.mvpLocation, 1, GL_FALSE, glm::value_ptr(mvp));
}

// Uploads a mesh's matrices to the mesh program and draws it with them.
void drawObject(const Frame& f, const DrawnMesh& mesh) {
    if (mesh.model) {
        uploadMatrices(f, mesh.pose, f.view().viewProjection * mesh.pose);
        mesh.model->draw();
    }
}

bool maybeVisible(const Frame& f, const glm::mat4& pose, float halfSize) {
    return !f.switches().frustumCullingOn || f.view().frustum.checkCube(glm::vec3(pose[3]), halfSize);
}

// The projection's far plane as a world-space plane, its normal pointing back into the view and
// of unit length, so that it gives distances.
glm::vec4 farPlane(const glm::mat4& viewProjection) {
    const glm::vec4 plane(viewProjection[0][3] - viewProjection[0][2], viewProjection[1][3] - viewProjection[1][2],
                          viewProjection[2][3] - viewProjection[2][2], viewProjection[3][3] - viewProjection[3][2]);
    const float length = glm::length(glm::vec3(plane));
    return length > 0.0f ? plane / length : glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
}

// Wholly beyond the far plane: every triangle of it would be clipped away. The frustum test
// above does not see this (its far plane lies behind the eye), and the HUD counts only what
// that test culls, so pieces skipped here are not counted.
bool beyondFarPlane(const glm::vec4& plane, const glm::mat4& model, const Mesh* geometry) {
    const float scale = std::max(
        {glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])), glm::length(glm::vec3(model[2]))});
    const float distance = glm::dot(glm::vec3(plane), glm::vec3(model[3])) + plane.w;
    return distance < -(geometry->boundingRadius * scale + farPlaneMargin);
}

// Draws the waste field, each piece with its template's model, unless culled. All the pieces
// of one model are drawn together.
void wastePass(const Frame& f) {
    WasteBatches& batches = f.scratch().batches;
    const glm::mat4& viewProjection = f.view().viewProjection;
    batches.clear(f.shown.waste.size(), f.shown.wasteModels);
    const glm::vec4 far = farPlane(viewProjection);
    for (const DrawnMesh& piece : f.shown.waste) {
        if (!maybeVisible(f, piece.pose, wasteHalfSize)) {
            ++f.scratch().culledCount;
        } else if (piece.model && !beyondFarPlane(far, piece.pose, piece.model)) {
            batches.add(piece.model, piece.pose, viewProjection * piece.pose);
        }
    }
    batches.draw();
}

// Where the window's text goes; null without a text renderer.
hud::ScreenTextRoom* textRoom(const Frame& f) {
    return f.r.textRenderer ? &f.r.textRenderer->textRoom() : nullptr;
}

// Draws a text block at its place and size in the window.
void drawTextBlock(const Frame& f, const std::string& text, const hud::BlockPlace& place) {
    TextRenderer* r = f.r.textRenderer.get();
    if (r->fontPixelSize != place.pixelSize) {
        r->setPixelSize(place.pixelSize);
    }
    renderText(*r, text, place.x, place.y, place.alignment);
}

// A screen picture's name, uploaded the first time it is shown.
GLuint pictureName(Texture* picture) {
    if (!picture) {
        return 0;
    }
    picture->ensureUploaded();
    return picture->textureHandle.id();
}

void setTextColor(const Frame& f, const float (&color)[4]) {
    if (f.r.textRenderer) {
        std::copy(color, color + 4, f.r.textRenderer->textColor);
    }
}

void drawGameOverScreen(const Frame& f) {
    setTextColor(f, gameOverTextColor);
    enableTransparency(f);
    glDisable(GL_DEPTH_TEST);
    glUseProgram(f.effects().quadShader->programHandle.id());
    f.effects().screenQuad->drawWithTexture(pictureName(f.r.gameOverTexture.get()));
    disableTransparency(f);
    glUseProgram(0);
    if (hud::ScreenTextRoom* room = textRoom(f)) {
        const std::string score = hud::gameOverText(f.shown.hud.collectedCount);
        drawTextBlock(f, score, room->gameOver(score));
    }
}

void drawHelpScreen(const Frame& f) {
    glUseProgram(f.effects().quadShader->programHandle.id());
    enableTransparency(f);
    glDisable(GL_DEPTH_TEST);
    const bool narrow = hud::narrowWindow(f.view().windowWidth, f.view().windowHeight);
    f.effects().screenQuad->drawWithTexture(pictureName((narrow ? f.r.narrowHelpTexture : f.r.helpTexture).get()));
    setTextColor(f, whiteTextColor);
    hud::ScreenTextRoom* room = textRoom(f);
    if (room && f.shown.helpKeys) {
        const std::string& keys = *f.shown.helpKeys;
        const hud::ScreenPlaces& help = room->help(keys);
        drawTextBlock(f, keys, help.blocks[0]);
        drawTextBlock(f, hud::helpMouseText(), help.blocks[1]);
    }
    glUseProgram(0);
    disableTransparency(f);
}

void drawInfoScreen(const Frame& f) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glUseProgram(f.effects().quadShader->programHandle.id());
    f.effects().screenQuad->drawWithTexture(pictureName(f.r.infoTexture.get()));
}

// Where the scene goes: with the effects on, into the scene target, which the composition
// later copies to the window whole (so the window needs no clear); without them straight into
// the window, which may have been resized since the last frame.
void prepareSceneTarget(const Frame& f, bool postProcessing) {
    const SnapshotView& v = f.view();
    if (!postProcessing) {
        glViewport(0, 0, v.windowWidth, v.windowHeight);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    f.r.postProcessing.fitTargetsToWindow(v.windowWidth, v.windowHeight);
}

// The camera's eye and the ship's lamps handed to the mesh program, which stays current.
void useMeshProgram(const Frame& f) {
    glUseProgram(0);
    glUseProgram(f.r.meshShader->programHandle.id());
    const glm::vec3& eye = f.view().eye;
    glUniform3f(f.r.eyePosLocation, eye.x, eye.y, eye.z);
    if (f.r.meshLighting && f.shown.lit) {
        f.r.meshLighting->upload(f.shown.lamps, f.switches().spotLightsOn);
    }
}

void drawStationGroup(const Frame& f) {
    drawObject(f, f.shown.station);
    drawObject(f, f.shown.stationPropeller);
    drawObject(f, f.shown.stationDish);
}

void drawShipGroup(const Frame& f) {
    const FrameSnapshot& s = f.shown;
    // The ship is drawn where its body is; its lighting uses its own pose.
    uploadMatrices(f, s.ship.pose, f.view().viewProjection * s.shipBodyPose);
    // The hull is opaque (its window is drawn later, see-through): no blending.
    s.ship.model->draw();
    enableTransparency(f);
    drawObject(f, s.arrow);
    disableTransparency(f);
    drawObject(f, s.shipSpotlight);
}

// The station group and the ship group, each left out whole when the frustum culls it.
void stationAndShipPasses(const Frame& f) {
    const FrameSnapshot& s = f.shown;
    if (s.station.model) {
        if (!maybeVisible(f, s.station.pose, stationHalfSize)) {
            ++f.scratch().culledCount; // the station, its propeller and its dish count as one
        } else {
            drawStationGroup(f);
        }
    }
    f.passes().finished(FramePasses::Station);
    if (s.ship.model) {
        if (maybeVisible(f, s.ship.pose, shipHalfSize)) {
            drawShipGroup(f);
        } else {
            ++f.scratch().culledCount;
        }
    }
    f.passes().finished(FramePasses::Ship);
}

// The ship's window, see-through, after the sky it shows.
void shipWindowPass(const Frame& f) {
    if (f.shown.shipWindow.model) {
        glUseProgram(f.r.meshShader->programHandle.id());
        enableTransparency(f);
        drawObject(f, f.shown.shipWindow);
        disableTransparency(f);
        glUseProgram(0);
    }
    f.passes().finished(FramePasses::ShipWindow);
}

void hudPass(const Frame& f) {
    const HudFigures& figures = f.shown.hud;
    enableTransparency(f);
    glDisable(GL_DEPTH_TEST);
    // Reused every frame, with room for the longest figures, so the HUD text costs no allocation.
    std::string& statusLines = f.scratch().statusLines;
    std::string& lifeLines = f.scratch().lifeLines;
    hud::writeStatusText(statusLines, f.scratch().culledCount, figures.frameTimeMs);
    hud::writeLifeText(lifeLines, figures.life, figures.collectedCount, figures.distanceFromBasis);
    setTextColor(f, whiteTextColor);
    if (hud::ScreenTextRoom* room = textRoom(f)) {
        const hud::ScreenPlaces& places = room->hud(statusLines, lifeLines);
        drawTextBlock(f, statusLines, places.blocks[0]);
        drawTextBlock(f, lifeLines, places.blocks[1]);
    }
    glEnable(GL_DEPTH_TEST);
    disableTransparency(f);
    glUseProgram(0);
    f.passes().finished(FramePasses::Hud);
}

// The sky box the sky-box pass draws now (animation switch and sky-box timer).
vessa::SkyBox* chooseSkyBox(const Frame& f) {
    vessa::SkyBox* const skies[] = {f.r.skyBox9.get(), f.r.skyBox10.get(), f.r.skyBox11.get()};
    return skies[skyInTurn(f.switches().skyBoxAnimationOn, f.shown.skyBoxTimer)];
}

void drawSkyBoxPass(const Frame& f) {
    const Shader* program = f.r.skyBoxShader.get();
    if (!program) {
        return;
    }
    // The sky's pictures are opaque: blended, they would give the same pixels at a pass's cost.
    glUseProgram(program->programHandle.id());
    // Looked up at the sky's first draw, not every frame.
    if (f.r.skyBoxMvpLocation < 0) {
        f.r.skyBoxMvpLocation = glGetUniformLocation(program->programHandle.id(), "MVP");
    }
    const GLint mvpLocation = f.r.skyBoxMvpLocation;
    // The sky moves with the eye, so it never comes nearer.
    const glm::mat4 model = glm::translate(glm::mat4(1.0f), f.view().eye);
    const glm::mat4 mvp = f.view().viewProjection * model;
    glUniformMatrix4fv(mvpLocation, 1, GL_FALSE, glm::value_ptr(mvp));
    if (vessa::SkyBox* sky = chooseSkyBox(f)) {
        sky->draw();
    }
    glUseProgram(0);
}

// The scene target, its depth cleared. The sky lies on the far plane and covers every pixel
// the rest leaves, so its colour is cleared only when no sky is drawn.
void bindSceneTarget(const Frame& f) {
    glBindFramebuffer(GL_FRAMEBUFFER, f.r.postProcessing.targets().sceneTarget.id());
    glViewport(0, 0, f.view().windowWidth, f.view().windowHeight);
    const bool skyCovers = f.r.skyBoxShader && chooseSkyBox(f);
    glClear(skyCovers ? GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void drawScene(const Frame& f) {
    const DisplaySwitches& s = f.switches();
    const bool postProcessing = (s.bloomOn || s.lensFlareOn) && !s.wireframe;
    prepareSceneTarget(f, postProcessing);
    useMeshProgram(f);

    f.scratch().culledCount = 0;
    if (postProcessing) {
        bindSceneTarget(f);
    }
    glEnable(GL_DEPTH_TEST);
    f.passes().finished(FramePasses::SceneSetup);

    wastePass(f);
    f.passes().finished(FramePasses::Waste);
    stationAndShipPasses(f);
    drawSkyBoxPass(f);
    f.passes().finished(FramePasses::SkyBox);
    shipWindowPass(f);

    if (postProcessing) {
        f.r.postProcessing.run(f.view().windowWidth, f.view().windowHeight, s.bloomOn, s.lensFlareOn, f.passes());
    }
    if (f.shown.screen.pausing) {
        return; // a paused frame has no HUD
    }
    hudPass(f);
}

// The picture a full-window screen is drawn over: the last one the window showed before it.
ScenePicture& scenePicture(RenderResources& r) {
    if (!r.scenePicture) {
        r.scenePicture = std::make_unique<ScenePicture>();
    }
    return *r.scenePicture;
}

// Made at the first frame, with room for the HUD's longest lines.
void prepareScratch(RenderResources& r) {
    if (!r.frameScratch) {
        r.frameScratch = std::make_unique<FrameScratch>();
        r.frameScratch->statusLines.assign(hudTextRoom, ' ');
        r.frameScratch->lifeLines.assign(hudTextRoom, ' ');
    }
}

} // namespace

void drawFrame(const FrameSnapshot& shown, RenderResources& resources) {
    prepareScratch(resources);
    const Frame f{shown, resources};
    const SnapshotView& v = shown.view;
    // A minimised window has a 0 x 0 framebuffer: there is nothing to draw into and no
    // aspect ratio.
    if (v.windowWidth <= 0 || v.windowHeight <= 0) {
        return;
    }
    // The full-window screens draw straight into the window, which may have been resized since
    // the last frame (the scene sets its own viewport).
    // The wireframe switch draws everything as lines, the pictures and text too.
    glPolygonMode(GL_FRONT_AND_BACK, shown.switches.wireframe ? GL_LINE : GL_FILL);
    const Screen screen = shown.screen.screen;
    if (screen != Screen::Playing) {
        glViewport(0, 0, v.windowWidth, v.windowHeight);
    }
    switch (screen) {
    case Screen::GameOver:
        scenePicture(resources).drawUnder(v.windowWidth, v.windowHeight);
        drawGameOverScreen(f);
        break;
    case Screen::Help:
        scenePicture(resources).drawUnder(v.windowWidth, v.windowHeight);
        drawHelpScreen(f);
        break;
    case Screen::Information:
        // It covers the window whole, and help and game over cover it in turn.
        drawInfoScreen(f);
        scenePicture(resources).keep(v.windowWidth, v.windowHeight);
        break;
    case Screen::Playing:
        drawScene(f);
        if (shown.keepPicture) {
            scenePicture(resources).keep(v.windowWidth, v.windowHeight);
        }
        break;
    }
}

void finishDrawing() {
    glFinish();
}

int skyInTurn(bool animationOn, float timer) {
    if (!animationOn || timer < secondSkyFrom) {
        return 0;
    }
    return timer < thirdSkyFrom ? 1 : 2;
}

int lastCulledCount(const RenderResources& resources) {
    return resources.frameScratch ? resources.frameScratch->culledCount : 0;
}

} // namespace vessa::render
