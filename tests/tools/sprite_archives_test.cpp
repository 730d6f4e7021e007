// The sprite archives of the demo data against the sprite banks that read
// them: every texture name finds its member, the caption's frames write and
// wipe its words, and the bank and table jobs of the load queue step through
// real and damaged archives.
#include "sprite_archives.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "afs_writer.h"
#include "app/loading/archive_files.h"
#include "data_folder.h"
#include "engine/unusable_data_files.h"
#include "platform/adx_kit_calls.h"
#include "platform/log.h"
#include "render2d/sprite_bank_access.h"
#include "render2d/sprite_banks.h"
#include "render2d/sprite_sets.h"
#include "render3d/texture_archive.h"
#include "render3d/texture_loaders.h"
#include "tools/texture_loader_fixture.h"

namespace kwal::datagen {
namespace {

TEST(SpriteArchivesTest, EveryTextureNameOfABankFindsItsMemberWithTheNamedSize) {
  // Also the banks of the HUD ("game", "life"), the rescue ("help") and the
  // route selection and caption ("stage1").
  for (int bank : {kSpriteBankComn0, kSpriteBankCommon, kSpriteBankLogo, kSpriteBankTitle, kSpriteBankFont, 11, 13,
                   18, 35}) {
    const std::optional<std::vector<std::uint8_t>> zip = BuildSpriteBankZip(bank);
    ASSERT_TRUE(zip.has_value()) << bank;
    int members = 0;
    for (int slot = 0; slot < kDemoTextureSlotCount; ++slot) {
      if (kDemoTextureSlots[slot].bank != bank) continue;
      std::vector<std::uint8_t> member;
      ASSERT_TRUE(KzReadArchiveMemberAt(*zip, kDemoTextureNames[slot].text, &member)) << slot;
      EXPECT_EQ(member.size(), kDemoTextureSlots[slot].size) << slot;
      ++members;
    }
    EXPECT_GT(members, 0) << bank;
  }
}

TEST(SpriteArchivesTest, APanelShowsItsBorderAndLabel) {
  const auto* found = std::find_if(kDemoSprites.begin(), kDemoSprites.end(),
                                   [](const DemoSprite& sprite) { return sprite.index == 63; });
  ASSERT_NE(found, kDemoSprites.end());
  const DemoSprite& credit = *found;
  const Picture picture = DrawDemoSprite(credit);
  EXPECT_EQ(picture.width, 64u);
  // The credit count stands just under the PRESS START prompt: its panel
  // leaves the top two rows to the prompt.
  for (uint32_t x = 0; x < picture.width; ++x) {
    EXPECT_EQ(picture.At(x, 0), 0u) << x;
    EXPECT_EQ(picture.At(x, 1), 0u) << x;
  }
  EXPECT_EQ(picture.At(0, 2), 0xFFE0E0E0u);
  EXPECT_EQ(picture.At(1, 3), credit.colour);
  int label_texels = 0;
  for (uint32_t texel : picture.texels) label_texels += texel == 0xFFFFFFFF ? 1 : 0;
  EXPECT_GT(label_texels, 20);
}

const DemoSprite& DemoSpriteAt(int index) {
  const auto* found = std::find_if(kDemoSprites.begin(), kDemoSprites.end(),
                                   [index](const DemoSprite& sprite) { return sprite.index == index; });
  EXPECT_NE(found, kDemoSprites.end()) << index;
  return found == kDemoSprites.end() ? kDemoSprites.front() : *found;
}

TEST(SpriteArchivesTest, TheCaptionIsWrittenInLetterByLetterThenWipedAwayFromTheLeft) {
  struct Case {
    int sprite;
    const char* label;  // letters not yet written or already wiped are spaces
  };
  constexpr Case kCases[] = {
      {1414, "2            "}, {1426, "2 WEEKS      "}, {1436, "2 WEEKS LATE "}, {1438, "2 WEEKS LATER"},
      {1439, "2 WEEKS LATER"}, {1440, "  WEEKS LATER"}, {1445, "            R"},
  };
  for (const Case& c : kCases) EXPECT_STREQ(DemoSpriteAt(c.sprite).label, c.label) << c.sprite;
  EXPECT_NE(DemoSpriteAt(1439).colour, DemoSpriteAt(1438).colour) << "the blink shows";
  // Each written step shows at least as many letters as the one before.
  for (int sprite = 1415; sprite <= 1438; ++sprite) {
    const auto letters = [](const DemoSprite& s) {
      return std::count_if(s.label, s.label + 13, [](char c) { return c != ' ' && c != '\0'; });
    };
    EXPECT_GE(letters(DemoSpriteAt(sprite)), letters(DemoSpriteAt(sprite - 1))) << sprite;
  }
}

TEST(SpriteArchivesTest, PicturesBesideOthersKeepToTheTexelsTheirScreensLeaveThem) {
  // Nothing of the sprite lies outside its free rectangle [x0, x1) x
  // [y0, y1), and it shows something inside.
  struct Case {
    int sprite;
    uint32_t x0, y0, x1, y1;
    const char* why;
  };
  const Case cases[] = {
      {142, 4, 4, 116, 20,
       "a pause row is centred on x 320 (a paused result's rank letter stands from there on), its plate "
       "inside the cursor's place"},
      {146, 4, 4, 116, 20, "the other pause row"},
      {147, 0, 0, 120, 24, "the pause cursor around a row"},
      {768, 11, 19, 53, 64, "the big rank letter: inside its flash, 8 rows below the rank frame's top"},
      {955, 11, 19, 53, 64, "rank E's letter"},
      {957, 11, 19, 53, 64, "no rank's mark"},
      {958, 16, 24, 96, 96, "the flash: inside the frame, 8 pixels clear of the lines' ends"},
      {913, 0, 0, 144, 4, "a line under YOUR RANK ends 8 pixels short of the flash"},
      {914, 0, 0, 144, 4, "side 1's lines"},
      {806, 0, 0, 184, 24, "a rank caption, 72 pixels into the 264-wide frame, ends 8 short of its edge"},
      {808, 0, 0, 184, 24, "the longest caption, KEEP GOING"},
      {811, 0, 0, 184, 24, "NO RANK"},
  };
  for (const Case& c : cases) {
    const Picture picture = DrawDemoSprite(DemoSpriteAt(c.sprite));
    int inside = 0;
    int outside = 0;
    for (uint32_t y = 0; y < picture.height; ++y) {
      for (uint32_t x = 0; x < picture.width; ++x) {
        if ((picture.At(x, y) >> 24) == 0) continue;
        const bool free = x >= c.x0 && x < c.x1 && y >= c.y0 && y < c.y1;
        (free ? inside : outside) += 1;
      }
    }
    EXPECT_GT(inside, 0) << c.sprite << ": " << c.why;
    EXPECT_EQ(outside, 0) << c.sprite << ": " << c.why;
  }
  // The pause cursor, anchored where a row is, runs round the row's plate:
  // none of its texels lies on the plate, whichever is drawn last.
  const Picture cursor = DrawDemoSprite(DemoSpriteAt(147));
  for (int row : {142, 146}) {
    const Picture plate = DrawDemoSprite(DemoSpriteAt(row));
    ASSERT_EQ(plate.width, cursor.width) << row;
    ASSERT_EQ(plate.height, cursor.height) << row;
    for (size_t i = 0; i < cursor.texels.size(); ++i) {
      ASSERT_FALSE((cursor.texels[i] >> 24) != 0 && (plate.texels[i] >> 24) != 0) << row << " texel " << i;
    }
  }
  // The rank frame's body, stretched over the dimmed grades, and its ends
  // hide them.
  for (int body : {820, 821, 822, 823}) {
    const Picture picture = DrawDemoSprite(DemoSpriteAt(body));
    for (uint32_t texel : picture.texels) ASSERT_EQ(texel >> 24, 0xFFu) << body;
  }
}

// The bank jobs over a data folder holding the generated sprite archives.
class SpriteBankJobTest : public testing::TextureLoaderTest {
 protected:
  void SetUp() override {
    DataFolder data(folder_.path());
    ASSERT_TRUE(WriteSpriteArchives(data));
    StartKit();
  }
  void TearDown() override {
    ShutdownSpriteBank();
    platform::ADXT_Finish();
    ResetArchiveGlobals();
    ClearArchiveReadError();
    platform::SetLogSink({});
    ForgetUnusableDataFiles();
  }

