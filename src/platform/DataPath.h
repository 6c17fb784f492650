#pragma once
#include <string>

namespace vessa::platform {

// Data paths are written with backslashes everywhere in the game ("data\models\cube.obj");
// this turns one into the path to hand to the operating system.
std::string nativePath(const std::string& dataPath);

} // namespace vessa::platform
