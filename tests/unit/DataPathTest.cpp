// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/DataPath.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

using namespace vessa::platform;

// Checks three helpers that work on data paths. One cuts a path after its last separator, one
// turns backslashes into slashes, and both are compared with short tables of text. The third
// chooses where a data file is read from: its test builds a temporary tree of folders, then asks
// for the same shader with different pairs of working directory and program path.
TEST(DataPathTest, DirectoryOfKeepsTheLastSeparatorOfEitherKind) {
    // In "data\models/mixed\cube.obj" both kinds of separator occur, and the cut falls after the
    // last one whichever kind it is. The separator stays on the directory, so a file name can be
    // appended directly, and a bare file name gives an empty directory.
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

// Where a data file is read from, for a game started from a folder with or without a data folder
// below it, from a program with or without an installed data folder beside it.
TEST(DataPathTest, DataFileComesFromTheWorkingDirectoryThenTheInstallation) {
    namespace fs = std::filesystem;
    const quendra::test::TempDir root;
    const fs::path withData = root.path / "with-data";
    const fs::path otherData = root.path / "other-data"; // a data folder of something else
    const fs::path withoutData = root.path / "without-data";
    const fs::path installed = root.path / "usr";
    const fs::path moved = root.path / "opt" / "games";
    const fs::path bare = root.path / "bare";
    const fs::path unpacked = root.path / "Quendra"; // the Windows zip and installer: data beside the program
    for (const fs::path& folder :
         {withData / "data" / "shaders", otherData / "data", withoutData, installed / "bin",
          installed / "share" / "quendra" / "shaders", moved / "bin", moved / "share" / "quendra" / "shaders",
          bare / "bin", unpacked / "data" / "shaders"}) {
        fs::create_directories(folder);
    }
    // The folder other-data has a data folder but gets no shader, so the lookup must go by the
    // file itself and not by the folder. The bare tree gets no file either.
    for (const fs::path& file :
         {withData / "data" / "shaders" / "a.vert", installed / "share" / "quendra" / "shaders" / "a.vert",
          moved / "share" / "quendra" / "shaders" / "a.vert", unpacked / "data" / "shaders" / "a.vert"}) {
        std::ofstream(file) << "void main() {}\n";
    }

    struct Case {
        fs::path workingDirectory;
        fs::path program;
        std::string expected;
    };
    // The relative path is the answer in two situations: the working directory has the file, or no
    // place has it, as with the bare tree and the empty program path.
    const std::string local = "data/shaders/a.vert";
    const fs::path game = installed / "bin" / "quendra";
    const std::string installedFile = (installed / "share" / "quendra" / "shaders" / "a.vert").string();
    const Case cases[] = {
        {withData, game, local},
        {otherData, game, installedFile},
        {withoutData, game, installedFile},
        {withoutData, installed / "games" / "quendra", installedFile}, // where the Debian package puts it
        {withoutData, moved / "bin" / "quendra", (moved / "share" / "quendra" / "shaders" / "a.vert").string()},
        {withoutData, bare / "bin" / "quendra", local},
        {withoutData, unpacked / "quendra.exe", (unpacked / "data" / "shaders" / "a.vert").lexically_normal().string()},
        {withData, unpacked / "quendra.exe", local},
        {withoutData, "", local},
    };
    for (const Case& c : cases) {
        // The program paths name files that are never created, and usr/games is not even a folder
        // here, so the installed place has to be worked out from the path's text.
        EXPECT_EQ(vessa::platform::dataFile("shaders/a.vert", c.workingDirectory.string(), c.program.string()),
                  c.expected)
            << "started in " << c.workingDirectory << " as " << c.program;
    }
}
