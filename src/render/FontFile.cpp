// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/FontFile.h"

#include "platform/FileBytes.h"

bool openFontFile(FT_Library library, const std::string& nativePath, std::vector<unsigned char>& bytes, FT_Face& face) {
    face = nullptr;
    if (!vessa::platform::readFileBytes(nativePath, bytes) || bytes.empty()) {
        return false;
    }
    if (FT_New_Memory_Face(library, bytes.data(), static_cast<FT_Long>(bytes.size()), 0, &face)) {
        face = nullptr;
        return false;
    }
    return true;
}
