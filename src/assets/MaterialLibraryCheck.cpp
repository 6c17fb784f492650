// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/MaterialLibraryCheck.h"

#include <cstring>
#include <string_view>

namespace vessa::assets {

namespace {
bool endsLine(char c) {
    return c == '\n' || c == '\r' || c == '\0' || c == '\f';
}

bool isBlankLine(std::string_view line) {
    return line.find_first_not_of(" \t\v") == std::string_view::npos;
}
} // namespace

bool isSoundMaterialLibrary(const char* bytes, std::size_t size) {
    static constexpr std::string_view kNewMaterial = "newmtl";
    std::size_t start = 0;
    while (start < size) {
        std::size_t end = start;
        while (end < size && !endsLine(bytes[end])) {
            ++end;
        }
        const std::string_view line(bytes + start, end - start);
        // The blank test comes first, as front() needs a line that is not empty; the gap between
        // CR and LF is such a line.
        if (!isBlankLine(line) && line.front() != '#') {
            // The first statement settles the answer. An indented "newmtl" fails, and a shorter
            // line just compares unequal.
            return line.substr(0, kNewMaterial.size()) == kNewMaterial;
        }
        start = end + 1;
    }
    return true;
}

} // namespace vessa::assets
