#pragma once
// The task heap: one fixed arena from which every task object, task-list head,
// state record and task-owned block is taken. A scene change throws it away as a
// whole (MallocInit), so game code never frees what a scene allocated.
//
// The arena is addressed in 32-bit words. Each block has a header, two links,
// the payload and a trailer. The links of a block in use hold word indexes
// rather than payload addresses, which a 32-bit word cannot hold on a 64-bit
// build.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kwal {

// 524,288 bytes. Task nodes and state records hold 64-bit pointers and are
// about twice their 32-bit size, so the arena is four times the 131,072 bytes a
// 32-bit build needs; busy scenes keep room for over a thousand tasks.
inline constexpr int kTaskHeapWords = 131072;
inline constexpr std::size_t kTaskHeapAlignment = 16;
// Header bit of a block that is a member (not the anchor) of an owned-block ring.
inline constexpr std::int32_t kOwnedRingMemberBit = 0x40000000;
// Where the task serial numbers start again after every MallocInit.
inline constexpr std::int32_t kFirstTaskSerial = 0x10000;

// Discards every block and rebuilds the arena as one free block. Returns 1.
int MallocInit();

// A block of at least `size` bytes, 16-byte aligned, contents not cleared; null
// when no free block is large enough (reported with a KZ_ERROR line).
[[nodiscard]] void* TaskAlloc(std::size_t size);

// Frees a block by its payload address; a ring anchor (or a block standing alone)
// takes its whole owned-block ring with it, a ring member goes alone. Returns 1,
// or 0 when the pointer is not a block in use or the arena around it is damaged;
// such a free is refused and reported, and the arena is left as it was.
int TaskFree(void* block);

// Allocates like TaskAlloc and links the new block into the owned-block ring of
// `anchor` (a block in use), so that freeing the anchor frees it too. Tasks use
// OwnedAlloc (engine/task_system.h), which passes their own block.
[[nodiscard]] void* TaskAllocInRing(void* anchor, std::size_t size);

// Clears word 0 so that the next MallocInit skips its clearing walk; the
// game-wide start does this once, before the first MallocInit.
void ForgetTaskHeapContents();

// Hands out the next task serial number (65,536 upwards, restarted by MallocInit).
std::int32_t TakeTaskSerial();

// ---- Inspection, for tests and diagnostics ----

struct TaskHeapBlock {
  std::int32_t index;  // word index of the header
  std::int32_t words;  // size in words, header to trailer
  bool free;
  bool ring_member;  // bit 30 of the header
  friend bool operator==(const TaskHeapBlock&, const TaskHeapBlock&) = default;
};

// Every block between the guards, in address order.
std::vector<TaskHeapBlock> TaskHeapBlocks();
// Header indexes of the free blocks in search order (the first one is tried first).
std::vector<std::int32_t> TaskHeapFreeOrder();
// The raw word at `index` (0 to kTaskHeapWords - 1).
std::int32_t TaskHeapWord(std::int32_t index);
// Header index of the block whose payload starts at `payload`, or -1 when it is
// no payload address of the arena.
std::int32_t TaskHeapBlockIndex(const void* payload);
// Checks every boundary tag, the free list and the coalescing rule; on a fault
// returns false and describes it in *problem.
bool TaskHeapIsConsistent(std::string* problem = nullptr);

}  // namespace kwal
