// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>
#include <vector>

namespace vessa::platform {

// The whole content of a file in one read (a byte at a time through a stream iterator took longer
// than decoding the game's pictures). False when the file cannot be opened or read.
bool readFileBytes(const std::string& nativePath, std::vector<unsigned char>& bytes);

} // namespace vessa::platform
