// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sound player of the system the game is built for.
#ifdef __EMSCRIPTEN__
#include "platform/PageSoundPlayer.h"
namespace vessa::platform {
using SystemSoundPlayer = PageSoundPlayer;
}
#else
#include "platform/SdlSoundPlayer.h"
namespace vessa::platform {
using SystemSoundPlayer = SdlSoundPlayer;
}
#endif
