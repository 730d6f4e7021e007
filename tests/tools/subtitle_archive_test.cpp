// The demo JIMAKU.AFS read back by the subtitle banks through the load
// queue: the language bank at the manager's start, the scene bank of a
// subtitle set, lines made of their entries; damaged banks and archives
// leave a bank absent or without the bad entries, and the queue goes on.
#include "subtitle_archive.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "app/loading/archive_files.h"
#include "engine/load_requests.h"
#include "platform/adx_kit_calls.h"
#include "stage/subtitles/subtitle_banks.h"
#include "stage/subtitles/subtitles.h"
#include "tools/stage_archive_fixture.h"

namespace kwal::datagen {
namespace {

std::vector<std::uint16_t> Words(const std::vector<std::uint8_t>& bytes) {
  std::vector<std::uint16_t> words;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    words.push_back(static_cast<std::uint16_t>(bytes[i] | bytes[i + 1] << 8));
  }
  return words;
}

std::vector<std::uint8_t> Bytes(const std::vector<std::uint16_t>& words) {
  std::vector<std::uint8_t> bytes;
  for (std::uint16_t word : words) {
    bytes.push_back(static_cast<std::uint8_t>(word & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(word >> 8));
  }
  return bytes;
}

class SubtitleBanksTest : public testing::StageArchiveTest {
 protected:
  SubtitleBanksTest() {
    ResetSubtitleBanks();
    RegisterSubtitleBankHandlers();
  }
  ~SubtitleBanksTest() override {
    ClearSubtitleLines();
    ResetSubtitleBanks();
  }

  void UseArchive(const std::vector<std::vector<std::uint8_t>>& files) {
    WriteArchive("JIMAKU.AFS", files);
    RegisterPartition("JIMAKU.AFS", kSubtitlePartition);
  }
  // The demo data's own archive.
  void UseDemoArchive() {
    std::filesystem::create_directories(ArchivePath("JIMAKU.AFS").parent_path());
    std::filesystem::copy_file(std::filesystem::path(KWAL_TEST_DATA_DIR) / "FS" / "JIMAKU.AFS",
                               ArchivePath("JIMAKU.AFS"));
    RegisterPartition("JIMAKU.AFS", kSubtitlePartition);
  }
  // Steps the queue until it is empty; false if it never empties.
  static bool Drain() {
    for (int step = 0; step < 100000; ++step) {
      if (GetLoadQueuePending() == 0) return true;
      platform::ADXT_ExecServer();
      StepLoadQueue();
      std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    return false;
  }
};

TEST(SubtitleArchive, TheSourceCompilesIntoBanksOfKindsAndGlyphCodes) {
  const CompiledSubtitles compiled = CompileSubtitleBanks(
      "# a comment\nbank 3\n21 助けて！\n22 左の道/右の道\n1 Go, go!\nbank 4\n", "test.txt");
  ASSERT_TRUE(compiled.ok()) << compiled.error;
  ASSERT_EQ(compiled.files.size(), static_cast<std::size_t>(kSubtitleBankCount));
  const std::vector<std::uint16_t> bank = Words(compiled.files[3]);
  ASSERT_EQ(bank[0], 3);
  const std::size_t body = 1 + bank[0];
  EXPECT_EQ(bank[body + bank[1]], 21);
  EXPECT_EQ(bank[body + bank[2]], 22);
  EXPECT_EQ(bank[body + bank[3]], 1);
  // "Go, go!": G o , space g o ! end.
  const std::vector<std::uint16_t> latin(bank.begin() + static_cast<std::ptrdiff_t>(body + bank[3] + 1), bank.end());
  EXPECT_EQ(latin, (std::vector<std::uint16_t>{16, 50, 65, kSubtitleSpace, 42, 50, 66, kSubtitleTextEnd}));
  // "左の道/右の道" has its line break.
  const auto second = bank.begin() + static_cast<std::ptrdiff_t>(body + bank[2] + 1);
  EXPECT_EQ(second[3], kSubtitleLineBreak);
  // An empty bank line, and every bank not listed, holds one line naming it.
  EXPECT_EQ(Words(compiled.files[4])[0], 1);
  EXPECT_EQ(Words(compiled.files[0])[0], 1);

  for (const char* bad : {"21 x\n", "bank 81\n", "bank 2\nbank 2\n", "bank 2\n21 ぬ\n", "bank 2\nkind text\n",
                          "bank 2\n1 あ\n"}) {
    EXPECT_FALSE(CompileSubtitleBanks(bad, "bad.txt").ok()) << bad;
  }
}

TEST_F(SubtitleBanksTest, TheManagerReadsTheLanguageBankAndASetsSceneBankForItsLines) {
  UseDemoArchive();

  SelectSubtitleSet(1);
  EXPECT_TRUE(SubtitleManagerExists());
  EXPECT_EQ(GetSubtitleBankState(SubtitleSlot::kScene), kSubtitleBankAbsent) << "queued, not started";
  ASSERT_TRUE(Drain());
  EXPECT_EQ(GetSubtitleBankNumber(SubtitleSlot::kLanguage), 37);
  EXPECT_EQ(GetSubtitleBankState(SubtitleSlot::kLanguage), kSubtitleBankLoaded);
  EXPECT_EQ(GetSubtitleBankNumber(SubtitleSlot::kScene), 49);
  ASSERT_EQ(GetSubtitleBankState(SubtitleSlot::kScene), kSubtitleBankLoaded);
  EXPECT_EQ(GetSubtitleEntryCount(SubtitleSlot::kScene), 5);

  ASSERT_TRUE(EnterSceneSubtitle(2, 0, 100));
  PtrArray* lines = EnsureSubtitleArray();
  ASSERT_EQ(lines->count, 1);
  const auto* line = static_cast<CLineStringBase*>(static_cast<IJimaku*>(lines->buffer[0]));
  EXPECT_EQ(line->GlyphSet(), SubtitleGlyphSet::kJ);
  EXPECT_EQ(line->Rows().size(), 1u) << "entry 2 is a one-line kind";
  EXPECT_FALSE(EnterSceneSubtitle(5, 0, 100)) << "the bank has five entries";

  std::unique_ptr<IJimaku> cue(StartSubtitleCue(0, 60));
  EXPECT_NE(cue, nullptr);

  // The same set again changes nothing; another set lets the loaded bank go
  // and reads its own.
  SelectSubtitleSet(1);
  EXPECT_EQ(GetLoadQueuePending(), 0);
  SelectSubtitleSet(2);
  EXPECT_EQ(GetSubtitleBankState(SubtitleSlot::kScene), kSubtitleBankAbsent);
  ASSERT_TRUE(Drain());
  EXPECT_EQ(GetSubtitleBankNumber(SubtitleSlot::kScene), 55);
  EXPECT_EQ(CurrentSubtitleSet(), 2);

  // A scene change clears the lines and the scene bank.
  ResetSubtitles();
  EXPECT_EQ(EnsureSubtitleArray()->count, 0);
  EXPECT_EQ(GetSubtitleBankState(SubtitleSlot::kScene), kSubtitleBankAbsent);
  EXPECT_EQ(GetSubtitleBankState(SubtitleSlot::kLanguage), kSubtitleBankLoaded);
}

TEST_F(SubtitleBanksTest, DamagedBanksHoldNoEntriesOrOnlyTheirSoundOnes) {
  std::vector<std::vector<std::uint8_t>> files(kSubtitleBankCount, Bytes({1, 0, 21, 14, kSubtitleTextEnd}));
  files[37] = Bytes({0, 21, 14});                       // no entries
  files[49] = Bytes({65, 0});                           // more entries than a bank holds
  files[55] = Bytes({3, 0, 3, 0xFFFF, 21, 14, kSubtitleTextEnd, 22, 14, kSubtitleTextEnd});  // entry 2 outside
  files[61] = {7};  // one byte: the rest of its sector reads as zeros
  UseArchive(files);

  EXPECT_EQ(RunJob(&LoadRSubtitleBank, 37).back(), kLoadResultFinished);
  EXPECT_EQ(GetSubtitleBankState(SubtitleSlot::kLanguage), kSubtitleBankLoaded);
  EXPECT_EQ(GetSubtitleEntryCount(SubtitleSlot::kLanguage), 0);
  EXPECT_EQ(RunJob(&LoadSubtitleBank, 49).back(), kLoadResultFinished);
  EXPECT_EQ(GetSubtitleEntryCount(SubtitleSlot::kScene), 0);
  EXPECT_EQ(LogCount("its file 49 (scene subtitle bank 49) says it holds 65 entries; it holds none"), 1);

  EXPECT_EQ(RunJob(&LoadSubtitleBank, 55).back(), kLoadResultFinished);
  ASSERT_NE(FindSubtitleEntry(SubtitleSlot::kScene, 0), nullptr);
  EXPECT_EQ(FindSubtitleEntry(SubtitleSlot::kScene, 0)->kind, 21);
  ASSERT_NE(FindSubtitleEntry(SubtitleSlot::kScene, 1), nullptr);
  EXPECT_EQ(FindSubtitleEntry(SubtitleSlot::kScene, 1)->kind, 22);
  EXPECT_EQ(FindSubtitleEntry(SubtitleSlot::kScene, 2), nullptr);
  EXPECT_EQ(LogCount("its file 55 (scene subtitle bank 55) has 1 of its 3 entries outside the file"), 1);
  EXPECT_EQ(FindSubtitleEntry(SubtitleSlot::kScene, -1), nullptr);
  EXPECT_EQ(FindSubtitleEntry(SubtitleSlot::kScene, 3), nullptr);

  // Seven entries of kind 0, which make no line.
  EXPECT_EQ(RunJob(&LoadSubtitleBank, 61).back(), kLoadResultFinished);
  EXPECT_EQ(GetSubtitleEntryCount(SubtitleSlot::kScene), 7);
  EXPECT_FALSE(EnterSceneSubtitle(0, 0, 10));
}

TEST_F(SubtitleBanksTest, ABankThatCannotBeReadIsAbsentAndTheQueueGoesOn) {
  std::vector<std::vector<std::uint8_t>> files(kSubtitleBankCount, Bytes({1, 0, 21, 14, kSubtitleTextEnd}));
  UseArchive(files);
  // The archive loses its second half after the boot registered it: the
  // reads of the banks there come up short.
  std::filesystem::resize_file(ArchivePath("JIMAKU.AFS"), std::filesystem::file_size(ArchivePath("JIMAKU.AFS")) / 2);

  SelectSubtitleSet(6);  // bank 79
  EXPECT_EQ(RequestCJimBankLoad(200), kEnqueueQueued);  // no such bank
  EXPECT_EQ(RequestJimBankLoad(8), kEnqueueQueued);     // whole
  ASSERT_TRUE(Drain()) << "no bank read keeps the queue busy";
  EXPECT_EQ(GetSubtitleBankState(SubtitleSlot::kMovie), kSubtitleBankAbsent);
  EXPECT_EQ(LogCount("movie bank 200 does not exist"), 1);
  EXPECT_EQ(LogCount("JIMAKU.AFS\" is damaged: its file 79 (scene subtitle bank 79) cannot be read; the game "
                     "plays on without it"),
            1);
  EXPECT_FALSE(IsArchiveReadErrorRaised()) << "the other loads go on";
  EXPECT_EQ(GetSubtitleBankNumber(SubtitleSlot::kScene), 8);
  EXPECT_EQ(GetSubtitleBankState(SubtitleSlot::kScene), kSubtitleBankLoaded);
  EXPECT_EQ(GetSubtitleBankState(SubtitleSlot::kLanguage), kSubtitleBankLoaded);
}

}  // namespace
}  // namespace kwal::datagen
