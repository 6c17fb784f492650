#include "assets/ModelFileSystem.h"

#include "assets/MaterialLibraryCheck.h"

#include <assimp/IOStream.hpp>
#include <assimp/MemoryIOWrapper.h>

#include <cctype>
#include <cstring>
#include <vector>

namespace {
bool isMaterialLibrary(const char* file) {
    const std::size_t length = std::strlen(file);
    static const char kExtension[] = ".mtl";
    const std::size_t extension = sizeof kExtension - 1;
    if (length < extension) {
        return false;
    }
    for (std::size_t i = 0; i < extension; ++i) {
        if (std::tolower(static_cast<unsigned char>(file[length - extension + i])) != kExtension[i]) {
            return false;
        }
    }
    return true;
}

// The whole stream, which is closed; empty when it cannot be read.
std::vector<char> readAll(Assimp::IOSystem& system, Assimp::IOStream* stream) {
    std::vector<char> bytes(stream->FileSize());
    const bool read = bytes.empty() || stream->Read(bytes.data(), 1, bytes.size()) == bytes.size();
    system.Close(stream);
    return read ? bytes : std::vector<char>();
}
} // namespace

ModelFileSystem::ModelFileSystem(const void* bytes, std::size_t size)
    : memory(static_cast<const unsigned char*>(bytes)), memorySize(size) {}

bool ModelFileSystem::inMemory(const char* file) const {
    return memory && std::strncmp(file, kMemoryName, std::strlen(kMemoryName)) == 0;
}

bool ModelFileSystem::Exists(const char* file) const {
    return inMemory(file) || DefaultIOSystem::Exists(file);
}

Assimp::IOStream* ModelFileSystem::Open(const char* file, const char* mode) {
    Assimp::IOStream* stream =
        inMemory(file) ? new Assimp::MemoryIOStream(memory, memorySize) : DefaultIOSystem::Open(file, mode);
    if (!stream || !isMaterialLibrary(file)) {
        return stream;
    }
    const std::vector<char> library = readAll(*this, stream);
    if (library.empty() || !isSoundMaterialLibrary(library.data(), library.size())) {
        return nullptr;
    }
    auto* copy = new uint8_t[library.size()];
    std::memcpy(copy, library.data(), library.size());
    return new Assimp::MemoryIOStream(copy, library.size(), true);
}
