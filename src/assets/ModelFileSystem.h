// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <assimp/DefaultIOSystem.h>

#include <cstddef>
#include <string>

namespace vessa::assets {

// The files Assimp reads for the import of one model: the model itself, then the material
// libraries it names. Assimp opens the model several times, but a library only while it reads the
// model, with the model still open: so a file opened while another is open is a material library,
// whatever its name (the model's own included). Such a file is read whole and checked
// (isSoundMaterialLibrary) before Assimp sees it; one that fails is as good as missing, and the
// model keeps Assimp's default material.
class ModelFileSystem : public Assimp::DefaultIOSystem {
public:
    ModelFileSystem() = default;
    // A model held in memory: `bytes` (which must outlive the import) are served as the file
    // kMemoryName + `extension`, and as every other file whose name starts with kMemoryName.
    // Assimp's own reading from memory does the same, so its fall-back to a material library
    // named like the model finds the model.
    ModelFileSystem(const std::string& extension, const void* bytes, std::size_t size);

    static constexpr const char* kMemoryName = "quendra-model-in-memory.";
    // The name to import a model held in memory by.
    const std::string& memoryFile() const { return memoryName; }

    bool Exists(const char* file) const override;
    Assimp::IOStream* Open(const char* file, const char* mode = "rb") override;

private:
    bool inMemory(const char* file) const;

    int openStreams = 0; // streams handed out and not yet closed
    std::string memoryName;
    const unsigned char* memory = nullptr;
    std::size_t memorySize = 0;
};

} // namespace vessa::assets
