// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <filesystem>
#include <string>

namespace vessa::platform {

// The game keeps every path as UTF-8 text. These turn one into the system's own path and back:
// on Linux the bytes as they are; on Windows UTF-16, so that a folder such as
// C:\Users\Jörg\Spiele\Quendra opens as it is named, whatever the system's code page. Bytes that
// are no UTF-8 (a damaged material library's texture name) still give a path that simply is not
// there, never an exception.
std::filesystem::path filePath(const std::string& text);
std::string pathText(const std::filesystem::path& path);

// The running program's own file, every link followed; "" when the system does not say.
std::string ownProgram();
// The working directory; "" when it cannot be read.
std::string workingDirectory();

} // namespace vessa::platform
