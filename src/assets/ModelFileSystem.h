#pragma once
#include <assimp/DefaultIOSystem.h>

#include <cstddef>
#include <string>

// The files Assimp reads for a model import: the model and the material libraries it names. Every
// material library is read whole and checked (isSoundMaterialLibrary) before Assimp sees it; one
// that fails is as good as missing, and the model keeps Assimp's default material.
class ModelFileSystem : public Assimp::DefaultIOSystem {
public:
    ModelFileSystem() = default;
    // Also serves `bytes` (which must outlive the import) as the file `kMemoryName` + extension,
    // and as every other file whose name starts with kMemoryName: Assimp's own reading from memory
    // does the same, so its fall-back to a material library named like the model finds the model.
    ModelFileSystem(const void* bytes, std::size_t size);

    static constexpr const char* kMemoryName = "quendra-model-in-memory.";

    bool Exists(const char* file) const override;
    Assimp::IOStream* Open(const char* file, const char* mode = "rb") override;

private:
    bool inMemory(const char* file) const;

    const unsigned char* memory = nullptr;
    std::size_t memorySize = 0;
};
