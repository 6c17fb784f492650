#include "assets/Mesh.h"
#include "platform/DataPath.h"

#include <gtest/gtest.h>

TEST(DataPathTest, DirectoryOfKeepsTheLastSeparatorOfEitherKind) {
    const std::pair<const char*, const char*> cases[] = {
        {"data\\models\\cube.obj", "data\\models\\"},
        {"data/models/cube.obj", "data/models/"},
        {"data\\models/mixed\\cube.obj", "data\\models/mixed\\"},
        {"cube.obj", ""},
        {"", ""},
        {"data\\", "data\\"},
    };
    for (const auto& [path, directory] : cases) {
        EXPECT_EQ(directoryOf(path), directory) << path;
    }
}

TEST(DataPathTest, NativePathTurnsEveryBackslashIntoASlash) {
    EXPECT_EQ(vessa::platform::nativePath("data\\shaders\\vbo_vao.vert"), "data/shaders/vbo_vao.vert");
    EXPECT_EQ(vessa::platform::nativePath("data/models\\a b.png"), "data/models/a b.png");
    EXPECT_EQ(vessa::platform::nativePath(""), "");
}
