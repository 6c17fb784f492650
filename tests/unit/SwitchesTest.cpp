// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Switches.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

using namespace vessa::app;

// Pins the table of key switches from two sides: the help text must match letter for letter, and
// the rows must not share a key, a pad action or a flag. Rewording or reordering a help line, or
// ending the text with a newline, fails the first test.
TEST(SwitchesTest, HelpListsEverySwitchInItsOwnWords) {
    EXPECT_EQ(switchHelpText(), "Press 'F2' for FrameTime ON/OFF\n"
                                "Press 'F3' for Line/Wire-Frame\n"
                                "Press 'F4' for SpaceWaste InfoScreen\n"
                                "Press 'F8' for Viewfrustum-Culling on/off\n"
                                "Press 'F9' for Transparency on/off (ship-windshield)\n"
                                "Press 'F10' for SkyBox animation on/off\n"
                                "Press 'B' for BLOOM-Effekt\n"
                                "Press 'F' for turning LENSFARE EFFECT ON/OF\n"
                                "Press 'L' for turning spotlights ON/OF\n"
                                "Press 'C' for changing the camera View");
}

// Two rows on one key or one pad action would flip twice a press, or flip two things.
TEST(SwitchesTest, EachKeyPadActionAndFlagBelongsToOneSwitchThatDoesSomething) {
    std::set<int> keys;
    std::set<vessa::platform::PadAction> actions;
    std::vector<bool GameState::*> flags; // member pointers have no order, only equality
    for (const Switch& row : switches()) {
        // insert() reports false for a value already in the set, so the later of two clashing rows
        // is the one named.
        EXPECT_TRUE(keys.insert(row.key).second) << row.helpLine;
        EXPECT_TRUE(actions.insert(row.padAction).second) << row.helpLine;
        EXPECT_TRUE(row.flag || row.onPress) << row.helpLine;
        // Rows that only have onPress carry a null flag; counting those would report them as
        // duplicates of each other.
        if (row.flag) {
            EXPECT_EQ(std::count(flags.begin(), flags.end(), row.flag), 0) << row.helpLine;
            flags.push_back(row.flag);
        }
    }
    for (int screenKey : {GLFW_KEY_ESCAPE, GLFW_KEY_ENTER, GLFW_KEY_F1}) {
        EXPECT_EQ(keys.count(screenKey), 0u) << "key " << screenKey << " is not a switch";
    }
}
