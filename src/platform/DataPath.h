// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

namespace vessa::platform {

// Data paths are written with backslashes everywhere in the game ("data\models\cube.obj");
// this turns one into the path to hand to the operating system. A path below "data\" is
// looked up with dataFile() for the working directory and this program; any other path only
// has its separators turned.
std::string nativePath(const std::string& dataPath);

// Where to read the file `belowData` (a path below "data/", with '/' separators) from. A copy in
// the data folder below the working directory wins (a build folder, or a player's own data);
// otherwise the one installed with the game, found from the program's own place so that a moved
// installation still works: <prefix>/bin/quendra (or <prefix>/games/quendra, as the Debian
// package has it) reads <prefix>/share/quendra, and quendra.exe on Windows the data folder
// beside it. Paths are UTF-8 (FilePath.h). Looked up file by file, so that an unrelated
// "data" folder where the game is started (a home folder's, say) hides nothing. When neither has
// the file it is "data/" + belowData, and the open fails there.
std::string dataFile(const std::string& belowData, const std::string& workingDirectory, const std::string& program);

// The path up to and including its last '\' or '/', or "" when it has neither.
std::string directoryOf(const std::string& path);

} // namespace vessa::platform
