// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FilePath.h"

#include "platform/WideText.h"

#include <windows.h>

#include <system_error>

namespace vessa::platform {

namespace fs = std::filesystem;

namespace {
// Long enough for any path the system hands out; GetModuleFileNameW cuts a longer one.
constexpr DWORD kLongestPath = 32768;
} // namespace

fs::path filePath(const std::string& text) {
    return fs::path(wideText(text));
}

std::string pathText(const fs::path& path) {
    return utf8Text(path.native());
}

std::string ownProgram() {
    std::wstring program(kLongestPath, L'\0');
    const DWORD length = GetModuleFileNameW(nullptr, program.data(), kLongestPath);
    if (length == 0 || length >= kLongestPath) {
        return "";
    }
    program.resize(length);
    return utf8Text(program);
}

std::string workingDirectory() {
    std::error_code unreadable;
    return pathText(fs::current_path(unreadable));
}

} // namespace vessa::platform
