#pragma once
// Counts the allocations made through the global operator new while counting
// is switched on, on every thread. Linking this library replaces operator
// new in the test program; a program that loads a plug-in module and exports
// its symbols sees the module's allocations too.

namespace QorTestSupport
{
void setAllocationCounting(bool on);
void resetAllocationCount();
long allocationCount();

// Counts for as long as it lives.
class CountedAllocations
{
public:
    CountedAllocations() { setAllocationCounting(true); }
    ~CountedAllocations() { setAllocationCounting(false); }
    CountedAllocations(const CountedAllocations&) = delete;
    CountedAllocations& operator=(const CountedAllocations&) = delete;
};
} // namespace QorTestSupport
