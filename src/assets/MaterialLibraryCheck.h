// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>

namespace vessa::assets {

// True when no statement of a material library (".mtl") comes before its first "newmtl". Assimp's
// reader gives such statements no material to go to and crashes on some of them (a texture map
// writes into a material that is not there), so a library is only handed to it after this check.
// Counted as a statement is every line but empty ones, ones of blanks only, and comments with
// their '#' in the first column; the first must start with "newmtl" in the first column. Lines end
// where Assimp ends them: at CR, LF, NUL or form feed.
bool isSoundMaterialLibrary(const char* bytes, std::size_t size);

} // namespace vessa::assets
