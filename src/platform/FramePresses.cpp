// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FramePresses.h"

namespace vessa::platform {

namespace {
// Guards both press and wentDown: bitset's set and test throw std::out_of_range, and a negative
// code cast to size_t would become huge.
bool inRange(int code) {
    return code >= 0 && code < FramePresses::kCodes;
}
} // namespace

void FramePresses::press(int code) {
    if (inRange(code)) {
        pressed.set(static_cast<std::size_t>(code));
    }
}

bool FramePresses::wentDown(int code) const {
    return inRange(code) && pressed.test(static_cast<std::size_t>(code));
}

} // namespace vessa::platform
