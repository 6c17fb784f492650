// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <array>
#include <cstddef>
#include <cstdlib>
#include <initializer_list>

namespace vessa::render {

// A list of at most N values kept in place: the text layout runs while the HUD is drawn, where
// the game allocates nothing, and no screen has more than a couple of text blocks.
template <typename T, std::size_t N> class FixedList {
public:
    FixedList() = default;
    FixedList(std::initializer_list<T> values) {
        for (const T& value : values) {
            push_back(value);
        }
    }

    void push_back(const T& value) {
        if (count == N) {
            std::abort(); // a screen laid out with more blocks than it has: a fault in the code
        }
        items[count++] = value;
    }
    std::size_t size() const { return count; }
    bool empty() const { return count == 0; }
    const T& operator[](std::size_t i) const { return items[i]; }
    T& operator[](std::size_t i) { return items[i]; }
    const T* begin() const { return items.data(); }
    const T* end() const { return items.data() + count; }

private:
    std::array<T, N> items{};
    std::size_t count = 0;
};

} // namespace vessa::render
