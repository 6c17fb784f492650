// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FilePath.h"

#include <system_error>

namespace vessa::platform {

namespace fs = std::filesystem;

namespace {
// Linux names the running program's file here, with every link followed.
const char* const kOwnProgram = "/proc/self/exe";
} // namespace

fs::path filePath(const std::string& text) {
    return fs::path(text);
}

std::string pathText(const fs::path& path) {
    return path.string();
}

std::string ownProgram() {
    std::error_code unknown;
    return fs::read_symlink(kOwnProgram, unknown).string();
}

std::string workingDirectory() {
    std::error_code unreadable;
    return fs::current_path(unreadable).string();
}

} // namespace vessa::platform
