// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/WideText.h"

#include <windows.h>

#include <climits>

namespace vessa::platform {

// Converts text between UTF-8 and UTF-16 with two system calls each way: the first, given no
// buffer, returns the length needed, and the second fills a string of that size. Empty text, or
// text longer than an int can count, gives an empty string.
std::wstring wideText(const std::string& utf8) {
    if (utf8.empty() || utf8.size() > static_cast<std::size_t>(INT_MAX)) {
        return std::wstring();
    }
    const int bytes = static_cast<int>(utf8.size());
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), bytes, nullptr, 0);
    // The byte count is passed in, so no terminating null is counted: a two-byte "é" gives length
    // 1.
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    if (length > 0) {
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), bytes, wide.data(), length);
    }
    return wide;
}

std::string utf8Text(const std::wstring& wide) {
    if (wide.empty() || wide.size() > static_cast<std::size_t>(INT_MAX)) {
        return std::string();
    }
    const int units = static_cast<int>(wide.size());
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), units, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(length), '\0');
    if (length > 0) {
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), units, utf8.data(), length, nullptr, nullptr);
    }
    return utf8;
}

} // namespace vessa::platform
