// Model files: any bytes through the game's Assimp import, importModelBytes with the game's
// import steps (the body of Mesh::loadModel before anything goes to OpenGL), read as a file named
// ".obj" like every model the game loads. Assimp then picks its reader as it would for such a
// file. Material libraries named inside are not read (they are other files).
#include "QuietConsole.h"
#include "assets/ModelImport.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    quendra::fuzz::quietConsole();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vessa::scene::ImportedModel model;
    vessa::scene::importModelBytes(data, size, "obj", model);
    return 0;
}
