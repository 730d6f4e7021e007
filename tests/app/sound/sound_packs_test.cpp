// The sound-pack handlers of the load-request queue, with and without a pack
// archive registered as partition 13.
#include "app/sound/sound_packs.h"

#include <gtest/gtest.h>

#include "app/loading/archive_files.h"
#include "app/sound/sound_manager.h"
#include "engine/load_queue.h"
#include "engine/load_requests.h"
#include "platform/adx_kit_calls.h"
#include "app/sound/sound_fixture.h"

namespace kwal::testing {
namespace {

// The pack sits above the low 16 bits and the slot within them: pack 5 for slot 1 is 5 * 65536 + 1
// = 327681.
LoadJob PackLoad(std::int32_t pack, std::int32_t slot) { return {kLoadKindLoad, pack * 65536 + slot}; }

class SoundPacksTest : public SoundTest {
 protected:
  // The base SetUp has already made folder_ the data folder, so the archive setup finds the boot
  // files written here. No pack archive is among them; a test that wants one calls
  // RegisterPackArchive.
  void SetUp() override {
    SoundTest::SetUp();
    WriteBootFiles(folder_);
    ASSERT_TRUE(SetupArchiveSystem()) << GetArchiveFailureMessage();
    InitLoadQueue();
  }

  void RegisterPackArchive() {
    std::vector<std::string> packs;
    // File i of the archive is pack i, so a pack number serves directly as a file index.
    for (int pack = 0; pack < kSoundPackCount; ++pack) packs.push_back("pack " + std::to_string(pack));
    ASSERT_TRUE(folder_.Write("FS/SNDPACK.AFS", AfsArchive(packs)));
    ASSERT_TRUE(LoadPartitionAndWait("SNDPACK.AFS", kSoundPackPartition, nullptr));
  }

  static std::int32_t Slot(int slot) { return GetSoundManager().pack_slots[slot]; }
};

TEST_F(SoundPacksTest, APackIsOpenedPolledAndNotedInItsSlot) {
  RegisterPackArchive();
  // The first call opens the pack and marks the slot as loading; the same request made again polls
  // the read and puts the pack number in the slot.
  EXPECT_EQ(LoadSoundPack(PackLoad(5, 1)), kLoadResultInProgress);
  EXPECT_EQ(Slot(1), kSoundPackSlotLoading);
  EXPECT_EQ(LoadSoundPack(PackLoad(5, 1)), kLoadResultFinished);
  EXPECT_EQ(Slot(1), 5);
  EXPECT_EQ(GetSoundManager().pack_load.pending, 0);

  // Already there: done at once, nothing opened.
  EXPECT_EQ(LoadSoundPack(PackLoad(5, 1)), kLoadResultFinished);
  EXPECT_EQ(GetSoundManager().pack_load.pending, 0);

  EXPECT_EQ(ReleaseSoundPack({kLoadKindRelease, 1}), kLoadResultFinished);
  EXPECT_EQ(Slot(1), kSoundPackSlotFree);
  EXPECT_FALSE(IsArchiveReadErrorRaised());
}

// The pack partition is in no partition table: a request must still end,
// and must not stop the queue by raising the read-error flag.
TEST_F(SoundPacksTest, WithoutThePackPartitionARequestEndsAtOnceAndTheSlotStaysFree) {
  EXPECT_EQ(LoadSoundPack(PackLoad(5, 2)), kLoadResultFinished);
  EXPECT_EQ(Slot(2), kSoundPackSlotFree);
  EXPECT_EQ(GetSoundManager().pack_load.pending, 0);
  EXPECT_FALSE(IsArchiveReadErrorRaised());
}

TEST_F(SoundPacksTest, TheAreaPackGoesToSlotTwoThroughTheQueue) {
  RegisterPackArchive();
  // Stage 40 leads to pack 5 and stage 10 to pack 2. Both go to slot 2, so the second request
  // replaces the first pack with no release in between.
  RequestAreaSoundPack(40);
  DrainLoadQueue();
  EXPECT_EQ(Slot(2), 5);
  RequestAreaSoundPack(10);
  DrainLoadQueue();
  EXPECT_EQ(Slot(2), 2);
  EXPECT_EQ(GetLoadQueuePending(), 0);
  ReleaseSoundPackSlot2();
  EXPECT_EQ(Slot(2), kSoundPackSlotFree);
}

struct AreaPackCase {
  std::int32_t stage;
  std::int32_t pack;
};

// GoogleTest prints this for a failing case in place of the struct's raw bytes.
void PrintTo(const AreaPackCase& c, std::ostream* out) { *out << "stage " << c.stage; }

class AreaSoundPackTest : public ::testing::TestWithParam<AreaPackCase> {};

TEST_P(AreaSoundPackTest, FollowsTheStageArea) {
  EXPECT_EQ(GetAreaSoundPack(GetParam().stage), GetParam().pack);
}

// The pack does not rise with the stage number: 1 and 37 share pack 3, while 38 has pack 4 and 3
// has pack 5. Stages 0, 24 and 46 all give pack 2.
INSTANTIATE_TEST_SUITE_P(Stages, AreaSoundPackTest,
                         ::testing::Values(AreaPackCase{1, 3}, AreaPackCase{37, 3}, AreaPackCase{38, 4},
                                           AreaPackCase{3, 5}, AreaPackCase{42, 6}, AreaPackCase{45, 7},
                                           AreaPackCase{6, 8}, AreaPackCase{8, 8}, AreaPackCase{9, 9},
                                           AreaPackCase{0, 2}, AreaPackCase{24, 2}, AreaPackCase{46, 2}));

}  // namespace
}  // namespace kwal::testing
