// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/DataPath.h"

#include "platform/FilePath.h"

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace vessa::platform {

namespace fs = std::filesystem;

namespace {
constexpr std::string_view kLocalDataFolder = "data/";
// Where the data folder lies from the program in an installation, in this order: the Linux
// install rules put it in <prefix>/share/quendra beside <prefix>/bin; the Windows zip and
// installer put a data folder beside quendra.exe.
const char* const kInstalledDataFromProgram[] = {"../share/quendra", "data"};

bool isThere(const fs::path& path) {
    std::error_code error;
    return fs::exists(path, error);
}
} // namespace

std::string dataFile(const std::string& belowData, const std::string& workingDirectory, const std::string& program) {
    const std::string local = std::string(kLocalDataFolder) + belowData;
    if (isThere(filePath(workingDirectory) / filePath(local)) || program.empty()) {
        return local;
    }
    const fs::path programFolder = filePath(program).parent_path();
    for (const char* dataFolder : kInstalledDataFromProgram) {
        const fs::path installed = (programFolder / dataFolder / filePath(belowData)).lexically_normal();
        if (isThere(installed)) {
            return pathText(installed);
        }
    }
    return local;
}

std::string nativePath(const std::string& dataPath) {
    std::string path = dataPath;
    std::replace(path.begin(), path.end(), '\\', '/');
    if (path.compare(0, kLocalDataFolder.size(), kLocalDataFolder) != 0) {
        return path;
    }
    // Looked up at every open: opens are few, and the working directory may change between them.
    // Either comes back empty when it cannot be read: then the other decides.
    return dataFile(path.substr(kLocalDataFolder.size()), workingDirectory(), ownProgram());
}

std::string directoryOf(const std::string& path) {
    const auto slash = path.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

} // namespace vessa::platform
