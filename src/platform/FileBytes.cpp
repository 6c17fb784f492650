// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FileBytes.h"

#include "platform/FilePath.h"

#include <fstream>

namespace vessa::platform {

bool readFileBytes(const std::string& nativePath, std::vector<unsigned char>& bytes) {
    bytes.clear();
    std::ifstream in(filePath(nativePath), std::ios::binary | std::ios::ate);
    if (!in) {
        return false;
    }
    const std::streamoff size = in.tellg();
    if (size < 0) {
        return false;
    }
    bytes.resize(static_cast<std::size_t>(size));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), size);
    // A file that shrank while being read gives what it still had.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return !in.bad();
}

} // namespace vessa::platform
