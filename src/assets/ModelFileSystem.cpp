// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/ModelFileSystem.h"

#include "assets/MaterialLibraryCheck.h"

#include <assimp/IOStream.hpp>
#include <assimp/MemoryIOWrapper.h>

#include <cstring>
#include <memory>
#include <vector>

namespace vessa::assets {

namespace {
// A stream that counts itself among the open ones until it is deleted; Assimp deletes some
// streams itself rather than closing them through the file system.
class CountedStream : public Assimp::IOStream {
public:
    // Takes over `stream` and keeps a reference to the file system's counter, so the file system
    // has to outlive each stream it hands out.
    CountedStream(Assimp::IOStream* stream, int& openStreams) : stream(stream), openStreams(openStreams) {
        ++openStreams;
    }
    ~CountedStream() override { --openStreams; }

    size_t Read(void* buffer, size_t size, size_t count) override { return stream->Read(buffer, size, count); }
    size_t Write(const void* buffer, size_t size, size_t count) override { return stream->Write(buffer, size, count); }
    aiReturn Seek(size_t offset, aiOrigin origin) override { return stream->Seek(offset, origin); }
    size_t Tell() const override { return stream->Tell(); }
    size_t FileSize() const override { return stream->FileSize(); }
    void Flush() override { stream->Flush(); }

private:
    std::unique_ptr<Assimp::IOStream> stream;
    int& openStreams;
};

// The whole stream, which is deleted; empty when it cannot be read.
std::vector<char> readAll(Assimp::IOStream* opened) {
    const std::unique_ptr<Assimp::IOStream> stream(opened);
    std::vector<char> bytes(stream->FileSize());
    // An empty file skips the read, and a short read throws away what did arrive: the caller sees
    // the same empty vector in both cases.
    const bool read = bytes.empty() || stream->Read(bytes.data(), 1, bytes.size()) == bytes.size();
    return read ? bytes : std::vector<char>();
}
} // namespace

ModelFileSystem::ModelFileSystem(const std::string& extension, const void* bytes, std::size_t size)
    : memoryName(kMemoryName + extension), memory(static_cast<const unsigned char*>(bytes)), memorySize(size) {}

// Without bytes nothing counts as in memory, so a default-constructed file system takes every name
// to disk.
bool ModelFileSystem::inMemory(const char* file) const {
    return memory && std::strncmp(file, kMemoryName, std::strlen(kMemoryName)) == 0;
}

bool ModelFileSystem::Exists(const char* file) const {
    return inMemory(file) || DefaultIOSystem::Exists(file);
}

Assimp::IOStream* ModelFileSystem::Open(const char* file, const char* mode) {
    Assimp::IOStream* stream =
        inMemory(file) ? new Assimp::MemoryIOStream(memory, memorySize) : DefaultIOSystem::Open(file, mode);
    if (!stream) {
        return nullptr;
    }
    // Opening the model takes the count from 0 to 1, so a library it names finds 1 and goes on to
    // the check below. Once all streams are deleted the count is back at 0, and the next file
    // passes unchecked as the model.
    if (openStreams == 0) { // the model
        return new CountedStream(stream, openStreams);
    }
    const std::vector<char> library = readAll(stream);
    if (library.empty() || !isSoundMaterialLibrary(library.data(), library.size())) {
        return nullptr;
    }
    // `library` ends with this call while the stream lives on, so the bytes get an array of their
    // own. The `true` below hands that array to the stream, which frees it with delete[], hence
    // new[].
    auto* copy = new uint8_t[library.size()];
    std::memcpy(copy, library.data(), library.size());
    return new CountedStream(new Assimp::MemoryIOStream(copy, library.size(), true), openStreams);
}

} // namespace vessa::assets
