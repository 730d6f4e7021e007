#include "engine/task_heap.h"

#include <bitset>
#include <cinttypes>
#include <cstring>

#include "engine/debug_print.h"
#include "platform/log.h"

namespace kwal {
namespace {

// Arena words, relative to its first word:
//   word 0        index of the first block's header; also the free-list sentinel
//   words 1, 2    the sentinel's link 1 (last free block) and link 2 (first free block)
//   first - 1     guard: looks like the trailer of a block in use
//   last word     end marker 1: looks like the header of a block in use
// A free block: header and trailer hold minus its size, link 1 / link 2 the previous
// and next free block in search order (0 = sentinel). A block in use: header and
// trailer hold its size (the header also bit 30 when it is a ring member), link 1 /
// link 2 the previous and next block of its owned-block ring (header indexes).
constexpr std::int32_t kSentinel = 0;
constexpr std::int32_t kLastWord = kTaskHeapWords - 1;
constexpr std::int32_t kEndMarker = 1;
constexpr std::int32_t kWordsPerUnit = 4;          // one 16-byte unit
constexpr std::int32_t kPayloadWord = 3;           // header, link 1, link 2, payload
constexpr std::int32_t kLargestRemainderKept = 4;  // a remainder this small is handed out too
constexpr int kMaxBlocks = kTaskHeapWords / kWordsPerUnit;

alignas(kTaskHeapAlignment) std::byte g_arena[kTaskHeapWords * 4];
// One bit per 16-byte unit, set at the header of every block in use: lets TaskFree
// tell a real block from a stale, foreign or interior pointer in constant time.
std::bitset<kMaxBlocks> g_in_use;
std::int32_t g_first_block = 0;  // 0 until the first MallocInit
std::uint32_t g_next_serial = kFirstTaskSerial;

std::int32_t Word(std::int32_t index) {
  std::int32_t value;
  std::memcpy(&value, g_arena + index * 4, sizeof value);
  return value;
}
void SetWord(std::int32_t index, std::int32_t value) {
  std::memcpy(g_arena + index * 4, &value, sizeof value);
}

std::int32_t Link1(std::int32_t block) { return Word(block + 1); }
std::int32_t Link2(std::int32_t block) { return Word(block + 2); }
void SetLink1(std::int32_t block, std::int32_t value) { SetWord(block + 1, value); }
void SetLink2(std::int32_t block, std::int32_t value) { SetWord(block + 2, value); }

std::int32_t SizeInUse(std::int32_t header) { return header & ~kOwnedRingMemberBit; }
void* Payload(std::int32_t block) { return g_arena + (block + kPayloadWord) * 4; }
std::uint32_t LowAddress(const void* p) {
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(p));
}

std::int32_t UnitOf(std::int32_t block) { return (block - g_first_block) / kWordsPerUnit; }

bool IsUnitStart(std::int32_t block) {
  return g_first_block != 0 && block >= g_first_block && block < kLastWord &&
         (block - g_first_block) % kWordsPerUnit == 0;
}

// A block in use whose boundary tags agree.
bool IsBlockInUse(std::int32_t block) {
  if (!IsUnitStart(block) || !g_in_use[UnitOf(block)]) return false;
  const std::int32_t header = Word(block);
  if (header <= 0) return false;
  const std::int32_t size = SizeInUse(header);
  return size >= kWordsPerUnit && block + size <= kLastWord && Word(block + size - 1) == size;
}

// A free block whose boundary tags agree.
bool IsFreeBlock(std::int32_t block) {
  if (!IsUnitStart(block)) return false;
  const std::int32_t header = Word(block);
  if (header >= 0 || header < -kTaskHeapWords || g_in_use[UnitOf(block)]) return false;
  const std::int32_t size = -header;
  return size >= kWordsPerUnit && block + size <= kLastWord && Word(block + size - 1) == header;
}

void ReportDamage(const char* operation, std::int32_t index) {
  platform::LogError("KZ_ERROR: %s: task heap damaged near word %d; nothing changed", operation, index);
}

void Unlink(std::int32_t block) {
  const std::int32_t previous = Link1(block);
  const std::int32_t next = Link2(block);
  SetLink2(previous, next);
  SetLink1(next, previous);
}

// The most recently freed memory is the first that the next allocation finds.
void PushFront(std::int32_t block) {
  const std::int32_t old_first = Link2(kSentinel);
  SetLink1(block, kSentinel);
  SetLink2(block, old_first);
  SetLink1(old_first, block);
  SetLink2(kSentinel, block);
}

// Returns a block in use to the free list, merging it with free neighbours through
// their boundary tags. Refuses (returns false, changes nothing) when a neighbour's
// tags contradict each other.
bool ReleaseBlock(std::int32_t block, const char* operation) {
  const std::int32_t size = SizeInUse(Word(block));
  const std::int32_t front_trailer = Word(block - 1);
  const std::int32_t front = front_trailer < 0 && front_trailer >= -block ? block + front_trailer : -1;
  const std::int32_t behind = block + size;
  const bool behind_free = Word(behind) < 0;
  if (front_trailer < 0 && (front < 0 || !IsFreeBlock(front))) {
    ReportDamage(operation, block - 1);
    return false;
  }
  if (behind_free && !IsFreeBlock(behind)) {
    ReportDamage(operation, behind);
    return false;
  }

  g_in_use.reset(UnitOf(block));
  std::int32_t start = block;
  std::int32_t total = size;
  if (behind_free) {
    Unlink(behind);
    total -= Word(behind);
  }
  if (front >= 0) {
    Unlink(front);
    start = front;
    total -= Word(front);
  }
  SetWord(start, -total);
  SetWord(start + total - 1, -total);
  PushFront(start);
  return true;
}

void* CarveBlock(std::int32_t block, std::int32_t needed) {
  std::int32_t size = -Word(block);
  if (size - needed > kLargestRemainderKept) {
    // The remainder takes the taken block's place in the search order.
    const std::int32_t rest = block + needed;
    const std::int32_t rest_size = size - needed;
    SetWord(rest, -rest_size);
    SetWord(rest + rest_size - 1, -rest_size);
    const std::int32_t previous = Link1(block);
    const std::int32_t next = Link2(block);
    SetLink1(rest, previous);
    SetLink2(rest, next);
    SetLink2(previous, rest);
    SetLink1(next, rest);
    size = needed;
  } else {
    Unlink(block);
  }
  SetWord(block, size);
  SetWord(block + size - 1, size);
  SetLink1(block, block);  // a ring of itself
  SetLink2(block, block);
  g_in_use.set(UnitOf(block));
  return Payload(block);
}

// Header index behind a payload address, or -1 when `payload` is no such address.
std::int32_t BlockOfPayload(const void* payload) {
  const auto address = reinterpret_cast<std::uintptr_t>(payload);
  const auto base = reinterpret_cast<std::uintptr_t>(g_arena);
  if (address < base || address >= base + sizeof g_arena || (address - base) % 4 != 0) return -1;
  const auto block = static_cast<std::int32_t>((address - base) / 4) - kPayloadWord;
  return IsUnitStart(block) ? block : -1;
}

void ReportIllegalFree(int which, const void* pointer, const char* why) {
  KzDebugPrint("illegal free pointer %d<%08x>\n", which, LowAddress(pointer));
  platform::LogError("KZ_ERROR: TaskFree: %p %s; free refused", pointer, why);
}

// The clearing walk: zero every header, so that a pointer kept across the reset
// no longer looks like a block. Ring members carry bit 30 in their header; the
// walk steps by the size without it.
void ClearPreviousContents() {
  std::int32_t index = 0;
  for (;;) {
    const std::int32_t value = Word(index);
    if (value == kEndMarker) return;
    SetWord(index, 0);
    if (value == 0) {
      KzDebugPrint("MallocInit error !!\n");
      platform::LogError("KZ_ERROR: MallocInit: zero block header at word %d; arena wiped", index);
      std::memset(g_arena, 0, sizeof g_arena);
      return;
    }
    const std::int64_t step = value < 0 ? -static_cast<std::int64_t>(value) : SizeInUse(value);
    if (index + step > kLastWord) {
      platform::LogError("KZ_ERROR: MallocInit: block at word %d runs past the arena; arena wiped", index);
      std::memset(g_arena, 0, sizeof g_arena);
      return;
    }
    index += static_cast<std::int32_t>(step);
  }
}

// Words in front of the first header so that every payload is 16-byte aligned
// (headers at 16k + 4 bytes, payloads 12 bytes behind them).
std::int32_t ComputePad() {
  const auto base = reinterpret_cast<std::uintptr_t>(g_arena);
  for (std::int32_t pad = 0; pad < kWordsPerUnit; ++pad) {
    if ((base + (pad + 4 + kPayloadWord) * 4) % kTaskHeapAlignment == 0) return pad;
  }
  return 0;  // unreachable: the arena is at least 4-byte aligned
}

}  // namespace

