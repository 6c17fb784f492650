// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ShaderDialect.h"

namespace vessa::platform {

namespace {
// Highest precision everywhere: the picture must match the desktop's, and ES gives array and
// 3D samplers no default precision at all.
const char* const kOpenGlEsHeader = "#version 300 es\n"
                                    "precision highp float;\n"
                                    "precision highp int;\n"
                                    "precision highp sampler2D;\n"
                                    "precision highp sampler2DArray;\n"
                                    "precision highp samplerCube;\n";
} // namespace

std::string sourceForOpenGlEs(const std::string& source) {
    // The version line gives way to ES's header; the lines around it keep their numbers, so
    // that a compiler's message points at the line of the file. A source without a version
    // line gets the header in front and fails as it would on the desktop.
    std::string body = source;
    const auto versionAt = body.find("#version");
    if (versionAt != std::string::npos && body.find_first_not_of(" \t", body.rfind('\n', versionAt) + 1) == versionAt) {
        const auto lineEnd = body.find('\n', versionAt);
        body.erase(versionAt, lineEnd == std::string::npos ? std::string::npos : lineEnd - versionAt);
    }
    return std::string(kOpenGlEsHeader) + "#line 1\n" + body;
}

std::string sourceForThisContext(const std::string& source) {
#ifdef __EMSCRIPTEN__
    return sourceForOpenGlEs(source);
#else
    return source;
#endif
}

} // namespace vessa::platform
