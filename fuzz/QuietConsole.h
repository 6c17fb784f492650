// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdio>
#include <iostream>
#include <streambuf>

namespace quendra::fuzz {

// The game tells the console about every file it refuses; at thousands of inputs a second that
// would bury libFuzzer's own lines. Standard output goes nowhere in a fuzz target; standard error
// keeps libFuzzer's progress and every sanitizer report.
inline void quietConsole() {
    class Discard : public std::streambuf {
    protected:
        int overflow(int c) override { return traits_type::not_eof(c); }
    };
    static Discard discard;
    std::cout.rdbuf(&discard);
    if (!std::freopen("/dev/null", "w", stdout)) { // printf from the game and its libraries
        std::perror("fuzz target: cannot quiet standard output");
    }
}

} // namespace quendra::fuzz