int MallocInit() {
  if (Word(0) != 0) ClearPreviousContents();
  g_next_serial = kFirstTaskSerial;
  g_in_use.reset();

  const std::int32_t first = ComputePad() + 4;
  g_first_block = first;
  SetWord(0, first);
  SetLink1(kSentinel, first);
  SetLink2(kSentinel, first);
  SetWord(first - 1, first);
  SetWord(kLastWord, kEndMarker);

  const std::int32_t size = kTaskHeapWords - first - 1;
  SetWord(first, -size);
  SetWord(first + size - 1, -size);
  SetLink1(first, kSentinel);
  SetLink2(first, kSentinel);
  return 1;
}

void* TaskAlloc(std::size_t size) {
  if (size <= sizeof g_arena) {
    const auto needed = static_cast<std::int32_t>((size + 15) / 16 * kWordsPerUnit + kWordsPerUnit);
    int visited = 0;
    for (std::int32_t block = Link2(kSentinel); block != kSentinel; block = Link2(block)) {
      if (!IsFreeBlock(block) || ++visited > kMaxBlocks) {
        ReportDamage("TaskAlloc", block);
        return nullptr;
      }
      if (-Word(block) >= needed) return CarveBlock(block, needed);
    }
  }
  platform::LogError("KZ_ERROR: TaskAlloc: task heap exhausted (%zu bytes asked)", size);
  return nullptr;
}

