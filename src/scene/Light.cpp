#include "scene/Light.h"

#include "app/GameState.h"

namespace vessa::scene {

Light::Light() : Scene_Object(glm::mat4(1.0f)), ship(gameState.ship), shader(gameState.meshShader) {}

void Light::update(double) {}

void Light::computeSpotLights() {}

void Light::setSpotLightsOn(bool) {}

} // namespace vessa::scene
