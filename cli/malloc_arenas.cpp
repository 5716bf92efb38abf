// How many heaps the C library's allocator keeps for a tool's threads.
#include "cli/malloc_arenas.h"

#include <malloc.h>

namespace morvane::cli {

void FewMallocArenas() {
  // Two: the threads take turns on a heap only at a block of solutions.
  mallopt(M_ARENA_MAX, 2);
}

}  // namespace morvane::cli