  void StartKit() {
    platform::ADXPC_SetupFileSystem(kDataRoot);
    ASSERT_TRUE(LoadPartitionAndWait("SPR.AFS", kSpriteBankArchivePartition, sprite_work_));
    ASSERT_TRUE(LoadPartitionAndWait("SPRTBL.AFS", kSpriteTableArchivePartition, table_work_));
    SetSpriteBankServices({});
    ResetSpriteBank();
  }

  // Steps a job until it reports done (1); the answers in order.
  static std::vector<std::int32_t> RunJob(std::int32_t (*job)(const LoadJob&), std::int32_t id) {
    std::vector<std::int32_t> answers;
    const LoadJob request{kLoadKindLoad, id};
    for (int call = 0; call < 100000; ++call) {
      // The kit's reads advance in its server step, as the queue's drain runs it.
      platform::ADXT_ExecServer();
      answers.push_back(job(request));
      if (answers.back() != kLoadResultInProgress) break;
      std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    return answers;
  }

  void CaptureLog() {
    platform::SetLogSink(
        [this](platform::LogLevel, std::string_view message) { log_.emplace_back(message); });
  }

  alignas(8) std::uint8_t sprite_work_[744] = {};
  alignas(8) std::uint8_t table_work_[296] = {};
  std::vector<std::string> log_;
};

TEST_F(SpriteBankJobTest, LoadingTheCommonBankCreatesOneTexturePerStepAndMarksItLoaded) {
  const std::vector<std::int32_t> answers = RunJob(&StepSpriteGroupLoad, kSpriteBankCommon);
  ASSERT_FALSE(answers.empty());
  EXPECT_EQ(answers.back(), kLoadResultFinished);
  // Start, at least one poll, one step per part or empty sprite (45 sprites,
  // sprite 89 in two parts), and the finish.
  EXPECT_GE(answers.size(), 1u + 1u + 46u + 1u);
  EXPECT_TRUE(IsSpriteBankLoaded(kSpriteBankCommon));
  EXPECT_EQ(GetSpriteBankState(kSpriteBankCommon).state & 0xE0000000u, kSpriteBankLoadedWord);
  EXPECT_TRUE(GetSpriteBankState(kSpriteBankCommon).raw.empty());
  EXPECT_EQ(GetSpriteLoaderState().request_category, 0);
  const SpriteDef* prompt = GetSpriteDefinition(89);
  const KzTexture* right_part = GetLoadedSpriteTexture(prompt->parts[1].texture_slot);
  ASSERT_NE(right_part, nullptr);
  EXPECT_EQ(KzTextureGetWidth(right_part), 32);
  EXPECT_EQ(KzTextureGetHeight(right_part), 16);
  EXPECT_NE(GetLoadedSpriteTexture(GetSpriteDefinition(64)->parts[0].texture_slot), nullptr);
  // Another bank's sprites stay unloaded.
  EXPECT_EQ(GetLoadedSpriteTexture(GetSpriteDefinition(0)->parts[0].texture_slot), nullptr);

  // Loading it again completes at once without reading.
  EXPECT_EQ(RunJob(&StepSpriteGroupLoad, kSpriteBankCommon), std::vector<std::int32_t>{kLoadResultFinished});
}

TEST_F(SpriteBankJobTest, ABankTheSetDoesNotHaveOrThatDoesNotExistCompletesAtOnce) {
  for (std::int32_t bank : {kSpriteBankDemoLoad, 46, -1}) {
    EXPECT_EQ(RunJob(&StepSpriteGroupLoad, bank), std::vector<std::int32_t>{kLoadResultFinished}) << bank;
    EXPECT_FALSE(IsSpriteBankLoaded(bank)) << bank;
  }
}

TEST_F(SpriteBankJobTest, ReleaseFreesABanksTexturesButNeverTheBootAndCommonBanks) {
  for (std::int32_t bank : {kSpriteBankComn0, kSpriteBankCommon, kSpriteBankLogo}) {
    ASSERT_EQ(RunJob(&StepSpriteGroupLoad, bank).back(), kLoadResultFinished) << bank;
  }
  const LoadJob release_logo{kLoadKindRelease, kSpriteBankLogo};
  const std::int32_t logo_slot = GetSpriteDefinition(342)->parts[0].texture_slot;
  ASSERT_NE(GetLoadedSpriteTexture(logo_slot), nullptr);
  EXPECT_EQ(UnloadSpriteGroup(release_logo), kLoadResultFinished);
  EXPECT_FALSE(IsSpriteBankLoaded(kSpriteBankLogo));
  EXPECT_EQ(GetLoadedSpriteTexture(logo_slot), nullptr);
  EXPECT_EQ(SpriteSlots()[static_cast<size_t>(logo_slot)].texture, nullptr);

  // The requested bank decides, not the one loaded last.
  for (std::int32_t bank : {kSpriteBankComn0, kSpriteBankCommon}) {
    EXPECT_EQ(UnloadSpriteGroup({kLoadKindRelease, bank}), kLoadResultFinished);
    EXPECT_TRUE(IsSpriteBankLoaded(bank)) << bank;
  }
  EXPECT_NE(GetLoadedSpriteTexture(GetSpriteDefinition(0)->parts[0].texture_slot), nullptr);
}

TEST_F(SpriteBankJobTest, TheTableJobReadsTheSetsFileAndStepsOverEverySpriteAndSlot) {
  const std::vector<std::int32_t> answers = RunJob(&StepSpriteTableLoad, 0);
  EXPECT_EQ(answers.back(), kLoadResultFinished);
  // Start, polls, one call per sprite and one per texture slot of the set.
  EXPECT_GE(answers.size(), 2u + kSpriteCount + static_cast<size_t>(GetSelectedSpriteSet().texture_count));
  EXPECT_LE(answers.size(), 200u + kSpriteCount + static_cast<size_t>(GetSelectedSpriteSet().texture_count));
  EXPECT_EQ(GetSpriteLoaderState().request_category, 0);
}

// A bank archive whose files are not zip images, and one too short to hold
// the set's files at all.
class DamagedSpriteArchiveTest : public SpriteBankJobTest {
 protected:
  void SetUp() override {}

