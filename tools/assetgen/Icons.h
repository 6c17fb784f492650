#pragma once
#include <string>
#include <vector>

// The game's icon for the desktop menus: the player's ship before a disc of deep space with the
// blue glow of the help poster, drawn anew for every size of the hicolor icon theme.
namespace icons {

// Square sizes in pixels, the usual ones of the hicolor theme.
const std::vector<int>& sizes();
// Writes <hicolor folder>/<n>x<n>/apps/quendra.png for every size.
bool writeAll(const std::string& hicolorFolder);

} // namespace icons
