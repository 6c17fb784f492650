// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/MaterialLibraryCheck.h"

#include <gtest/gtest.h>

#include <string>

using namespace vessa::assets;

// Runs a table of small library texts through isSoundMaterialLibrary and compares its verdicts.
// Only blank lines and comments starting in the first column may stand before the first "newmtl";
// a text with no material at all also passes.
TEST(MaterialLibraryCheckTest, NothingMayComeBeforeTheFirstMaterial) {
    struct Case {
        const char* name;
        // A std::string keeps its length, so the NUL case holds all 26 bytes. Built from a plain
        // literal it would end at "# c", a lone comment, and count as sound.
        std::string library;
        bool sound;
    };
    const Case cases[] = {
        {"as assetgen writes them", "# Quendra materials\n\nnewmtl hull\nKd 1 1 1\nmap_Kd hull.png\n", true},
        {"Windows line ends", "# c\r\n\r\nnewmtl hull\r\nmap_Kd hull.png\r\n", true},
        {"empty", "", true},
        {"comments only", "# nothing\n#\n", true},
        {"texture before any material", "map_Pr x.png\nnewmtl m\n", false},
        {"colour before any material", "# c\nKd 1 1 1\nnewmtl m\n", false},
        // Assimp skips a first line that starts with a blank, and so its "newmtl" too.
        {"indented first material", " newmtl m\nmap_Kd x.png\n", false},
        {"comment not in the first column", "  # c\nnewmtl m\n", false},
        {"misspelt", "newmt m\nmap_Kd x.png\n", false},
        {"form feed ends a comment", "# c\fmap_Pr x.png\nnewmtl m\n", false},
        {"NUL ends a comment", std::string("# c\0map_Pr x.png\nnewmtl m\n", 26), false},
        {"byte order mark", "\xEF\xBB\xBFnewmtl m\n", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isSoundMaterialLibrary(c.library.data(), c.library.size()), c.sound) << c.name;
    }
}
