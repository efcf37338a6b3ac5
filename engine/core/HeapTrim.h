#pragma once
// Gives the heap's free pages back to the system. The allocator keeps what a
// scene, a drawing or a closed font freed inside the heap, resident, until it
// is reused; a program that sits still for hours should not hold it. A trim
// walks the heap (tens of microseconds): every few seconds, not every frame.
namespace engine::HeapTrim {

// Large blocks (pictures, drawing buffers) get pages of their own that go back
// to the system when freed, and a free heap top over 1 MB is returned at once;
// the allocator would otherwise raise both bounds as large blocks come and go.
void Configure();
// True when pages went back to the system.
bool Release();

}  // namespace engine::HeapTrim
