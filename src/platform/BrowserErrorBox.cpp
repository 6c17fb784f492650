// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ErrorBox.h"

#include <emscripten.h>

namespace vessa::platform {

namespace {
// The page shows the message in place of the game (web/page.js).
// The page's JavaScript, laid out by hand (clang-format would break it).
// clang-format off
EM_JS(int, pageShowError, (const char* title, const char* message), {
    if (!Module.quendraShowError) return 0;
    Module.quendraShowError(UTF8ToString(title), UTF8ToString(message));
    return 1;
});
// clang-format on
} // namespace

bool showSystemErrorBox(const std::string& message) {
    return pageShowError(kErrorBoxTitle, message.c_str()) != 0;
}

} // namespace vessa::platform
