// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/FontFile.h"

#include "platform/FileBytes.h"

#include <limits>

namespace vessa::render {

bool openFontFile(FT_Library library, const std::string& nativePath, std::vector<unsigned char>& bytes, FT_Face& face) {
    face = nullptr;
    // FreeType takes the length as a long, which is 32 bits on Windows.
    if (!vessa::platform::readFileBytes(nativePath, bytes) || bytes.empty() ||
        bytes.size() > static_cast<std::size_t>(std::numeric_limits<FT_Long>::max())) {
        return false;
    }
    if (FT_New_Memory_Face(library, bytes.data(), static_cast<FT_Long>(bytes.size()), 0, &face)) {
        face = nullptr;
        return false;
    }
    return true;
}

} // namespace vessa::render