  void WriteArchive(std::vector<std::vector<std::uint8_t>> files) {
    DataFolder data(folder_.path());
    ASSERT_TRUE(data.Write("FS\\SPR.AFS", WriteAfsArchive(files)));
    ASSERT_TRUE(
        data.Write("FS\\SPRTBL.AFS", WriteAfsArchive(std::vector<std::vector<std::uint8_t>>{{1, 2, 3}})));
    StartKit();
  }
};

// The bank image inside a whole archive lacks its pictures: the sprites
// cannot be drawn, so the archive is reported as unusable data (which ends
// the run) once, naming it, the file inside and the first member missing.
TEST_F(DamagedSpriteArchiveTest, AnImageWithoutItsMembersLoadsNoTexturesAndIsReportedOnce) {
  std::vector<std::vector<std::uint8_t>> files(230, std::vector<std::uint8_t>(3000, 0xEE));
  WriteArchive(files);
  CaptureLog();
  static std::vector<std::string> reported;
  reported.clear();
  ForgetUnusableDataFiles();
  SetUnusableDataFileHandler([](const std::string& message) { reported.push_back(message); });
  const std::vector<std::int32_t> answers = RunJob(&StepSpriteGroupLoad, kSpriteBankCommon);
  SetUnusableDataFileHandler(nullptr);
  EXPECT_EQ(answers.back(), kLoadResultFinished);
  // The bank counts as loaded; its sprites draw nothing until the run ends.
  EXPECT_TRUE(IsSpriteBankLoaded(kSpriteBankCommon));
  EXPECT_EQ(GetLoadedSpriteTexture(GetSpriteDefinition(63)->parts[0].texture_slot), nullptr);
  ASSERT_EQ(reported.size(), 1u);
  const std::string archive = (folder_.path() / "FS" / "SPR.AFS").string();
  const std::string file = std::to_string(GetSelectedSpriteSet().bank_files[kSpriteBankCommon]);
  EXPECT_NE(reported[0].find("\"" + archive + "\" cannot be used: its file " + file +
                             " (sprite bank common) has no texture member at \""),
            std::string::npos)
      << reported[0];
  EXPECT_EQ(std::count_if(log_.begin(), log_.end(),
                          [](const std::string& line) { return line.find("KZ_ERROR") != std::string::npos; }),
            1);
}

TEST_F(DamagedSpriteArchiveTest, AMissingBankFileEndsTheJobWithAWarningAndLeavesTheBankUnloaded) {
  WriteArchive({std::vector<std::uint8_t>(100, 1)});
  CaptureLog();
  EXPECT_EQ(RunJob(&StepSpriteGroupLoad, kSpriteBankFont), std::vector<std::int32_t>{kLoadResultFinished});
  EXPECT_FALSE(IsSpriteBankLoaded(kSpriteBankFont));
  EXPECT_EQ(GetSpriteBankState(kSpriteBankFont).state, 0u);
  ASSERT_FALSE(log_.empty());
  EXPECT_NE(log_.back().find("SPR.AFS\" holds no file " +
                             std::to_string(GetSelectedSpriteSet().bank_files[kSpriteBankFont]) +
                             " (sprite bank font); it stays unloaded"),
            std::string::npos)
      << log_.back();
  // The table job of a set whose file is missing ends the same way.
  EXPECT_EQ(RunJob(&StepSpriteTableLoad, 0), std::vector<std::int32_t>{kLoadResultFinished});
}

}  // namespace
}  // namespace kwal::datagen
