/*
 * Checks the task heap word by word: how blocks are sized, split, merged and found again, how
 * rings of owned blocks are freed together, and how damaged memory is reported. The arena is an
 * array of 32-bit words in which a block has a header, two links, its payload and a trailer. Tests
 * allocate through the public calls, compare the block list and the free order, and overwrite
 * single words to simulate damage. The heap is global, so the fixture rebuilds it around each
 * test, and tables rebuild it again for each case.
 */
#include "engine/task_heap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "log_capture.h"

namespace kwal {
namespace {

using platform::LogLevel;

// A block that stays in use for the rest of the test (a neighbour or a barrier).
void Occupy(std::size_t bytes) { ASSERT_NE(TaskAlloc(bytes), nullptr); }

// Word 0 holds the index of the first block, from which the other positions are counted.
std::int32_t FirstBlock() { return TaskHeapWord(0); }
// The arena's last word is a guard and belongs to no block, hence the 1 taken off.
std::int32_t WholeArenaBlockWords() { return kTaskHeapWords - FirstBlock() - 1; }

// Bytes whose block is exactly `words` words long (words a multiple of 4, at least 8).
std::size_t BytesForWords(std::int32_t words) { return static_cast<std::size_t>(words - 4) * 4; }

// Offsets count from the payload and may be negative: -3 is the block's header and -1 its second
// link. In a block of 8 words the trailer is at +4.
void OverwriteWord(void* payload, int word_offset, std::int32_t value) {
  std::memcpy(static_cast<std::byte*>(payload) + word_offset * 4, &value, sizeof value);
}

TaskHeapBlock BlockAt(std::int32_t index) {
  for (const TaskHeapBlock& block : TaskHeapBlocks()) {
    if (block.index == index) return block;
  }
  // Index -1 with zero words means that no block starts there, so a check on words or index fails
  // visibly.
  return {-1, 0, false, false};
}

class TaskHeapTest : public ::testing::Test {
 protected:
  void SetUp() override { MallocInit(); }
  void TearDown() override {
    std::string problem;
    // Tests that damage the arena must call MallocInit before they end, or this check fails.
    EXPECT_TRUE(TaskHeapIsConsistent(&problem)) << problem;
    MallocInit();
  }
  testing::LogCapture log_;
};

TEST_F(TaskHeapTest, InitialisationLeavesOneFreeBlockBetweenTheGuards) {
  const std::int32_t first = FirstBlock();
  EXPECT_EQ(first % 4, 1);  // headers at 16k + 4 bytes
  EXPECT_EQ(TaskHeapWord(1), first);
  EXPECT_EQ(TaskHeapWord(2), first);
  EXPECT_EQ(TaskHeapWord(first - 1), first);
  EXPECT_EQ(TaskHeapWord(kTaskHeapWords - 1), 1);
  const std::vector<TaskHeapBlock> expected = {{first, WholeArenaBlockWords(), true, false}};
  EXPECT_EQ(TaskHeapBlocks(), expected);
  EXPECT_EQ(TaskHeapFreeOrder(), std::vector<std::int32_t>{first});
  // A free block stores its length negated, in the header and again in the trailer, which lies
  // right before the closing guard word.
  EXPECT_EQ(TaskHeapWord(first), -WholeArenaBlockWords());
  EXPECT_EQ(TaskHeapWord(kTaskHeapWords - 2), -WholeArenaBlockWords());
}

TEST_F(TaskHeapTest, RequestsRoundUpToWholeUnitsPlusOneAndAre16ByteAligned) {
  struct Case {
    std::size_t bytes;
    std::int32_t words;
  };
  // The payload is rounded up to units of four words and four words are added: 17 bytes take two
  // units, 8 + 4 = 12 words, and 100 bytes take seven, 28 + 4 = 32. Zero bytes still cost the four
  // words.
  const Case cases[] = {{0, 4}, {1, 8}, {16, 8}, {17, 12}, {100, 32}};
  for (const Case& c : cases) {
    MallocInit();
    void* p = TaskAlloc(c.bytes);
    ASSERT_NE(p, nullptr) << c.bytes;
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % 16, 0u) << c.bytes;
    const std::vector<TaskHeapBlock> expected = {
        {FirstBlock(), c.words, false, false},
        {FirstBlock() + c.words, WholeArenaBlockWords() - c.words, true, false}};
    EXPECT_EQ(TaskHeapBlocks(), expected) << c.bytes;
    EXPECT_EQ(TaskHeapBlockIndex(p), FirstBlock());
  }
}

TEST_F(TaskHeapTest, FreeBlockIsSplitOnlyWhenMoreThanFourWordsRemain) {
  struct Case {
    std::size_t bytes;
    std::int32_t handed_out_words;
    std::int32_t free_remainder_words;  // 0: nothing left at that place
  };
  // The free block at the front of the search order is 16 words long.
  const Case cases[] = {
      {48, 16, 0},  // exact fit
      {32, 16, 0},  // 12 asked, 4 would remain: handed out whole
      {16, 8, 8},   // 8 asked, 8 remain: split
      {0, 4, 12},
  };
  for (const Case& c : cases) {
    MallocInit();
    void* hole = TaskAlloc(BytesForWords(16));
    // Without a block in use behind it, the hole would merge with the free tail when freed and
    // would no longer be 16 words long.
    void* barrier = TaskAlloc(0);
    ASSERT_NE(barrier, nullptr);
    ASSERT_EQ(TaskFree(hole), 1);
    void* p = TaskAlloc(c.bytes);
    EXPECT_EQ(p, hole) << c.bytes;
    EXPECT_EQ(BlockAt(FirstBlock()).words, c.handed_out_words) << c.bytes;
    const std::vector<std::int32_t> order = TaskHeapFreeOrder();
    // When the hole is handed out whole, the slack belongs to the block: 32 bytes need 12 words
    // but the block keeps 16.
    if (c.free_remainder_words == 0) {
      EXPECT_EQ(order.size(), 1u) << c.bytes;  // only the tail is left
    } else {
      ASSERT_EQ(order.size(), 2u) << c.bytes;
      EXPECT_EQ(order[0], FirstBlock() + c.handed_out_words) << "the remainder keeps the hole's place";
      EXPECT_EQ(BlockAt(order[0]).words, c.free_remainder_words) << c.bytes;
    }
  }
}

TEST_F(TaskHeapTest, FreeingMergesWithFreeNeighboursAndPutsTheResultFirst) {
  struct Case {
    const char* name;
    bool free_front;
    bool free_behind;
    int front_offset_units;  // where the merged block starts, in 8-word blocks from C
    std::int32_t merged_words;
    std::size_t free_blocks;  // including the tail
  };
  const Case cases[] = {
      {"no free neighbour", false, false, 0, 8, 2},
      {"front neighbour free", true, false, -1, 16, 2},
      {"behind neighbour free", false, true, 0, 16, 2},
      {"both free", true, true, -1, 24, 2},
  };
  for (const Case& c : cases) {
    MallocInit();
    void* blocks[5];
    // Only B and D are candidates for merging with C. A and E stay in use, and E also keeps a
    // freed D apart from the tail.
    for (void*& p : blocks) p = TaskAlloc(16);  // A B C D E, 8 words each
    if (c.free_front) {
      ASSERT_EQ(TaskFree(blocks[1]), 1);
    }
    if (c.free_behind) {
      ASSERT_EQ(TaskFree(blocks[3]), 1);
    }
    ASSERT_EQ(TaskFree(blocks[2]), 1);
    // C is the third block of 8 words, so it starts 16 words after the first. If B is free, the
    // merged block starts at B, 8 words earlier.
    const std::int32_t c_index = FirstBlock() + 2 * 8;
    const std::int32_t merged = c_index + c.front_offset_units * 8;
    const std::vector<std::int32_t> order = TaskHeapFreeOrder();
    ASSERT_FALSE(order.empty());
    EXPECT_EQ(order.front(), merged) << c.name;
    EXPECT_EQ(order.size(), c.free_blocks) << c.name;
    EXPECT_EQ(BlockAt(merged).words, c.merged_words) << c.name;
    EXPECT_TRUE(BlockAt(merged).free) << c.name;
    std::string problem;
    EXPECT_TRUE(TaskHeapIsConsistent(&problem)) << c.name << ": " << problem;
  }
}

TEST_F(TaskHeapTest, MostRecentlyFreedBlockIsFoundFirst) {
  void* x = TaskAlloc(64);
  // The barriers keep x, y and the tail from merging, so that two separate holes of equal size
  // remain.
  void* barrier1 = TaskAlloc(0);
  void* y = TaskAlloc(64);
  void* barrier2 = TaskAlloc(0);
  ASSERT_NE(barrier1, nullptr);
  ASSERT_NE(barrier2, nullptr);
  TaskFree(x);
  TaskFree(y);
  EXPECT_EQ(TaskHeapFreeOrder().front(), TaskHeapBlockIndex(y));
  // Both holes fit exactly, so the order of freeing alone decides: y was freed last and is found
  // first.
  EXPECT_EQ(TaskAlloc(64), y);
  EXPECT_EQ(TaskAlloc(64), x);
}

TEST_F(TaskHeapTest, FreeingAnAnchorFreesItsRingAndNothingElse) {
  void* anchor = TaskAlloc(32);
  void* member1 = TaskAllocInRing(anchor, 16);
  // Lies between the two members in memory without being in the ring, so freeing by address range
  // instead of by links would take it too.
  void* other = TaskAlloc(16);
  void* member2 = TaskAllocInRing(anchor, 0);
  ASSERT_NE(member2, nullptr);
  const std::int32_t a = TaskHeapBlockIndex(anchor);
  const std::int32_t m1 = TaskHeapBlockIndex(member1);
  const std::int32_t m2 = TaskHeapBlockIndex(member2);
  EXPECT_FALSE(BlockAt(a).ring_member);
  EXPECT_TRUE(BlockAt(m1).ring_member);
  EXPECT_TRUE(BlockAt(m2).ring_member);
  // In a ring member the header carries a flag bit beside the length, so the bit must be masked
  // off before the length is used.
  EXPECT_EQ(TaskHeapWord(m1) & ~kOwnedRingMemberBit, 8);
  EXPECT_EQ(TaskHeapWord(m1 + 8 - 1), 8) << "the trailer never carries the ring bit";
  // Each new member goes directly behind the anchor in link-2 order.
  EXPECT_EQ(TaskHeapWord(a + 2), m2);
  EXPECT_EQ(TaskHeapWord(m2 + 2), m1);
  EXPECT_EQ(TaskHeapWord(m1 + 2), a);

  EXPECT_EQ(TaskFree(anchor), 1);
  for (const TaskHeapBlock& block : TaskHeapBlocks()) {
    if (block.index == TaskHeapBlockIndex(other)) {
      EXPECT_FALSE(block.free);
    } else {
      EXPECT_TRUE(block.free) << block.index;
    }
  }
  // With the last block in use gone, the free pieces on both sides join into one block.
  EXPECT_EQ(TaskFree(other), 1);
  EXPECT_EQ(TaskHeapBlocks().size(), 1u);
}

TEST_F(TaskHeapTest, FreeingARingMemberLeavesTheRestOfTheRing) {
  void* anchor = TaskAlloc(32);
  void* member1 = TaskAllocInRing(anchor, 16);
  void* member2 = TaskAllocInRing(anchor, 16);
  EXPECT_EQ(TaskFree(member2), 1);
  EXPECT_TRUE(BlockAt(TaskHeapBlockIndex(member2)).free);
  EXPECT_FALSE(BlockAt(TaskHeapBlockIndex(anchor)).free);
  EXPECT_FALSE(BlockAt(TaskHeapBlockIndex(member1)).free);
  // The freed member has been unlinked: the anchor's second link now skips it and leads to
  // member1.
  EXPECT_EQ(TaskHeapWord(TaskHeapBlockIndex(anchor) + 2), TaskHeapBlockIndex(member1));
  EXPECT_EQ(TaskFree(anchor), 1);  // takes member1 along
  EXPECT_EQ(TaskHeapBlocks().size(), 1u);
}

TEST_F(TaskHeapTest, BadFreesAreRefusedAndLeaveTheArenaAsItWas) {
  struct Case {
    const char* name;
    std::function<void*()> make;
  };
  // Static, so the lambdas in the table can take its address without a capture.
  static int not_in_arena = 0;
  // The pointer 16 bytes into a payload is correctly aligned and inside the arena, so neither of
  // those tests alone can refuse it; the words in front of it have to be checked as well.
  const Case cases[] = {
      {"null", [] { return static_cast<void*>(nullptr); }},
      {"outside the arena", [] { return static_cast<void*>(&not_in_arena); }},
      {"misaligned", [] { return static_cast<void*>(static_cast<std::byte*>(TaskAlloc(64)) + 4); }},
      {"inside a payload", [] { return static_cast<void*>(static_cast<std::byte*>(TaskAlloc(64)) + 16); }},
      {"freed twice",
       [] {
         void* p = TaskAlloc(64);
         Occupy(0);  // keeps p from merging with the tail
         TaskFree(p);
         return p;
       }},
      {"freed twice after merging",
       [] {
         void* front = TaskAlloc(16);
         void* p = TaskAlloc(16);
         Occupy(0);
         TaskFree(front);
         // The block merges into the free one in front of it, so p now points into the middle of a
         // larger free block.
         TaskFree(p);
         return p;
       }},
      {"kept across MallocInit",
       [] {
         Occupy(16);
         void* stale = TaskAlloc(16);
         MallocInit();
         // Its old place now lies inside a new payload whose data happens to look
         // like the old header and trailer.
         void* data = TaskAlloc(64);
         // The stale block's header was 8 words after the first block. The new payload starts 3
         // words after it, so payload word 5 is the old header and word 12 the old trailer. Both
         // are set to 8, which looks like a valid block in use.
         OverwriteWord(data, 5, 8);
         OverwriteWord(data, 12, 8);
         return stale;
       }},
  };
  for (const Case& c : cases) {
    MallocInit();
    void* bad = c.make();
    // Taken after make has run, because making the bad pointer allocates and frees blocks itself.
    const std::vector<TaskHeapBlock> before = TaskHeapBlocks();
    const std::vector<std::int32_t> order_before = TaskHeapFreeOrder();
    log_.Clear();
    EXPECT_EQ(TaskFree(bad), 0) << c.name;
    EXPECT_TRUE(log_.Has("illegal free pointer 0<", LogLevel::kDebug)) << c.name;
    EXPECT_TRUE(log_.Has("KZ_ERROR: TaskFree", LogLevel::kError)) << c.name;
    EXPECT_EQ(TaskHeapBlocks(), before) << c.name;
    EXPECT_EQ(TaskHeapFreeOrder(), order_before) << c.name;
  }
}

TEST_F(TaskHeapTest, OverwrittenTrailerIsReportedInsteadOfFollowed) {
  void* p = TaskAlloc(16);
  void* q = TaskAlloc(16);
  OverwriteWord(p, 4, -8);  // one word past the payload: the trailer now claims a free block
  EXPECT_EQ(TaskFree(p), 0);
  EXPECT_TRUE(log_.Has("KZ_ERROR: TaskFree: task heap damaged", LogLevel::kError));
  log_.Clear();
  // The word before q's header is p's trailer, which claims a free block of 8 words, while p's
  // header still says 8 in use. Merging on the trailer alone would swallow p.
  EXPECT_EQ(TaskFree(q), 0) << "its front neighbour's tags no longer agree";
  EXPECT_TRUE(log_.Has("KZ_ERROR: TaskFree: task heap damaged", LogLevel::kError));
  EXPECT_FALSE(BlockAt(TaskHeapBlockIndex(q)).free);
  // Repairs the arena for the consistency check in TearDown.
  MallocInit();
}

TEST_F(TaskHeapTest, DamagedRingLinkStopsTheRingWalk) {
  void* anchor = TaskAlloc(16);
  void* member = TaskAllocInRing(anchor, 16);
  ASSERT_NE(member, nullptr);
  // Both allocations are cut from the same free block, so what is left of it is the only entry in
  // the free order.
  const std::int32_t free_tail = TaskHeapFreeOrder().front();
  OverwriteWord(anchor, -1, free_tail);  // link 2 now leads into free memory
  EXPECT_EQ(TaskFree(anchor), 0);
  EXPECT_TRUE(log_.Has("illegal free pointer 1<", LogLevel::kDebug));
  EXPECT_TRUE(log_.Has("KZ_ERROR: TaskFree", LogLevel::kError));
  EXPECT_TRUE(BlockAt(free_tail).free) << "the free block was not freed a second time";
  EXPECT_FALSE(BlockAt(TaskHeapBlockIndex(member)).free);
  MallocInit();
}

TEST_F(TaskHeapTest, DamagedFreeListMakesAllocationFailCleanly) {
  void* p = TaskAlloc(32);
  // Keeps p as a free block of its own, which stands first in the search order, so the next
  // allocation meets the damaged header.
  Occupy(0);
  TaskFree(p);
  // The header of this free block was -12; the new value is positive and no longer agrees with the
  // trailer.
  OverwriteWord(p, -3, 12345);  // the free block's header
  EXPECT_EQ(TaskAlloc(16), nullptr);
  EXPECT_TRUE(log_.Has("KZ_ERROR: TaskAlloc: task heap damaged", LogLevel::kError));
  MallocInit();
}

TEST_F(TaskHeapTest, MallocInitReportsAZeroHeaderAndStillRebuilds) {
  void* p = TaskAlloc(32);
  Occupy(32);
  // The clearing walk steps from block to block by the header's length, so a zero would keep it in
  // place forever.
  OverwriteWord(p, -3, 0);
  EXPECT_EQ(MallocInit(), 1);
  EXPECT_TRUE(log_.Has("MallocInit error !!", LogLevel::kDebug));
  EXPECT_TRUE(log_.Has("KZ_ERROR: MallocInit", LogLevel::kError));
  EXPECT_EQ(TaskHeapBlocks().size(), 1u);
}

TEST_F(TaskHeapTest, MallocInitDiscardsEverythingIncludingOwnedRings) {
  void* anchor = TaskAlloc(64);
  for (int i = 0; i < 5; ++i) ASSERT_NE(TaskAllocInRing(anchor, 48), nullptr);
  void* loose = TaskAlloc(100);
  TaskFree(TaskAlloc(16));
  // Moves the serial counter off its first value, so the check below shows that MallocInit sets it
  // back.
  TakeTaskSerial();
  TakeTaskSerial();
  EXPECT_EQ(MallocInit(), 1);
  EXPECT_EQ(log_.ErrorCount(), 0) << log_.Dump();  // the clearing walk steps over ring members
  EXPECT_EQ(TaskHeapBlocks().size(), 1u);
  EXPECT_EQ(TakeTaskSerial(), kFirstTaskSerial);
  // This free logs an error of its own, so it has to come after the check that nothing was logged.
  EXPECT_EQ(TaskFree(loose), 0) << "blocks of before the reset are gone";
}

TEST_F(TaskHeapTest, FirstInitialisationAfterForgettingSkipsTheClearingWalk) {
  void* p = TaskAlloc(32);
  OverwriteWord(p, -3, 0);  // would stop the walk
  // Once the contents are forgotten, MallocInit does not read the old blocks, so the zero header
  // is never met and nothing is reported.
  ForgetTaskHeapContents();
  MallocInit();
  EXPECT_FALSE(log_.Has("MallocInit error"));
  EXPECT_EQ(TaskHeapBlocks().size(), 1u);
}

TEST_F(TaskHeapTest, ExhaustionReturnsNullWithAReportAndRecovers) {
  // As many bytes as the whole arena holds cannot fit, since guards, header, links and trailer
  // need room too.
  EXPECT_EQ(TaskAlloc(kTaskHeapWords * 4), nullptr);
  // Rounding this size up would wrap to a small number, so the request must be refused before the
  // arithmetic can overflow.
  EXPECT_EQ(TaskAlloc(SIZE_MAX), nullptr);
  EXPECT_EQ(log_.Count("KZ_ERROR: TaskAlloc: task heap exhausted", LogLevel::kError), 2);

  std::vector<void*> blocks;
  while (void* p = TaskAlloc(1000)) blocks.push_back(p);
  EXPECT_GT(blocks.size(), 100u);
  void* anchor = blocks.front();
  // Blocks for a ring come from the same arena, so a valid anchor does not help when it is full.
  EXPECT_EQ(TaskAllocInRing(anchor, 1000), nullptr);
  TaskFree(blocks.back());
  // The freed block has exactly the size asked for, so a heap that ran out works again after one
  // free.
  EXPECT_NE(TaskAlloc(1000), nullptr);
}

TEST_F(TaskHeapTest, RingAllocationNeedsAnAnchorInUse) {
  int outside = 0;
  EXPECT_EQ(TaskAllocInRing(&outside, 16), nullptr);
  void* freed = TaskAlloc(16);
  // Keeps the freed block from merging with the tail, so the anchor given below is a separate
  // block that is merely not in use.
  Occupy(0);
  TaskFree(freed);
  EXPECT_EQ(TaskAllocInRing(freed, 16), nullptr);
  EXPECT_EQ(log_.Count("KZ_ERROR: OwnedAlloc", LogLevel::kError), 2);
}

}  // namespace
}  // namespace kwal
