// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/DataPath.h"

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace vessa::platform {

namespace fs = std::filesystem;

namespace {
constexpr std::string_view kLocalDataFolder = "data/";
// Where the data folder lies from the program in an installation; the install rules of the
// build put the two there.
const char* const kInstalledDataFromProgram = "../share/quendra";
// Linux names the running program's file here, with every link followed.
const char* const kOwnProgram = "/proc/self/exe";

bool isThere(const fs::path& path) {
    std::error_code error;
    return fs::exists(path, error);
}
} // namespace

std::string dataFile(const std::string& belowData, const std::string& workingDirectory, const std::string& program) {
    const std::string local = std::string(kLocalDataFolder) + belowData;
    if (isThere(fs::path(workingDirectory) / local) || program.empty()) {
        return local;
    }
    const fs::path installed =
        (fs::path(program).parent_path() / kInstalledDataFromProgram / belowData).lexically_normal();
    return isThere(installed) ? installed.string() : local;
}

std::string nativePath(const std::string& dataPath) {
    std::string path = dataPath;
    std::replace(path.begin(), path.end(), '\\', '/');
    if (path.compare(0, kLocalDataFolder.size(), kLocalDataFolder) != 0) {
        return path;
    }
    // Looked up at every open: opens are few, and the working directory may change between them.
    // Either comes back empty when it cannot be read: then the other decides.
    std::error_code noWorkingDirectory, noProgram;
    const fs::path workingDirectory = fs::current_path(noWorkingDirectory);
    const fs::path program = fs::read_symlink(kOwnProgram, noProgram);
    return dataFile(path.substr(kLocalDataFolder.size()), workingDirectory.string(), program.string());
}

} // namespace vessa::platform

std::string directoryOf(const std::string& path) {
    const auto slash = path.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}
