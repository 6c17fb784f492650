// SPDX-License-Identifier: GPL-3.0-or-later
// FreeImage's plugin list, which every load goes through, with the start and end that its shared
// library on Linux runs when it is loaded and unloaded: so a program linking this static library
// reads pictures as it does there, without calls of its own. Only the built-in plugins are
// registered, and of those only PNG and JPEG are enabled: no plugin DLL (*.fip) beside the
// program is ever loaded.
#include "Plugin.cpp"

namespace {
struct FreeImageStart {
    FreeImageStart() {
        FreeImage_Initialise(TRUE);
        // The formats registered by name alone stay out of every search by file name or content.
        for (int format = 0; format < FreeImage_GetFIFCount(); ++format) {
            if (format != FIF_PNG && format != FIF_JPEG) {
                FreeImage_SetPluginEnabled(static_cast<FREE_IMAGE_FORMAT>(format), FALSE);
            }
        }
    }
    ~FreeImageStart() { FreeImage_DeInitialise(); }
};
const FreeImageStart freeImageStart;
} // namespace
