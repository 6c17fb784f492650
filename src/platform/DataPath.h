#pragma once
#include <string>

namespace vessa::platform {

// Data paths are written with backslashes everywhere in the game ("data\models\cube.obj");
// this turns one into the path to hand to the operating system. A path below "data\" is
// looked up in dataFolder() for the working directory and this program; any other path only
// has its separators turned.
std::string nativePath(const std::string& dataPath);

// The folder that "data\" stands for. The data folder below the working directory wins when
// there is one (a build folder, or a player's own data); otherwise it is the folder installed
// with the game, found from the program's own place so that a moved installation still works:
// <prefix>/bin/quendra reads <prefix>/share/quendra. When neither exists it stays "data", and
// the opens fail naming the path the game asked for.
std::string dataFolder(const std::string& workingDirectory, const std::string& program);

} // namespace vessa::platform
