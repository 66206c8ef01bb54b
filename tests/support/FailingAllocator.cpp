/*
 * Replaces the global operator new and delete with malloc and free behind one countdown. A request
 * passes through MayAllocate, which takes one from the budget a living AllocationFailure has set
 * and, at zero, refuses until that object is destroyed. The state is shared by the whole process,
 * so two such objects must not overlap: the second overwrites the first's budget, and the end of
 * either disarms both.
 */
#include "tests/support/FailingAllocator.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace test_support {

namespace {

std::atomic<bool> armed{false};
std::atomic<std::size_t> allowed{0};
std::atomic<bool> refused{false};

} // namespace

bool MayAllocate() {
    if (!armed.load(std::memory_order_relaxed))
        return true;
    std::size_t left = allowed.load();
    // A failed exchange reloads `left`, so threads never spend the same unit, and zero is never
    // decremented, which would wrap. With a budget of 2, two requests pass and the third is
    // refused.
    while (left > 0 && !allowed.compare_exchange_weak(left, left - 1)) {
    }
    if (left > 0)
        return true;
    refused = true;
    return false;
}

namespace {

void *Allocate(std::size_t bytes) noexcept {
    if (!MayAllocate())
        return nullptr;
    // malloc(0) may return null, which would look like a refusal.
    return std::malloc(bytes ? bytes : 1);
}

void *AllocateOrThrow(std::size_t bytes) {
    void *p = Allocate(bytes);
    if (!p)
        throw std::bad_alloc();
    return p;
}

} // namespace

AllocationFailure::AllocationFailure(std::size_t after) {
    refused = false;
    allowed = after;
    armed = true;
}

AllocationFailure::~AllocationFailure() {
    armed = false;
}

bool AllocationFailure::Happened() const {
    return refused;
}

} // namespace test_support

// Every replaceable form that takes its memory from the heap, so that no memory from one form is
// given back through another.
void *operator new(std::size_t bytes) {
    return test_support::AllocateOrThrow(bytes);
}
void *operator new[](std::size_t bytes) {
    return test_support::AllocateOrThrow(bytes);
}
void *operator new(std::size_t bytes, const std::nothrow_t &) noexcept {
    return test_support::Allocate(bytes);
}
void *operator new[](std::size_t bytes, const std::nothrow_t &) noexcept {
    return test_support::Allocate(bytes);
}
void operator delete(void *p) noexcept {
    std::free(p);
}
void operator delete[](void *p) noexcept {
    std::free(p);
}
void operator delete(void *p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void *p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void *p, const std::nothrow_t &) noexcept {
    std::free(p);
}
void operator delete[](void *p, const std::nothrow_t &) noexcept {
    std::free(p);
}
