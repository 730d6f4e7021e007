/*
 * Feeds hand-written byte images to the readers of flock, condor group and aphid nest records and
 * checks what they accept, limit or refuse. MakeFlockImage and CondorImage write a sound layout,
 * in which offsets from the image's start lead to the member or bird records. A test then
 * overwrites one word, or passes a count that does not match the list, and expects an empty
 * result. No task list is needed: the fixture only gathers the log, so that a refusal can be
 * checked for its error message.
 */
#include "enemy/flock/flock_records.h"

#include <gtest/gtest.h>

#include <string>

#include "enemy/flock/flock_fixture.h"
#include "platform/log.h"

namespace kwal {
namespace {

using testing::ImageWriter;

// A flock record at offset 0 with `members` member records after it; each
// member has `commands` commands. Offsets and counts can be spoiled after.
struct FlockImage {
  ImageWriter image;
  // The member count follows 4 bytes of kind and padding, home (12), radius (4), attack centre
  // (12) and half size (4), which makes 36.
  std::size_t count_at = 36;
  std::vector<std::size_t> member_offset_at;  // where each member's offset word lies
  std::vector<std::size_t> member_at;         // where each member record starts
};

FlockImage MakeFlockImage(int members, int commands) {
  FlockImage f;
  f.image.U8(9).U8(0).U8(0).U8(0).Vec(0, 0, -55).F32(12).Vec(0, 1, -32).F32(3).I32(members);
  for (int i = 0; i < members; ++i) {
    f.member_offset_at.push_back(f.image.size());
    // A placeholder that is patched below, because the member's position is not known until the
    // earlier ones have been written.
    f.image.I32(0);
  }
  for (int i = 0; i < members; ++i) {
    f.member_at.push_back(f.image.size());
    f.image.PatchI32(f.member_offset_at[static_cast<std::size_t>(i)],
                     static_cast<std::int32_t>(f.image.size()));
    // The command count comes after two words and two vectors, so it lies 32 bytes into a member
    // record; the spoilers below rely on that. Each command takes 28 bytes.
    f.image.I32(0).I32(i).Vec(1, 1, -90).Vec(0, 0, 1).I32(commands);
    for (int k = 0; k < commands; ++k) f.image.I32(3).I32(0).I32(0).I32(0).Vec(2, 0, -70);
  }
  return f;
}

class RecordCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetLogSink([this](platform::LogLevel, std::string_view message) { log_ += message; });
  }
  void TearDown() override { platform::SetLogSink({}); }
  std::string log_;
};

TEST_F(RecordCheckTest, AFlockRecordIsReadWithItsMembersAndCommands) {
  FlockImage f = MakeFlockImage(2, 3);
  // The record lies at offset 0 of the image, so the same bytes serve as the record and as the
  // file its offsets point into.
  const std::optional<FlockRecord> flock = ReadFlockRecord(f.image.bytes, f.image.bytes);
  ASSERT_TRUE(flock.has_value()) << log_;
  EXPECT_FLOAT_EQ(flock->home.z, -55.0f);
  EXPECT_FLOAT_EQ(flock->home_radius, 12.0f);
  EXPECT_FLOAT_EQ(flock->attack_half_size, 3.0f);
  ASSERT_EQ(flock->members.size(), 2u);
  EXPECT_EQ(flock->members[1].spawn_frame, 1);
  ASSERT_EQ(flock->members[1].commands.size(), 3u);
  EXPECT_EQ(flock->members[1].commands[2].type, 3);
  EXPECT_FLOAT_EQ(flock->members[1].commands[2].point.z, -70.0f);
}

