// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/PadPlugOrder.h"

#include <algorithm>

namespace vessa::platform {

void PadPlugOrder::plugged(int joystick) {
    if (std::find(order.begin(), order.end(), joystick) == order.end()) {
        order.push_back(joystick);
    }
}

void PadPlugOrder::pulledOut(int joystick) {
    order.erase(std::remove(order.begin(), order.end(), joystick), order.end());
}

bool PadPlugOrder::readFirst(const std::function<bool(int, GLFWgamepadstate&)>& read, GLFWgamepadstate& state) const {
    // A joystick without a gamepad mapping (a flight stick, say) is passed over.
    return std::any_of(order.begin(), order.end(), [&](int joystick) { return read(joystick, state); });
}

} // namespace vessa::platform
