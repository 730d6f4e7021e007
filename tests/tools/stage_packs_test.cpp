// The demo pack archives read back by the pack loaders: which items a bank
// fixes up and from where, release and reload, every item of the tables in
// exactly one bank, damaged archives, and the demo stage's mesh under the
// collision queries.
#include "stage_packs.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "app/loading/pack_loaders.h"
#include "app/loading/pack_tables.h"
#include "engine/load_requests.h"
#include "engine/unusable_data_files.h"
#include "pack_writer.h"
#include "stage/collision/collision_mesh.h"
#include "stage/collision/stage_meshes.h"
#include "tools/stage_archive_fixture.h"

namespace kwal::datagen {
namespace {

std::uint32_t ReadOffset(const std::vector<std::uint8_t>& file, std::size_t index) {
  std::uint32_t offset = 0;
  std::memcpy(&offset, file.data() + 4 * index, 4);
  return offset;
}

std::int32_t FileOf(const PackTables& tables, std::int32_t bank) {
  for (const PackBankRow& row : tables.banks) {
    if (row.bank == bank) return row.file;
  }
  return -1;
}

std::vector<std::vector<std::uint8_t>> ColliFiles() {
  return WritePackFiles(ColliPackTables(), &DemoCollisionMesh);
}

// A segment from `origin` to `far_end`, the attribute of what it meets first
// (0: nothing) and where.
struct Ray {
  float origin[3];
  float far_end[3];
  std::int32_t attribute;
  float hit[3];
};

void ExpectRays(const CollisionMesh& mesh, std::span<const Ray> rays) {
  for (const Ray& ray : rays) {
    EXPECT_EQ(MeshSegmentQuery(ray.far_end, ray.origin, mesh), ray.attribute)
        << "from " << ray.origin[0] << ", " << ray.origin[1] << ", " << ray.origin[2];
    if (ray.attribute == 0) continue;
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(GetMeshHitResult().point[axis], ray.hit[axis], 1e-3f);
  }
}

class StagePacksTest : public testing::StageArchiveTest {
 protected:
  void WriteColli(const std::vector<std::vector<std::uint8_t>>& files) {
    WriteArchive("COLLI.AFS", files);
    RegisterPartition("COLLI.AFS", kColliPartition);
  }
};

TEST_F(StagePacksTest, CollisionBankTwoFixesUpExactlyItsItemsFromItsOffsetTable) {
  const std::vector<std::vector<std::uint8_t>> files = ColliFiles();
  WriteColli(files);
  const std::vector<std::int32_t> answers = RunJob(&ColliBankLoadStep, 2);
  ASSERT_GE(answers.size(), 3u);
  EXPECT_EQ(answers.back(), kLoadResultFinished);
  EXPECT_EQ(ColliPackLoader().BankState(2), kPackStateLoaded);
  EXPECT_TRUE(ColliPackLoader().IsIdle());

  // The first 80 bytes of file 2 are the 20 offsets of items 14 to 33.
  const PackItem first = GetColliItem(14);
  ASSERT_NE(first.data, nullptr);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(first.data - ReadOffset(files[2], 0)) % 32, 0u);
  for (std::int32_t item = 14; item <= 33; ++item) {
    const PackItem loaded = GetColliItem(item);
    EXPECT_EQ(loaded.state, kPackStateLoaded) << item;
    EXPECT_EQ(loaded.data - first.data,
              static_cast<std::ptrdiff_t>(ReadOffset(files[2], static_cast<std::size_t>(item - 14))) -
                  ReadOffset(files[2], 0))
        << item;
  }
  for (std::int32_t item : {0, 13, 34, 93}) EXPECT_EQ(GetColliItem(item).state, 0u) << item;
  EXPECT_EQ(RunJob(&ColliBankLoadStep, 2), std::vector<std::int32_t>{kLoadResultFinished}) << "read once";
}

TEST_F(StagePacksTest, AReleaseEmptiesTheItemsAndTheBankLoadsAgain) {
  WriteColli(ColliFiles());
  EXPECT_EQ(ColliBankRelease({kLoadKindRelease, 4}), kLoadResultFinished) << "never loaded";
  ASSERT_EQ(RunJob(&ColliBankLoadStep, 4).back(), kLoadResultFinished);
  ASSERT_TRUE(ColliPackLoader().IsItemLoaded(60));
  EXPECT_EQ(ColliBankRelease({kLoadKindRelease, 4}), kLoadResultFinished);
  EXPECT_EQ(ColliPackLoader().BankState(4), 0u);
  for (std::int32_t item : {57, 60, 70}) {
    EXPECT_EQ(GetColliItem(item).state, 0u) << item;
    EXPECT_EQ(GetColliItem(item).data, nullptr) << item;
  }
  ASSERT_EQ(RunJob(&ColliBankLoadStep, 4).back(), kLoadResultFinished);
  EXPECT_TRUE(ColliPackLoader().IsItemLoaded(60));
}

TEST_F(StagePacksTest, BankIdsAndItemNumbersOutsideTheTablesAreRefused) {
  WriteColli(ColliFiles());
  for (std::int32_t bank : {8, -1, 0x10000 + 9}) {
    EXPECT_EQ(RunJob(&ColliBankLoadStep, bank), std::vector<std::int32_t>{kLoadResultFinished}) << bank;
  }
  EXPECT_EQ(LogCount("collision pack: bank 8 is not one of the archive's banks"), 1);
  EXPECT_EQ(LogCount("collision pack: bank -1 is not one of the archive's banks"), 1);
  // The id's low half, sign-extended, names the bank.
  ASSERT_EQ(RunJob(&ColliBankLoadStep, 0x70000 + 1).back(), kLoadResultFinished);
  EXPECT_TRUE(ColliPackLoader().IsItemLoaded(5));
  for (std::int32_t item : {-1, 94, 100000}) EXPECT_EQ(GetColliItem(item).state, 0u) << item;
  EXPECT_EQ(GetFcvItem(0).state, 0u);
  EXPECT_EQ(GetCollisionMesh(94).data, nullptr);
}

TEST_F(StagePacksTest, EveryItemOfTheModelAndEffectTablesLoadsFromExactlyOneBank) {
  WriteArchive("DYN.AFS",
               WritePackFiles(DynPackTables(), [](std::int16_t) { return std::vector<std::uint8_t>(20); }));
  WriteArchive("FCV.AFS", WritePackFiles(FcvPackTables(), [](std::int16_t item) {
                 // Each effect item holds its own number, so a bank read from
                 // the wrong file shows.
                 std::vector<std::uint8_t> bytes(4);
                 std::memcpy(bytes.data(), &item, 2);
                 return bytes;
               }));
  RegisterPartition("DYN.AFS", kDynPartition);
  RegisterPartition("FCV.AFS", kFcvPartition);
  for (const PackBankRow& row : DynPackTables().banks) RequestDynBankLoad(row.bank);
  for (const PackBankRow& row : FcvPackTables().banks) RequestFcvBankLoad(row.bank);
  DrainLoadQueue();
  for (std::int32_t item = 0; item < kDynItemCount; ++item)
    EXPECT_TRUE(DynPackLoader().IsItemLoaded(item)) << item;
  std::set<std::int32_t> listed;
  for (const PackBankRow& row : FcvPackTables().banks) {
    for (const std::int16_t item : FcvPackLoader().BankItems(row.bank))
      EXPECT_TRUE(listed.insert(item).second) << item;
  }
  EXPECT_EQ(listed.size(), 3902u);
  for (std::int32_t item = 1; item < kFcvItemLimit; ++item) {
    const PackItem loaded = GetFcvItem(item);
    ASSERT_TRUE(IsPackStateLoaded(loaded.state)) << item;
    std::int16_t stored = 0;
    std::memcpy(&stored, loaded.data, 2);
    EXPECT_EQ(stored, item);
  }
  // Banks 11 and 19 keep their items in their own order.
  const std::span<const std::int16_t> eleven = FcvPackLoader().BankItems(11);
  EXPECT_EQ(std::vector<std::int16_t>(eleven.begin(), eleven.end()),
            (std::vector<std::int16_t>{3184, 3183, 3185, 3186, 3187}));
  const std::span<const std::int16_t> nineteen = FcvPackLoader().BankItems(19);
  EXPECT_EQ(std::vector<std::int16_t>(nineteen.begin(), nineteen.end()),
            (std::vector<std::int16_t>{518, 519, 517}));
  EXPECT_TRUE(log_.empty()) << log_.front();
  // The banks whose files are out of turn.
  for (const auto& [bank, file] : {std::pair{4, 3}, std::pair{5, 25}, std::pair{6, 4}, std::pair{26, 24}}) {
    EXPECT_EQ(FileOf(DynPackTables(), bank), file) << bank;
  }
  for (const auto& [bank, file] :
       {std::pair{11, 10}, std::pair{12, 13}, std::pair{13, 12}, std::pair{14, 11}, std::pair{15, 14}}) {
    EXPECT_EQ(FileOf(FcvPackTables(), bank), file) << bank;
  }
}

// A bank the stage asks for that is damaged inside a whole archive is
// unusable data: reported (which ends the run) naming the archive and the
// file inside it, while the queue goes on. An effect bank only warns.
TEST_F(StagePacksTest, AMissingFileOrOffsetsOutsideTheFileLeaveThoseBanksUnloadedAndAreReported) {
  static std::vector<std::string> reported;
  reported.clear();
  ForgetUnusableDataFiles();
  SetUnusableDataFileHandler([](const std::string& message) { reported.push_back(message); });
  std::vector<std::vector<std::uint8_t>> files = ColliFiles();
  // Bank 1's items 7 and 9 point far past the end; banks 3 to 7 are missing.
  for (std::size_t index : {2u, 4u}) {
    const std::uint32_t outside = 0x40000000u;
    std::memcpy(files[1].data() + 4 * index, &outside, 4);
  }
  files.resize(3);
  WriteColli(files);

  EXPECT_EQ(RunJob(&ColliBankLoadStep, 1).back(), kLoadResultFinished);
  EXPECT_EQ(ColliPackLoader().BankState(1), kPackStateLoaded);
  EXPECT_TRUE(ColliPackLoader().IsItemLoaded(8));
  EXPECT_FALSE(ColliPackLoader().IsItemLoaded(7));
  EXPECT_FALSE(ColliPackLoader().IsItemLoaded(9));
  const std::string archive = "\"" + ArchivePath("COLLI.AFS").string() + "\" cannot be used: ";
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_NE(reported[0].find(archive + "its file 1 (collision bank 1) has 2 item offsets outside the file"),
            std::string::npos)
      << reported[0];
  EXPECT_EQ(LogCount("KZ_ERROR"), 1);
  ForgetUnusableDataFiles();
  reported.clear();

  // A bank the archive does not hold is warned of, not reported.
  EXPECT_EQ(RunJob(&ColliBankLoadStep, 5), std::vector<std::int32_t>{kLoadResultFinished});
  EXPECT_EQ(ColliPackLoader().BankState(5), 0u);
  EXPECT_FALSE(ColliPackLoader().IsItemLoaded(71));
  EXPECT_TRUE(reported.empty());
  EXPECT_EQ(LogCount("COLLI.AFS\" holds no file 5 (collision bank 5); it stays unloaded"), 1);
  SetUnusableDataFileHandler(nullptr);
  ForgetUnusableDataFiles();
  // The queue goes on with the other banks.
  RequestColliBankLoad(5);
  RequestColliBankLoad(0);
  DrainLoadQueue();
  EXPECT_NE(GetCollisionMesh(kDemoStageMeshId).data, nullptr);
}

TEST_F(StagePacksTest, TheDemoStageMeshHasAFloorAndTwoWalls) {
  WriteColli(ColliFiles());
  ASSERT_EQ(RunJob(&ColliBankLoadStep, 0).back(), kLoadResultFinished);
  const CollisionMesh mesh = GetCollisionMesh(kDemoStageMeshId);
  ASSERT_NE(mesh.data, nullptr);
  EXPECT_TRUE(CheckCollisionMesh(mesh, nullptr));
  const Ray rays[] = {
      {{0, 15, -100}, {0, -15, -100}, kFloorAttribute, {0, 0, -100}},
      {{10, 15, -300}, {10, -100, -300}, kFloorAttribute, {10, 0, -300}},
      {{0, 15, -100}, {200, 15, -100}, kWallAttribute, {kCorridorHalfWidth, 15, -100}},
      {{0, 15, -100}, {-200, 15, -100}, kWallAttribute, {-kCorridorHalfWidth, 15, -100}},
      // Out of the corridor's end, and up into the open sky.
      {{0, 15, -100}, {0, 15, -900}, 0, {}},
      {{0, 15, -100}, {0, 200, -100}, 0, {}},
  };
  ExpectRays(mesh, rays);
  const float standing[3] = {0, 4, -50};
  EXPECT_EQ(MeshSphereTest(standing, 5.0f, mesh), kFloorAttribute);
  EXPECT_NEAR(GetMeshHitResult().distance_sq, 16.0f, 1e-3f);
}

// The low hall: a ray up from the floor under its roof meets the roof (the
// ceiling a hanging kind finds), one beside it goes on into the sky, and a
// ray down the corridor passes under the roof.
TEST_F(StagePacksTest, TheDemoHallMeshHasARoofAndNothingAcrossTheCorridor) {
  WriteColli(ColliFiles());
  ASSERT_EQ(RunJob(&ColliBankLoadStep, 0).back(), kLoadResultFinished);
  const CollisionMesh mesh = GetCollisionMesh(kDemoHallMeshId);
  ASSERT_NE(mesh.data, nullptr);
  EXPECT_TRUE(CheckCollisionMesh(mesh, nullptr));
  const float h = kDemoHallHeight;
  const Ray rays[] = {
      {{-10, 0.5f, -115}, {-10, 1000, -115}, kWallAttribute, {-10, h, -115}},
      {{-10, 0.5f, -60}, {-10, 1000, -60}, 0, {}},
      {{10, 15, -100}, {10, 15, -400}, 0, {}},
      {{45, 0.5f, -120}, {45, 1000, -120}, 0, {}},
  };
  ExpectRays(mesh, rays);
}

// The free-practice ground: an enemy dropped over either step lands on it at
// the step's height; beside the steps and between them there is nothing.
TEST_F(StagePacksTest, ThePracticeGroundHasALowStepInFrontAndAHighOneBehind) {
  WriteColli(ColliFiles());
  ASSERT_EQ(RunJob(&ColliBankLoadStep, 0).back(), kLoadResultFinished);
  const CollisionMesh mesh = GetCollisionMesh(kDemoPracticeGroundMeshId);
  ASSERT_NE(mesh.data, nullptr);
  EXPECT_TRUE(CheckCollisionMesh(mesh, nullptr));
  const float x = kPracticeGroundX;
  const float front = kPracticeFrontHeight;
  const float back = kPracticeBackHeight;
  const Ray rays[] = {
      {{x, front + 20, 0}, {x, -100, 0}, kFloorAttribute, {x, front, 0}},
      {{x - 5, back + 20, -100}, {x - 5, -100, -100}, kFloorAttribute, {x - 5, back, -100}},
      {{x + 5, back + 20, -100}, {x + 5, -100, -100}, kFloorAttribute, {x + 5, back, -100}},
      {{x, back + 20, -280}, {x, -100, -280}, kFloorAttribute, {x, back, -280}},
      {{x, back + 20, -50}, {x, -100, -50}, 0, {}},
      {{x + 60, front + 20, 0}, {x + 60, -100, 0}, 0, {}},
      {{0, 15, -100}, {0, -15, -100}, 0, {}},
  };
  ExpectRays(mesh, rays);
}

}  // namespace
}  // namespace kwal::datagen
