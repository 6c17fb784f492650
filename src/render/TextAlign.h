// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vessa::render {

// How a text block stands to its x: starting there, centred on it, or ending there.
enum TextAlign { Left = 0, Center = 1, Right = 2 };

} // namespace vessa::render