TEST_F(RecordCheckTest, ABadFlockRecordSpawnsNothingAndSaysWhy) {
  struct Case {
    const char* what;
    void (*spoil)(FlockImage&);
  };
  const Case cases[] = {
      {"a member offset before the file", [](FlockImage& f) { f.image.PatchI32(f.member_offset_at[0], -8); }},
      {"a member offset past the file",
       [](FlockImage& f) {
         f.image.PatchI32(f.member_offset_at[1], static_cast<std::int32_t>(f.image.size()));
       }},
      {"a member record cut short by the file's end",
       [](FlockImage& f) {
         // Leaves 20 bytes from the offset to the end, fewer than the 36 a member needs before its
         // commands.
         f.image.PatchI32(f.member_offset_at[1], static_cast<std::int32_t>(f.image.size() - 20));
       }},
      {"a command count past the file", [](FlockImage& f) { f.image.PatchI32(f.member_at[1] + 32, 1000); }},
      {"a negative command count", [](FlockImage& f) { f.image.PatchI32(f.member_at[0] + 32, -1); }},
      {"a negative member count", [](FlockImage& f) { f.image.PatchI32(f.count_at, -2); }},
      {"a member count past the record", [](FlockImage& f) { f.image.PatchI32(f.count_at, 1 << 28); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case spoils a fresh image, so exactly one thing is wrong in it. The log is emptied as
    // well, so an error found below belongs to this case.
    FlockImage f = MakeFlockImage(2, 2);
    c.spoil(f);
    log_.clear();
    EXPECT_FALSE(ReadFlockRecord(f.image.bytes, f.image.bytes).has_value());
    EXPECT_NE(log_.find("KZ_ERROR"), std::string::npos);
  }
  // A record shorter than its head.
  const std::vector<std::uint8_t> head(20, 9);
  EXPECT_FALSE(ReadFlockRecord(head, head).has_value());
}

// The count in the head and the number of records written are separate, so a test can make the
// count lie. The offset list starts at byte 20, after kind, padding, meeting point and count.
ImageWriter CondorImage(int count, int records, std::uint8_t first_state = 1) {
  ImageWriter image;
  image.U8(10).U8(0).U8(0).U8(0).Vec(0, 35, -100).I32(count);
  const std::size_t list = image.size();
  for (int i = 0; i < records; ++i) image.I32(0);
  for (int i = 0; i < records; ++i) {
    image.PatchI32(list + 4 * static_cast<std::size_t>(i), static_cast<std::int32_t>(image.size()));
    image.U8(first_state).U8(0).U8(0).U8(0).Vec(static_cast<float>(i), 3, -150).I16(-0x100).I16(0x4000);
  }
  return image;
}

TEST_F(RecordCheckTest, ACondorGroupHoldsAtMostFiveBirds) {
  const ImageWriter three = CondorImage(3, 3);
  const std::optional<CondorRecord> group = ReadCondorRecord(three.bytes, three.bytes);
  ASSERT_TRUE(group.has_value()) << log_;
  ASSERT_EQ(group->birds.size(), 3u);
  // A negative pitch shows that the 16-bit angles are read with their sign.
  EXPECT_EQ(group->birds[2].pitch, -0x100);
  EXPECT_EQ(group->birds[2].yaw, 0x4000);
  EXPECT_FLOAT_EQ(group->birds[2].start_position.x, 2.0f);

  // Seven in the count and in the list: the first five come, with a word.
  const ImageWriter seven = CondorImage(7, 7);
  log_.clear();
  const std::optional<CondorRecord> capped = ReadCondorRecord(seven.bytes, seven.bytes);
  ASSERT_TRUE(capped.has_value());
  EXPECT_EQ(capped->birds.size(), 5u);
  EXPECT_NE(log_.find("held to 5"), std::string::npos);
}

TEST_F(RecordCheckTest, ABadCondorRecordSpawnsNothing) {
  struct Case {
    const char* what;
    ImageWriter image;
  };
  ImageWriter outside = CondorImage(2, 2);
  // Byte 24 is the second bird's offset. The image is 68 bytes long, so the bird would start at 58
  // with 10 of its 20 bytes left.
  outside.PatchI32(24, static_cast<std::int32_t>(outside.size()) - 10);
  const Case cases[] = {
      {"a negative count", CondorImage(-1, 1)},
      {"a bird list past the file's end", CondorImage(4, 0)},
      {"a bird record past the file", outside},
      {"a first state that is no state", CondorImage(1, 1, 11)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log_.clear();
    EXPECT_FALSE(ReadCondorRecord(c.image.bytes, c.image.bytes).has_value());
    EXPECT_NE(log_.find("KZ_ERROR"), std::string::npos);
  }
}

TEST_F(RecordCheckTest, AnAphidNestHasAtLeastOneAphidAndARealRadius) {
  struct Case {
    std::int8_t count;
    float radius;
    int expected;  // 0: refused
  };
  // A count below one is raised to one, whereas a radius of zero or less refuses the whole record.
  // A count of -5 is stored as the byte 251, so it becomes 1 only if the byte is read as signed.
  const Case cases[] = {{6, 8.0f, 6}, {1, 8.0f, 1}, {0, 8.0f, 1}, {-5, 8.0f, 1}, {6, 0.0f, 0}, {6, -3.0f, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.count));
    ImageWriter image;
    image.U8(8)
        .U8(static_cast<std::uint8_t>(c.count))
        .U8(0)
        .U8(0)
        .I32(0)
        .Vec(0, 3, -45)
        .F32(c.radius)
        .F32(20);
    const std::optional<AphidNestRecord> nest = ReadAphidNestRecord(image.bytes);
    if (c.expected == 0) {
      EXPECT_FALSE(nest.has_value());
      // A refused nest holds no value, so the checks below must not touch it.
      continue;
    }
    ASSERT_TRUE(nest.has_value());
    EXPECT_EQ(nest->count, c.expected);
    EXPECT_FLOAT_EQ(nest->attack_distance, 20.0f);
  }
  // A whole nest record is 28 bytes long, so this one ends before the radius.
  const std::vector<std::uint8_t> short_record(20, 8);
  EXPECT_FALSE(ReadAphidNestRecord(short_record).has_value());
}

}  // namespace
}  // namespace kwal
