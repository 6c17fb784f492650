// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

namespace vessa::render {

// Where a text block's letters lie when drawn at one pixel size, in whole pixels relative to
// the pen start of its first line (x to the right, y downward), and the width of its widest
// line by the pen advances (what a centred or right-aligned block is shifted by).
struct TextExtent {
    int widest = 0;
    int inkLeft = 0;
    int inkTop = 0;
    int inkRight = 0;
    int inkBottom = 0;
    bool empty() const { return inkRight <= inkLeft || inkBottom <= inkTop; }
};

// Measures text as the text renderer lays it out, without drawing it.
class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    virtual TextExtent measure(const std::string& text, int pixelSize) = 0;
};

} // namespace vessa::render
