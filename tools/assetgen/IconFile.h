// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>
#include <vector>

namespace icons {

// Writes a Windows icon file (.ico) holding the given PNG pictures as they are, one entry per
// picture, each square and at most 256 pixels wide. Windows has read PNG entries since Vista;
// the program's resources take the file as it is. False when a picture cannot be read or is no
// square PNG of a size an icon can hold.
bool writeIconFile(const std::string& icoPath, const std::vector<std::string>& pngPaths);

} // namespace icons
