/*
 * Checks that the pointer array grows in steps of 128 and keeps its entries. A push that brings
 * count up to capacity grows the buffer at once, so a free slot remains after it. The caller
 * releases the buffer with MemFree.
 */
#include "engine/ptr_array.h"

#include <gtest/gtest.h>

#include "engine/aligned_alloc.h"

namespace kwal {
namespace {

TEST(PtrArray, GrowsBy128WhenTheAppendFillsIt) {
  PtrArray array;
  array.buffer = static_cast<void**>(MemAlloc(128 * sizeof(void*)));
  array.capacity = 128;
  int values[300];
  for (int i = 0; i < 127; ++i) ASSERT_TRUE(PtrArrayPush(&values[i], &array));
  EXPECT_EQ(array.capacity, 128);
  ASSERT_TRUE(PtrArrayPush(&values[127], &array));
  EXPECT_EQ(array.count, 128);
  EXPECT_EQ(array.capacity, 256);
  for (int i = 128; i < 300; ++i) ASSERT_TRUE(PtrArrayPush(&values[i], &array));
  // The 256th push grew it from 256 to 384.
  EXPECT_EQ(array.capacity, 384);
  for (int i = 0; i < 300; ++i) ASSERT_EQ(array.buffer[i], &values[i]) << i;
  MemFree(array.buffer);
}

TEST(PtrArray, AnEmptyArrayGetsItsFirstBufferOnThePush) {
  PtrArray array;
  int value = 0;
  ASSERT_TRUE(PtrArrayPush(&value, &array));
  EXPECT_EQ(array.count, 1);
  EXPECT_EQ(array.capacity, 128);
  EXPECT_EQ(array.buffer[0], &value);
  MemFree(array.buffer);
}

}  // namespace
}  // namespace kwal
