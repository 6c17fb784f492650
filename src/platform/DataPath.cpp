#include "platform/DataPath.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace vessa::platform {

namespace fs = std::filesystem;

namespace {
// Where the data folder lies from the program in an installation; the install rules of the
// build put the two there.
const char* const kInstalledDataFromProgram = "../share/quendra";
const char* const kLocalDataFolder = "data";
// Linux names the running program's file here, with every link followed.
const char* const kOwnProgram = "/proc/self/exe";

bool isFolder(const fs::path& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

// Whether a path with '/' separators lies below the local data folder, and where it goes on.
bool belowDataFolder(const std::string& path, std::string& rest) {
    const std::string prefix = std::string(kLocalDataFolder) + '/';
    if (path.compare(0, prefix.size(), prefix) != 0) {
        return false;
    }
    rest = path.substr(prefix.size());
    return true;
}
} // namespace

std::string dataFolder(const std::string& workingDirectory, const std::string& program) {
    if (isFolder(fs::path(workingDirectory) / kLocalDataFolder)) {
        return kLocalDataFolder;
    }
    if (!program.empty()) {
        const fs::path installed = (fs::path(program).parent_path() / kInstalledDataFromProgram).lexically_normal();
        if (isFolder(installed)) {
            return installed.string();
        }
    }
    return kLocalDataFolder;
}

std::string nativePath(const std::string& dataPath) {
    std::string path = dataPath;
    std::replace(path.begin(), path.end(), '\\', '/');
    std::string rest;
    if (!belowDataFolder(path, rest)) {
        return path;
    }
    // Looked up at every open: opens are few, and the working directory may change between them.
    // Either comes back empty when it cannot be read: then the other decides.
    std::error_code noWorkingDirectory, noProgram;
    const fs::path workingDirectory = fs::current_path(noWorkingDirectory);
    const fs::path program = fs::read_symlink(kOwnProgram, noProgram);
    const std::string folder = dataFolder(workingDirectory.string(), program.string());
    return folder == kLocalDataFolder ? path : (fs::path(folder) / rest).string();
}

} // namespace vessa::platform
