// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/ModelQueue.h"

#include "assets/PictureQueue.h"
#include "assets/ReadAheadQueue.h"
#include "platform/DataPath.h"

namespace vessa::assets {

namespace {

bool importNow(const std::string& dataPath, ImportedModel& model) {
    return importModel(vessa::platform::nativePath(dataPath), model);
}

struct ReadModel {
    bool read = false; // false when Assimp could not read it
    ImportedModel model;
};

// One helper: the models are few, and the pictures each one names go to the picture queue's
// helpers as soon as it is read.
constexpr unsigned modelHelpers = 1;

ReadModel readAndQueuePictures(PictureQueue& pictures, const std::string& dataPath) {
    ReadModel read;
    read.read = importNow(dataPath, read.model);
    if (read.read) {
        for (const std::string& picture : ModelQueue::picturesOf(dataPath, read.model)) {
            pictures.prefetch(picture, PictureQueue::Order::Next, PictureQueue::Preparation::WidenedWithMipmaps);
        }
    }
    return read;
}

} // namespace

// Its destructor ends the helper.
struct ModelQueue::Reader {
    explicit Reader(PictureQueue& pictures)
        : queue(vessa::platform::helperThreads(modelHelpers),
                [&pictures](const std::string& dataPath, const std::monostate&) {
                    return readAndQueuePictures(pictures, dataPath);
                }) {}

    ReadAheadQueue<ReadModel> queue;
};

ModelQueue::ModelQueue(PictureQueue& pictures) : reader(std::make_unique<Reader>(pictures)) {}

ModelQueue::~ModelQueue() = default;

void ModelQueue::prefetch(const std::string& dataPath) {
    reader->queue.add(dataPath, {}, ReadAheadQueue<ReadModel>::Place::Back);
}

bool ModelQueue::take(const std::string& dataPath, ImportedModel& model) {
    std::optional<ReadModel> read = reader->queue.take(dataPath);
    if (!read) {
        // Not asked for, or not started on: read here rather than wait.
        return importNow(dataPath, model);
    }
    model = std::move(read->model);
    return read->read;
}

void ModelQueue::stop() {
    reader->queue.stop();
}

std::vector<std::string> ModelQueue::picturesOf(const std::string& dataPath, const ImportedModel& model) {
    std::vector<std::string> pictures;
    const std::string directory = platform::directoryOf(dataPath);
    for (const ImportedModel::Material& material : model.materials) {
        if (material.hasTexture) {
            pictures.push_back(directory + material.texture);
        }
    }
    return pictures;
}

} // namespace vessa::assets
