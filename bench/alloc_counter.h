#pragma once
// Counts heap allocations through a replaced global operator new, so benchmarks can report
// how many allocations a path makes per iteration.

#include <cstdint>

namespace bench {

std::uint64_t AllocationCount();

// Allocations made between construction and Count().
class AllocationScope {
public:
    AllocationScope() : _start(AllocationCount()) {}
    std::uint64_t Count() const { return AllocationCount() - _start; }

private:
    std::uint64_t _start;
};

}  // namespace bench
