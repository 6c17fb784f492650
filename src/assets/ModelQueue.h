// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "assets/ModelImport.h"

#include <memory>
#include <string>
#include <vector>

namespace vessa::assets {

// Models read ahead of their meshes on a helper thread, from the start of the program: Assimp's
// reading of the game's models runs beside the question box and the window's creation instead
// of in the set-up. As soon as a model is read, the pictures it names are queued for decoding
// (PictureQueue), ready for their upload.
class PictureQueue;

class ModelQueue {
public:
    // The pictures of each model read go to `pictures`, which must outlive the queue.
    explicit ModelQueue(PictureQueue& pictures);
    ~ModelQueue(); // ends the helper thread
    ModelQueue(const ModelQueue&) = delete;
    ModelQueue& operator=(const ModelQueue&) = delete;

    // A model file by its "data\..." path, as Mesh::loadModel is given it.
    void prefetch(const std::string& dataPath);
    // The model read by importModel: one the helper has read or is reading (waited for), else
    // read here and now. False when Assimp cannot read it.
    bool take(const std::string& dataPath, ImportedModel& model);
    // Ends the helper thread and forgets the models nobody took.
    void stop();
    // The "data\..." paths of the pictures a model names, as the mesh registers them.
    static std::vector<std::string> picturesOf(const std::string& dataPath, const ImportedModel& model);

private:
    struct Reader;
    std::unique_ptr<Reader> reader;
};

} // namespace vessa::assets
