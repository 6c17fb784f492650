// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Counts the blocks Bullet has allocated and not yet freed, through its allocator hook, while an
// instance lives: a test compares the count before and after the work it checks for leaks.
#include <LinearMath/btAlignedAllocator.h>

#include <cstddef>
#include <cstdlib>

namespace quendra::test {

class BulletBlockCounter {
public:
    BulletBlockCounter() { btAlignedAllocSetCustom(allocate, release); }
    ~BulletBlockCounter() { btAlignedAllocSetCustom(nullptr, nullptr); }
    BulletBlockCounter(const BulletBlockCounter&) = delete;
    BulletBlockCounter& operator=(const BulletBlockCounter&) = delete;

    long blocks() const { return live(); }

private:
    static long& live() {
        static long count = 0;
        return count;
    }
    static void* allocate(std::size_t size) {
        ++live();
        return std::malloc(size);
    }
    static void release(void* block) {
        live() -= block != nullptr;
        std::free(block);
    }
};

} // namespace quendra::test
