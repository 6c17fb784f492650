// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/MappedFile.h"

#include "platform/FilePath.h"

#include <windows.h>

#include <cstdint>

namespace vessa::platform {

MappedFile::MappedFile(const std::string& nativePath) {
    const HANDLE file = CreateFileW(filePath(nativePath).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return;
    }
    LARGE_INTEGER size{};
    // A folder or a device has no bytes to map; an empty file cannot be mapped at all.
    if (GetFileType(file) == FILE_TYPE_DISK && GetFileSizeEx(file, &size) && size.QuadPart > 0 &&
        static_cast<std::uint64_t>(size.QuadPart) <= SIZE_MAX) {
        const HANDLE mapping = CreateFileMappingW(file, nullptr, PAGE_READONLY, 0, 0, nullptr);
        if (mapping) {
            if (const void* view = MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0)) {
                data = static_cast<const unsigned char*>(view);
                length = static_cast<std::size_t>(size.QuadPart);
            }
            CloseHandle(mapping); // the view keeps the mapping and the file
        }
    }
    CloseHandle(file);
}

MappedFile::~MappedFile() {
    if (data) {
        UnmapViewOfFile(data);
    }
}

} // namespace vessa::platform
