// SPDX-License-Identifier: MIT
#pragma once
// Counts of the process's heap: this binary defines malloc and its kin over
// glibc's own, so Qt's allocations are counted as well as ours.

#include <cstddef>

namespace curvata::memory {

struct HeapCounts {
  std::size_t allocations;  // calls that returned new memory, since the start
  std::size_t bytes_in_use;  // asked for and not yet freed
};

HeapCounts Heap();

}  // namespace curvata::memory
