#include "platform/DataPath.h"

#include <algorithm>

namespace vessa::platform {

std::string nativePath(const std::string& dataPath) {
    std::string path = dataPath;
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

} // namespace vessa::platform
