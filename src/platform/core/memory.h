#pragma once

namespace snug::Memory {

// Hands the memory that the allocator keeps of what was freed back to the system. It costs a few
// milliseconds, so it is for a moment such as the end of a load, which reads, parses and rasterises
// far more than it keeps: the allocator would otherwise hold on to the difference.
void GiveBackFreed();

}  // namespace snug::Memory
