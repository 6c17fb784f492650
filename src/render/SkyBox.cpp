#include "render/SkyBox.h"

namespace vessa {
SkyBox::SkyBox(const std::string&) {}
void SkyBox::draw() {}
SkyBox::~SkyBox() {}
void SkyBox::loadCubeMap(const std::string&) {}
bool SkyBox::loadSkyModel(const std::string&) { return false; }
} // namespace vessa
