// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

namespace vessa::platform {

// UTF-8 to the UTF-16 that Windows' wide functions take, and back. Bytes that are no UTF-8 become
// U+FFFD rather than an error: such a name then names no file, and the open fails as for a
// missing one.
std::wstring wideText(const std::string& utf8);
std::string utf8Text(const std::wstring& wide);

} // namespace vessa::platform
