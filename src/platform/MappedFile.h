// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <string>

namespace vessa::platform {

// A file's bytes mapped into memory, read-only, for as long as the object lives: the pictures are
// read straight from the system's file cache, without a copy.
class MappedFile {
public:
    explicit MappedFile(const std::string& nativePath);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    // Null for a file that could not be opened or mapped, and for an empty one.
    const unsigned char* bytes() const { return data; }
    std::size_t size() const { return length; }

private:
    const unsigned char* data = nullptr;
    std::size_t length = 0;
};

} // namespace vessa::platform
