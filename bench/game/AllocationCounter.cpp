// SPDX-License-Identifier: GPL-3.0-or-later
#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

extern "C" {
// Replaces the program's malloc family and its global operator new and delete with versions that
// count a call and hand the work to glibc. The operators call __libc_malloc directly, so one C++
// allocation is not counted a second time as a malloc. Both totals only grow, so a caller reads
// them before and after a stretch of work and subtracts.
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* pointer, size_t size);
}

namespace {
// Constant-initialised, so allocations made by static constructors before main already find a
// valid counter.
std::atomic<std::uint64_t> newCalls{0};
std::atomic<std::uint64_t> mallocCalls{0};
// Each thread has its own flag, starting false, so C allocations go uncounted on a thread until it
// marks itself.
thread_local bool onMainThread = false;

void* counted(std::size_t size) {
    newCalls.fetch_add(1, std::memory_order_relaxed);
    // A request for zero bytes becomes one byte, since operator new must not return null on
    // success.
    if (void* p = __libc_malloc(size ? size : 1)) {
        return p;
    }
    throw std::bad_alloc();
}

void* countedAligned(std::size_t size, std::align_val_t alignment) {
    newCalls.fetch_add(1, std::memory_order_relaxed);
    void* p = nullptr;
    // posix_memalign reports failure through its return value, so that is tested rather than the
    // pointer.
    if (posix_memalign(&p, static_cast<std::size_t>(alignment), size ? size : 1) != 0) {
        throw std::bad_alloc();
    }
    return p;
}
} // namespace

// glibc lets a program supply malloc itself; the others keep glibc's own, which free the
// same blocks.
extern "C" void* malloc(size_t size) {
    if (onMainThread) {
        mallocCalls.fetch_add(1, std::memory_order_relaxed);
    }
    return __libc_malloc(size);
}
extern "C" void* calloc(size_t count, size_t size) {
    if (onMainThread) {
        mallocCalls.fetch_add(1, std::memory_order_relaxed);
    }
    return __libc_calloc(count, size);
}
extern "C" void* realloc(void* pointer, size_t size) {
    // Each call counts once, even if the block shrinks or stays in place.
    if (onMainThread) {
        mallocCalls.fetch_add(1, std::memory_order_relaxed);
    }
    return __libc_realloc(pointer, size);
}

void* operator new(std::size_t size) {
    return counted(size);
}
void* operator new[](std::size_t size) {
    return counted(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    // The nothrow forms count too, but pass a null result on instead of throwing.
    newCalls.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    newCalls.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size ? size : 1);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return countedAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return countedAligned(size, alignment);
}
void operator delete(void* p) noexcept {
    // Blocks from __libc_malloc and posix_memalign both go back through free, so every delete form
    // can do the same.
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

std::uint64_t AllocationCounter::operatorNewCalls() {
    return newCalls.load();
}
std::uint64_t AllocationCounter::mainThreadMallocCalls() {
    return mallocCalls.load();
}
void AllocationCounter::markMainThread() {
    // Marks the calling thread, whichever it is.
    onMainThread = true;
}
