// SPDX-License-Identifier: GPL-3.0-or-later
// FreeImage's plugin list, which every load goes through, with the start and end that its shared
// library on Linux runs when it is loaded and unloaded: so a program linking this static library
// reads pictures as it does there, without calls of its own. Only the built-in plugins are
// registered: no plugin DLL (*.fip) beside the program is ever loaded.
#include "Plugin.cpp"

namespace {
struct FreeImageStart {
    FreeImageStart() { FreeImage_Initialise(TRUE); }
    ~FreeImageStart() { FreeImage_DeInitialise(); }
};
const FreeImageStart freeImageStart;
}
