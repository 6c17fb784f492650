// SPDX-License-Identifier: GPL-3.0-or-later
// Model files: any bytes through the game's Assimp import, importModelBytes with the game's
// import steps and file system (the body of Mesh::loadModel before anything goes to OpenGL),
// read as a file named ".obj" like every model the game loads. Assimp then picks its reader as it
// would for such a file. A material library the model names but that is missing makes Assimp
// fall back to one named like the model, which is the input itself: so the same bytes are read
// as a material library too, through the game's check of those.
#include "QuietConsole.h"
#include "assets/ModelImport.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    quendra::fuzz::quietConsole();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vessa::assets::ImportedModel model;
    vessa::assets::importModelBytes(data, size, "obj", model);
    return 0;
}
