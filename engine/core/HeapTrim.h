#pragma once
// Gives the heap's free pages back to the system. The allocator keeps what a
// scene, a drawing or a closed font freed inside the heap, resident, until it
// is reused; a program that sits still for hours should not hold it.
#include <cstddef>

namespace engine::HeapTrim {

// Bytes the heap holds free now (0 where the allocator cannot tell).
std::size_t FreeBytes();
// Returns the free pages to the system when more than `slack` bytes lie free;
// true when it did.
bool Release(std::size_t slack);

}  // namespace engine::HeapTrim
