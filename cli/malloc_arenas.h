// How many heaps the C library's allocator keeps for a tool's threads.
#pragma once

namespace morvane::cli {

// Keeps the allocator to a few heaps for all the threads of the run. By default every thread that
// allocates gets a heap of its own, and setting one up (a large mapping, its first pages) costs a
// search on every core more than the allocations it serves: the search's threads allocate only a
// block of solutions now and then. A loose puzzle solved in a few milliseconds
// (bench/loose/L1: 12.7 -> 10.7 ms, the whole process) waited on it most.
void FewMallocArenas();

}  // namespace morvane::cli
