// Reading the members of the shape archives.
#include "app/shapes/shape_data.h"

#include <gtest/gtest.h>

#include <cstring>

#include "shape_archives.h"

namespace kwal {
namespace {

// One demo member is parsed and sampled at its last base vertex and its last target list. Here
// four tables come out as three target lists, which is why the list count is one below
// table_count.
TEST(ShapeDataTest, TheBaseVerticesAndTheTargetsOfAMember) {
  const std::vector<std::uint8_t> member = datagen::ShapeDataMember(0);
  std::unique_ptr<ShapeData> data = ParseShapeData(member);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->table_count, 4);
  ASSERT_EQ(data->base.size(), 4u);
  EXPECT_EQ(data->base[3].vertex, 3);
  EXPECT_EQ(data->base[3].position[0], 1.0f);
  ASSERT_EQ(data->lists.size(), 3u);
  ASSERT_TRUE(data->lists[2]);
  ASSERT_EQ(data->lists[2]->size(), 1u);
  EXPECT_EQ((*data->lists[2])[0].index, 2);
  EXPECT_EQ((*data->lists[2])[0].delta[2], 3.0f);
}

TEST(ShapeDataTest, AMemberThatDoesNotHoldTogetherIsRefused) {
  const std::vector<std::uint8_t> member = datagen::ShapeDataMember(0);
  EXPECT_EQ(ParseShapeData(std::span(member).first(member.size() - 4)), nullptr) << "a list without its end";
  // Each damaged case starts again from a whole copy, so just one fault is present at a time.
  std::vector<std::uint8_t> wrong = member;
  const std::int32_t far_vertex = 4;  // the first target names vertex 4 of 4
  std::uint32_t list_offset = 0;
  // Bytes 12 to 15 hold the offset of the first target list, counted from the start of the member.
  // That list opens with a vertex index, whose valid range is 0 to 3 here.
  std::memcpy(&list_offset, wrong.data() + 12, 4);
  std::memcpy(wrong.data() + list_offset, &far_vertex, 4);
  EXPECT_EQ(ParseShapeData(wrong), nullptr);
  wrong = member;
  const std::int32_t many = 1 << 20;
  // Bytes 4 to 7 hold the base vertex count. 1 << 20 is 1048576, against the 4 vertices really
  // present.
  std::memcpy(wrong.data() + 4, &many, 4);
  EXPECT_EQ(ParseShapeData(wrong), nullptr) << "more base vertices than the member holds";
}

TEST(ShapeDataTest, AFrameEvaluatesItsCurves) {
  std::unique_ptr<ShapeFrame> frame = ParseShapeFrame(datagen::ShapeFrameMember(0));
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->loop_length, 60);
  ASSERT_EQ(frame->curves.size(), 1u);
  ASSERT_TRUE(frame->curves[0]);
  EXPECT_FLOAT_EQ(EvalSplineChannel(*frame->curves[0], 30.0f), 1.0f);
  std::vector<std::uint8_t> cut = datagen::ShapeFrameMember(0);
  // One byte short is enough for the frame parser to return null.
  cut.resize(cut.size() - 1);
  EXPECT_EQ(ParseShapeFrame(cut), nullptr);
}

}  // namespace
}  // namespace kwal
