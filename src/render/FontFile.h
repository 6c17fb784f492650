// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>
#include <vector>

namespace vessa::render {

// Opens the font file at `nativePath` as a FreeType face read from `bytes`, which the caller keeps
// for as long as the face lives. The file is read by the game itself, as every other file is:
// FreeType's own opening takes a path in the system's code page on Windows, where a folder named
// in other letters would not open. False, with `face` null, when the file cannot be read or is no
// font.
bool openFontFile(FT_Library library, const std::string& nativePath, std::vector<unsigned char>& bytes, FT_Face& face);

} // namespace vessa::render