int TaskFree(void* pointer) {
  const std::int32_t block = BlockOfPayload(pointer);
  if (block < 0 || !IsBlockInUse(block)) {
    if (block >= 0 && g_in_use[UnitOf(block)]) {
      ReportDamage("TaskFree", block);  // a block in use whose tags were overwritten
    } else {
      ReportIllegalFree(0, pointer, "is not a task-heap block in use");
    }
    return 0;
  }

  const std::int32_t header = Word(block);
  if ((header & kOwnedRingMemberBit) != 0) {
    const std::int32_t previous = Link1(block);
    const std::int32_t next = Link2(block);
    if (!IsBlockInUse(previous) || !IsBlockInUse(next)) {
      ReportDamage("TaskFree", block);
      return 0;
    }
    SetLink2(previous, next);
    SetLink1(next, previous);
    SetWord(block, SizeInUse(header));
    SetLink1(block, block);
    SetLink2(block, block);
    return ReleaseBlock(block, "TaskFree") ? 1 : 0;
  }

  // An anchor or a block alone: its whole ring goes.
  std::int32_t member = Link2(block);
  if (!ReleaseBlock(block, "TaskFree")) return 0;
  for (int visited = 0; member != block; ++visited) {
    if (!IsBlockInUse(member) || visited > kMaxBlocks) {
      ReportIllegalFree(1, IsUnitStart(member) ? Payload(member) : nullptr, "is a damaged owned-ring link");
      return 0;
    }
    const std::int32_t next = Link2(member);
    SetWord(member, SizeInUse(Word(member)));
    if (!ReleaseBlock(member, "TaskFree")) return 0;
    member = next;
  }
  return 1;
}

