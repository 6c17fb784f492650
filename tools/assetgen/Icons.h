// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

// The game's icon for the desktop menus: the player's ship before a disc of deep space with the
// blue glow of the help poster, drawn anew for every size of the hicolor icon theme.
namespace icons {

// Writes <hicolor folder>/<n>x<n>/apps/quendra.png for every usual size of the theme, 16 to 256,
// and, with a path given, the same pictures in the Windows icon file the program carries.
bool writeAll(const std::string& hicolorFolder, const std::string& windowsIcon = "");

} // namespace icons
