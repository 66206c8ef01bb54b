#pragma once
// A global allocator for test programs that refuses memory from a chosen allocation on, as a
// system out of memory does: every operator new after that throws std::bad_alloc (the nothrow
// forms return null). Outside an AllocationFailure it simply takes its memory from malloc, so the
// rest of the program, AddressSanitizer's leak checker included, sees an ordinary heap.

#include <cstddef>
#include <new>

namespace test_support {

// While it lives, the allocation `after` allocations from now (0: the very next) and every one
// after it are refused, on any thread.
class AllocationFailure {
public:
    explicit AllocationFailure(std::size_t after);
    ~AllocationFailure();
    AllocationFailure(const AllocationFailure &) = delete;
    AllocationFailure &operator=(const AllocationFailure &) = delete;

    // True once an allocation has been refused.
    bool Happened() const;
};

// Counts one allocation of memory that does not come from operator new (a block of a test's block
// source): false when an AllocationFailure refuses it, as it would refuse operator new.
bool MayAllocate();

// Runs `step` with the nth allocation and all after it refused, for n = 0, 1, 2, ... until a run
// meets no refusal; after each refused run (a std::bad_alloc that `step` let out is caught),
// `check` looks at what the run left and sets things up for the next. Returns how many runs were
// refused. Each run must allocate as the one before did: what the code under test makes once, on
// first use, is to be made before.
template <class Step, class Check> std::size_t ForEachFailingAllocation(Step step, Check check) {
    for (std::size_t after = 0;; ++after) {
        bool refused = false;
        {
            AllocationFailure failure(after);
            try {
                step();
            } catch (const std::bad_alloc &) {
            }
            refused = failure.Happened();
        }
        if (!refused)
            return after;
        check(after);
    }
}

} // namespace test_support