void* TaskAllocInRing(void* anchor_payload, std::size_t size) {
  const std::int32_t anchor = BlockOfPayload(anchor_payload);
  if (anchor < 0 || !IsBlockInUse(anchor)) {
    platform::LogError("KZ_ERROR: OwnedAlloc: anchor %p is not a task-heap block in use", anchor_payload);
    return nullptr;
  }
  void* payload = TaskAlloc(size);
  if (payload == nullptr) return nullptr;
  const std::int32_t block = BlockOfPayload(payload);
  const std::int32_t after = Link2(anchor);
  SetLink1(block, anchor);
  SetLink2(block, after);
  SetLink1(after, block);
  SetLink2(anchor, block);
  SetWord(block, Word(block) | kOwnedRingMemberBit);
  return payload;
}

void ForgetTaskHeapContents() { SetWord(0, 0); }

std::int32_t TakeTaskSerial() { return static_cast<std::int32_t>(g_next_serial++); }

std::vector<TaskHeapBlock> TaskHeapBlocks() {
  std::vector<TaskHeapBlock> blocks;
  if (g_first_block == 0) return blocks;
  for (std::int32_t index = g_first_block; index < kLastWord;) {
    const std::int32_t header = Word(index);
    const std::int32_t size = header < 0 ? -header : SizeInUse(header);
    if (size < kWordsPerUnit || index + size > kLastWord) break;
    blocks.push_back({index, size, header < 0, (header & kOwnedRingMemberBit) != 0 && header > 0});
    index += size;
  }
  return blocks;
}

std::vector<std::int32_t> TaskHeapFreeOrder() {
  std::vector<std::int32_t> order;
  for (std::int32_t block = Link2(kSentinel); block != kSentinel && IsUnitStart(block);
       block = Link2(block)) {
    order.push_back(block);
    if (static_cast<int>(order.size()) > kMaxBlocks) break;
  }
  return order;
}

std::int32_t TaskHeapWord(std::int32_t index) {
  return index >= 0 && index < kTaskHeapWords ? Word(index) : 0;
}

std::int32_t TaskHeapBlockIndex(const void* payload) { return BlockOfPayload(payload); }

bool TaskHeapIsConsistent(std::string* problem) {
  auto fail = [problem](const std::string& text) {
    if (problem != nullptr) *problem = text;
    return false;
  };
  const std::int32_t first = g_first_block;
  if (first == 0 || Word(0) != first || Word(first - 1) != first || Word(kLastWord) != kEndMarker) {
    return fail("word 0, guard or end marker wrong");
  }
  int free_blocks = 0;
  bool previous_free = false;
  std::int32_t index = first;
  while (index < kLastWord) {
    const std::int32_t header = Word(index);
    const bool free = header < 0;
    if (free ? !IsFreeBlock(index) : !IsBlockInUse(index)) {
      return fail("bad block at word " + std::to_string(index));
    }
    if (free && previous_free) return fail("two free blocks side by side at word " + std::to_string(index));
    if (!free) {
      const std::int32_t next = Link2(index);
      if (!IsBlockInUse(next) || Link1(next) != index)
        return fail("bad ring link at word " + std::to_string(index));
    }
    free_blocks += free ? 1 : 0;
    previous_free = free;
    index += free ? -header : SizeInUse(header);
  }
  if (index != kLastWord) return fail("blocks overrun the end marker");
  std::int32_t previous = kSentinel;
  int listed = 0;
  for (std::int32_t block = Link2(kSentinel); block != kSentinel; block = Link2(block)) {
    if (!IsFreeBlock(block) || Link1(block) != previous || ++listed > free_blocks) {
      return fail("bad free list at word " + std::to_string(block));
    }
    previous = block;
  }
  if (Link1(kSentinel) != previous) return fail("sentinel link 1 does not name the last free block");
  if (listed != free_blocks) return fail("free blocks missing from the free list");
  return true;
}

}  // namespace kwal
