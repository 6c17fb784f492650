// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FilePath.h"
#include "platform/DataPath.h"
#include "platform/FileBytes.h"
#include "platform/MappedFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

using namespace vessa::platform;

namespace {
// A player's folder named in letters beyond ASCII, as Windows users' folders often are.
const char* const kPlayersFolder = "J\xC3\xB6rg/Spiele/Quendra";
const std::string kContent = "void main() {}\n";
} // namespace

TEST(FilePathTest, EveryReaderOpensAFileInAFolderNamedInOtherLetters) {
    const quendra::test::TempDir root;
    const std::string folder = pathText(root.path) + "/" + kPlayersFolder;
    std::filesystem::create_directories(filePath(folder + "/data/shaders"));
    const std::string file = folder + "/data/shaders/a.vert";
    // Binary mode keeps the newline as one byte on Windows too, so the bytes read back can equal
    // kContent exactly.
    std::ofstream(filePath(file), std::ios::binary) << kContent;

    std::vector<unsigned char> bytes;
    ASSERT_TRUE(readFileBytes(file, bytes)) << file;
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), kContent);
    const MappedFile mapped(file);
    ASSERT_NE(mapped.bytes(), nullptr) << file;
    EXPECT_EQ(std::string(mapped.bytes(), mapped.bytes() + mapped.size()), kContent);

    // The game started there finds its data beside itself, and the path it gives opens.
    const std::string found = dataFile("shaders/a.vert", pathText(root.path), folder + "/quendra.exe");
    // The working directory passed above has no data folder of its own, so the path found is the
    // one beside the program; opening it shows that the non-ASCII letters survived the lookup.
    EXPECT_TRUE(readFileBytes(found, bytes)) << found;
    EXPECT_EQ(filePath(pathText(filePath(file))), filePath(file)) << "the text of a path names the same path";
}

// The byte FF occurs nowhere in UTF-8, and C3 must be followed by a continuation byte, which the
// dot is not. Both readers have to answer with a plain failure, false or a null pointer.
TEST(FilePathTest, ANameThatIsNoUtf8OpensNothingAndThrowsNothing) {
    std::vector<unsigned char> bytes;
    EXPECT_FALSE(readFileBytes("data/\xFF\xFE.png", bytes));
    EXPECT_EQ(MappedFile("data/\xC3.png").bytes(), nullptr);
}

TEST(FilePathTest, TheProgramAndTheWorkingDirectoryAreKnown) {
    // The paths come back as text, so they go through filePath before the filesystem library sees
    // them.
    EXPECT_TRUE(std::filesystem::exists(filePath(ownProgram()))) << ownProgram();
    EXPECT_TRUE(std::filesystem::is_directory(filePath(workingDirectory()))) << workingDirectory();
}
