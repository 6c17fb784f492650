// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/MappedFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vessa::platform {

// Maps a whole regular file read-only in the constructor and unmaps it in the destructor.
// Whichever step fails, both fields keep their null and zero defaults, and the destructor tests
// for that null.
MappedFile::MappedFile(const std::string& nativePath) {
    const int file = open(nativePath.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) {
        return;
    }
    struct stat status {};
    // mmap refuses a length of zero, so an empty file stops here, as do directories and devices.
    if (fstat(file, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0) {
        void* mapped = mmap(nullptr, static_cast<std::size_t>(status.st_size), PROT_READ, MAP_PRIVATE, file, 0);
        if (mapped != MAP_FAILED) {
            data = static_cast<const unsigned char*>(mapped);
            length = static_cast<std::size_t>(status.st_size);
        }
    }
    close(file); // the mapping keeps the file's pages
}

MappedFile::~MappedFile() {
    if (data) {
        munmap(const_cast<unsigned char*>(data), length);
    }
}

} // namespace vessa::platform
