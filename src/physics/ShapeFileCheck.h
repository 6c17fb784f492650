// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>
#include <vector>

namespace vessa::physics {

// Reads a whole file into memory; false when it cannot be opened or read.
bool readShapeFile(const std::string& nativePath, std::vector<char>& bytes);

// True when the bytes hold up as a file of Bullet's serialization format: header, every chunk
// inside the file, a consistent type catalogue, and chunks that name known types and fit their
// element counts. Bullet's own reader trusts all of these and crashes or reads past the end when
// they are wrong, so a shape file is only handed to it after this check.
bool isSoundShapeFile(const std::vector<char>& bytes);

} // namespace vessa::physics
