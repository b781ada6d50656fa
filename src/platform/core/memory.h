#pragma once

namespace snug::Memory {

// Hands the memory that the allocator keeps of what was freed back to the system. It costs a few
// milliseconds, so it is for a moment such as the end of a load, which reads, parses and rasterises
// far more than it keeps: the allocator would otherwise hold on to the difference.
void GiveBackFreed();

// Lets the threads share at most `count` pools of the allocator's memory, the main thread's among
// them. Each pool keeps what its threads freed for their next allocations, so that many threads
// with a pool each keep much more than they need at any one time. It holds only for pools that are
// yet to be made, and the allocator settles their number when a second thread first allocates: it
// is for the start of a program, before any thread.
void SharePools(int count);

}  // namespace snug::Memory
