#include "assets/Mesh.h"
#include "platform/DataPath.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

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

// Where "data\" leads, for a game started from a folder with or without a data folder below it,
// from a program with or without an installed data folder beside it (<prefix>/share/quendra).
TEST(DataPathTest, DataFolderPrefersTheWorkingDirectoryThenTheInstallation) {
    namespace fs = std::filesystem;
    const quendra::test::TempDir root;
    const fs::path withData = root.path / "with-data";
    const fs::path withoutData = root.path / "without-data";
    const fs::path dataIsAFile = root.path / "data-is-a-file";
    const fs::path installed = root.path / "usr";
    const fs::path moved = root.path / "opt" / "games";
    const fs::path bare = root.path / "bare";
    for (const fs::path& folder : {withData / "data", withoutData, dataIsAFile, installed / "bin",
                                   installed / "share" / "quendra", moved / "bin", moved / "share" / "quendra",
                                   bare / "bin"}) {
        fs::create_directories(folder);
    }
    std::ofstream(dataIsAFile / "data") << "not a folder";

    struct Case {
        fs::path workingDirectory;
        std::string program;
        std::string expected;
    };
    const std::string installedData = (installed / "share" / "quendra").string();
    const Case cases[] = {
        {withData, (installed / "bin" / "quendra").string(), "data"},
        {withoutData, (installed / "bin" / "quendra").string(), installedData},
        {dataIsAFile, (installed / "bin" / "quendra").string(), installedData},
        {withoutData, (moved / "bin" / "quendra").string(), (moved / "share" / "quendra").string()},
        {withoutData, (bare / "bin" / "quendra").string(), "data"},
        {withoutData, "", "data"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(vessa::platform::dataFolder(c.workingDirectory.string(), c.program), c.expected)
            << "started in " << c.workingDirectory << " as " << c.program;
    }
}
