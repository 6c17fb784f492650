// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>

namespace vessa::assets {

// False for PNG bytes with a chunk that claims more bytes than the file has left. libpng sets
// aside the whole length a chunk claims before reading it, so a few damaged bytes could make it
// ask for gigabytes; no intact file ever claims more than it holds. True for everything else,
// other formats included: the check only weeds out lying chunk lengths.
bool pngChunksFit(const unsigned char* bytes, std::size_t size);

} // namespace vessa::assets
