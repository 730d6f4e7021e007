// The boot's archive steps over hand-built data folders and over the demo
// data, the event script read, whole-file reads and their failures.
#include "app/loading/archive_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/sound/sound_fixture.h"
#include "engine/aligned_alloc.h"
#include "platform/adx_kit_calls.h"

namespace kwal::testing {
namespace {

// Gives each test a temporary folder of boot files and makes it the data folder, so archives can
// be left out, damaged or resized without touching the demo data.
class ArchiveFilesTest : public ::testing::Test {
 protected:
  // Runs before the fixture's members are destroyed, so the archive system ends while its folder
  // still exists.
  void TearDown() override { EndArchiveSystem(); }

  // Boot files in the folder, the folder as the data folder, and the setup run.
  void SetUpArchives(const std::vector<std::string>& missing = {}, std::size_t event_bytes = 5000) {
    // The files must be there before the setup runs, because the setup itself already needs some
    // of the archives.
    WriteBootFiles(folder_, missing, event_bytes);
    scope_ = std::make_unique<DataFolderScope>(folder_.path());
    ASSERT_TRUE(SetupArchiveSystem()) << GetArchiveFailureMessage();
  }

  // Declared before the scope, so it is destroyed after it: the folder is no longer the data
  // folder by the time it goes.
  TempFolder folder_;
  std::unique_ptr<DataFolderScope> scope_;
};

// Asks for the state of ids 0 to 19 and answers those being read at this moment; loaded, failed
// and unused ids are left out.
std::vector<std::int32_t> LoadingPartitions() {
  std::vector<std::int32_t> loading;
  for (std::int32_t id = 0; id < 20; ++id) {
    if (platform::ADXF_GetPtStat(id) == kArchiveStateReading) loading.push_back(id);
  }
  return loading;
}

TEST_F(ArchiveFilesTest, PartitionsLoadOneAtATimeInTableOrderAndTheLastRowEndsTheSteps) {
  SetUpArchives();
  // Without the kit's thread every server call below is one step of its work,
  // so each frame's state is known.
  platform::GetAdxKit()->StopServerThread();

  std::vector<std::int32_t> requested;
  std::vector<std::int32_t> results;
  std::int32_t step = kArchiveStepStart;
  // Each call gets the previous call's answer, as in the boot loop. Frame 0 is let through because
  // it begins with the start value, and the limit of 100 ends the loop if the steps never finish.
  for (int frame = 0; frame < 100 && (frame == 0 || step == kArchiveStepContinue); ++frame) {
    step = LoadAfsPartitionsStep(step);
    results.push_back(step);
    const std::vector<std::int32_t> loading = LoadingPartitions();
    ASSERT_LE(loading.size(), 1u) << "frame " << frame;
    for (std::int32_t id : loading) {
      // A partition may be seen reading in more than one frame; noting only its first sight keeps
      // the request order free of repeats.
      if (std::find(requested.begin(), requested.end(), id) == requested.end()) requested.push_back(id);
    }
    // The server runs after the states are noted. Run any earlier, it could finish a partition
    // before the test had seen it reading.
    platform::ADXT_ExecServer();
  }

  const std::vector<std::int32_t> table_order = {14, 16, 0, 1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 17, 15};
  EXPECT_EQ(requested, table_order);
  // Each row: one call requests it, the next sees it loaded. The call that
  // sees the last row loaded answers -1.
  std::vector<std::int32_t> expected(2 * table_order.size() - 1, kArchiveStepContinue);
  // With 15 rows there are 2 * 15 - 1 = 29 calls that answer continue, and the 30th answers done.
  expected.push_back(kArchiveStepDone);
  EXPECT_EQ(results, expected);
  for (std::int32_t id : table_order) EXPECT_EQ(platform::ADXF_GetPtStat(id), kArchiveStateReadEnd) << id;
  // No row requests 13, so its state stays an error even after all the steps are done.
  EXPECT_EQ(platform::ADXF_GetPtStat(13), kArchiveStateError);

  // Calling again after the end does no harm: 2 and the done value both answer done, while 7,
  // which is no step, comes back unchanged.
  EXPECT_EQ(LoadAfsPartitionsStep(2), kArchiveStepDone);
  EXPECT_EQ(LoadAfsPartitionsStep(kArchiveStepDone), kArchiveStepDone);
  EXPECT_EQ(LoadAfsPartitionsStep(7), 7);
}

TEST_F(ArchiveFilesTest, TheDemoDataRegistersEveryPartitionAndItsEventScript) {
  DataFolderScope demo(KWAL_TEST_DATA_DIR);
  ASSERT_TRUE(SetupArchiveSystem()) << GetArchiveFailureMessage();
  ASSERT_EQ(RunSteps(LoadAfsPartitionsStep), kArchiveStepDone) << GetArchiveFailureMessage();
  ASSERT_EQ(RunSteps(loadEventTable), kArchiveStepDone) << GetArchiveFailureMessage();
  // The whole file is read, in whole 2048-byte sectors.
  const std::uintmax_t file_bytes =
      std::filesystem::file_size(std::filesystem::path(KWAL_TEST_DATA_DIR) / "FS" / "EVTBL.BIN");
  // Rounds up to whole sectors: 5000 bytes would give 7047 / 2048 = 3 sectors, or 6144 bytes.
  EXPECT_EQ(GetEventTableBytes(), (file_bytes + 2047) / 2048 * 2048);
  EXPECT_FALSE(IsArchiveReadErrorRaised());
  // The list includes 9 and 10, which the partition steps do not request, and leaves out 13.
  for (std::int32_t id : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 15, 16, 17}) {
    EXPECT_EQ(platform::ADXF_GetPtStat(id), kArchiveStateReadEnd) << id;
  }
  EXPECT_NE(GetBgmPlayer(), nullptr);
  EXPECT_NE(GetVoicePlayer(0), nullptr);
  EXPECT_NE(GetVoicePlayer(1), nullptr);
  // There are two voice players, and an index past them answers null.
  EXPECT_EQ(GetVoicePlayer(2), nullptr);
}

struct BadArchiveCase {
  const char* archive;
  bool missing;  // else present but not an AFS archive
};

// Lets the test framework name a failing case in words instead of dumping its bytes. It is found
// through the argument's type, so it has to stay in the same namespace as the struct.
void PrintTo(const BadArchiveCase& c, std::ostream* out) {
  *out << c.archive << (c.missing ? " missing" : " damaged");
}

class BadArchiveTest : public ArchiveFilesTest, public ::testing::WithParamInterface<BadArchiveCase> {};

// The wait ends with a failure that names the file, wherever the archive is
// needed: in the setup itself or in the partition steps.
TEST_P(BadArchiveTest, EndsTheWaitWithAFailureNamingTheArchive) {
  const BadArchiveCase& bad = GetParam();
  // The archive is left out in both kinds of case; for a damaged one, 4096 bytes of 'x' are then
  // written in its place.
  WriteBootFiles(folder_, {bad.archive});
  if (!bad.missing) {
    ASSERT_TRUE(folder_.Write(std::string("FS/") + bad.archive, std::string(4096, 'x')));
  }
  DataFolderScope scope(folder_.path());
  // Created before the setup so that a failure logged there is counted as well.
  LogLines log;

  // These two archives are opened by the setup, so their failure shows there and the partition
  // steps are not reached.
  const bool in_setup =
      std::strcmp(bad.archive, "SPR.AFS") == 0 || std::strcmp(bad.archive, "SPRTBL.AFS") == 0;
  if (in_setup) {
    EXPECT_FALSE(SetupArchiveSystem());
  } else {
    ASSERT_TRUE(SetupArchiveSystem()) << GetArchiveFailureMessage();
    EXPECT_EQ(RunSteps(LoadAfsPartitionsStep), kArchiveStepFailed);
    // The failure stays: calling on with it answers it again.
    EXPECT_EQ(LoadAfsPartitionsStep(kArchiveStepFailed), kArchiveStepFailed);
  }
  const std::string& message = GetArchiveFailureMessage();
  // Searching backwards from position 0 can match only at the start, so this checks that the
  // message begins with the prefix.
  EXPECT_EQ(message.rfind("KZ_ERROR:", 0), 0u) << message;
  EXPECT_NE(message.find(std::string("FS\\") + bad.archive), std::string::npos) << message;
  // Logged once, although the step is called again after the failure: repeating the failed answer
  // does not repeat the message.
  EXPECT_EQ(log.Count(message), 1);
}

// Both places of failure get a missing and a damaged archive: the first two rows fail in the
// setup, the others in the partition steps.
INSTANTIATE_TEST_SUITE_P(Archives, BadArchiveTest,
                         ::testing::Values(BadArchiveCase{"SPR.AFS", true},
                                           BadArchiveCase{"SPRTBL.AFS", false},
                                           BadArchiveCase{"BGM.AFS", true}, BadArchiveCase{"CP.AFS", true},
                                           BadArchiveCase{"MOT.AFS", false},
                                           BadArchiveCase{"JIMAKU.AFS", true},
                                           BadArchiveCase{"VOICE.AFS", false}));

TEST_F(ArchiveFilesTest, TheEventScriptIsReadWholeIntoTheEventBuffer) {
  SetUpArchives({}, 5000);
  ASSERT_EQ(RunSteps(loadEventTable), kArchiveStepDone) << GetArchiveFailureMessage();
  ASSERT_NE(GetEventTable(), nullptr);
  // 5000 bytes take three sectors, so the size reported is 6144, the bytes read rather than the
  // length of the file.
  ASSERT_EQ(GetEventTableBytes(), 3u * 2048);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(GetEventTable()), 5000), EventScriptBytes(5000));
  // The rest of the last sector is zero.
  EXPECT_TRUE(
      std::all_of(GetEventTable() + 5000, GetEventTable() + 3 * 2048, [](std::uint8_t b) { return b == 0; }));
  // A value that is no step of this function comes back unchanged and starts no read.
  EXPECT_EQ(loadEventTable(9), 9);
}

struct EventScriptSizeCase {
  std::size_t bytes;
  std::int32_t result;
};

void PrintTo(const EventScriptSizeCase& c, std::ostream* out) { *out << c.bytes << " bytes"; }

class EventScriptSizeTest : public ArchiveFilesTest,
                            public ::testing::WithParamInterface<EventScriptSizeCase> {};

// The buffer holds 4 MiB; a larger script is refused before any byte is read.
TEST_P(EventScriptSizeTest, MustFitTheEventBuffer) {
  SetUpArchives({}, GetParam().bytes);
  // The size is kept outside the fixture and may still hold an earlier test's value, so the
  // refusal is checked against what was there before, not against 0.
  const std::size_t bytes_before = GetEventTableBytes();
  EXPECT_EQ(RunSteps(loadEventTable), GetParam().result);
  if (GetParam().result == kArchiveStepDone) {
    // 4 MiB is exactly 2048 sectors, so rounding up adds nothing and the full buffer is used.
    EXPECT_EQ(GetEventTableBytes(), kEventTableBufferBytes);
  } else {
    EXPECT_EQ(GetEventTableBytes(), bytes_before);
    EXPECT_NE(GetArchiveFailureMessage().find("does not fit"), std::string::npos)
        << GetArchiveFailureMessage();
    EXPECT_NE(GetArchiveFailureMessage().find("EVTBL.BIN"), std::string::npos);
  }
  // A script that is too large counts as a refusal, not a read error, so the flag stays down in
  // both cases.
  EXPECT_FALSE(IsArchiveReadErrorRaised());
}

// The two sizes lie on either side of the limit: the full buffer, and one byte more, which would
// need another sector.
INSTANTIATE_TEST_SUITE_P(Sizes, EventScriptSizeTest,
                         ::testing::Values(EventScriptSizeCase{kEventTableBufferBytes, kArchiveStepDone},
                                           EventScriptSizeCase{kEventTableBufferBytes + 1,
                                                               kArchiveStepFailed}));

TEST_F(ArchiveFilesTest, AMissingEventScriptFailsAndRaisesTheReadErrorFlag) {
  SetUpArchives();
  // Removed only after the setup, so the failure comes from the event script step and not from the
  // setup.
  std::filesystem::remove(folder_.path() / "FS" / "EVTBL.BIN");
  EXPECT_EQ(RunSteps(loadEventTable), kArchiveStepFailed);
  EXPECT_EQ(GetArchiveFailureMessage(), "KZ_ERROR: cannot open the event script \".\\FS\\EVTBL.BIN\"");
  EXPECT_TRUE(IsArchiveReadErrorRaised());
  // The flag stays raised until it is cleared, so a caller has to clear it before it can tell a
  // new error from an old one.
  ClearArchiveReadError();
  EXPECT_FALSE(IsArchiveReadErrorRaised());
}

// An event script that cannot be one stops the boot with a message naming
// it, before the interpreter could follow its offsets.
TEST_F(ArchiveFilesTest, ADamagedEventScriptFailsNamingTheFile) {
  SetUpArchives();
  // The explicit lengths keep the NUL bytes, at which a plain literal would end. The third script
  // begins with the offset 0x1000 = 4096 in a file of 8 bytes, and the second entry of the fourth
  // is -2. \"abcd\" is joined on separately because its letters would be read as more digits of
  // the hex escape.
  const std::string cases[] = {
      "",                                                  // empty
      "\x10\x00",                                          // shorter than one entry
      std::string("\x00\x10\x00\x00", 4) + "abcd",         // points past the end
      std::string("\x08\x00\x00\x00\xfe\xff\xff\xff", 8),  // a negative entry
  };
  for (const std::string& script : cases) {
    ASSERT_TRUE(folder_.Write("FS/EVTBL.BIN", script));
    EXPECT_EQ(RunSteps(loadEventTable), kArchiveStepFailed) << script.size();
    EXPECT_EQ(
        GetArchiveFailureMessage().rfind("KZ_ERROR: the event script \".\\FS\\EVTBL.BIN\" is damaged", 0), 0u)
        << GetArchiveFailureMessage();
    // A damaged script leaves no table and a size of 0, unlike one that is too large, which leaves
    // the earlier size alone.
    EXPECT_EQ(GetEventTable(), nullptr);
    EXPECT_EQ(GetEventTableBytes(), 0u);
  }
}

TEST_F(ArchiveFilesTest, AThreeSectorFileIsReadIntoTheFirst32ByteBoundaryOfA6176ByteBlock) {
  std::string member(5000, '\0');
  // Neighbouring bytes differ, so data copied a few bytes off its place would not compare equal.
  for (std::size_t i = 0; i < member.size(); ++i) member[i] = static_cast<char>(i * 7 + 1);
  ASSERT_TRUE(folder_.Write("FS/THREE.AFS", AfsArchive({member})));
  SetUpArchives();
  // Loaded under id 20, above the ids the boot's own partitions use, so it replaces none of them.
  ASSERT_TRUE(LoadPartitionAndWait("THREE.AFS", 20, nullptr));

  // Three sectors are 6144 bytes; the other 32 leave room to move the start up to the next 32-byte
  // boundary.
  EXPECT_EQ(ArchiveReadBlockBytes(3), 6176u);
  ArchiveReadRecord record;
  void* raw = nullptr;
  platform::ADXF handle = StartArchiveFileRead(20, 0, record, &raw);
  ASSERT_NE(handle, nullptr);
  ASSERT_NE(raw, nullptr);
  EXPECT_EQ(record.sectors, 3);
  const auto start = reinterpret_cast<std::uintptr_t>(raw);
  const auto buffer = reinterpret_cast<std::uintptr_t>(record.buffer);
  EXPECT_EQ(buffer % 32, 0u);
  EXPECT_GE(buffer, start);
  // The block may start anywhere, and the buffer begins at most 31 bytes into it, so the three
  // sectors still end inside the block.
  EXPECT_LT(buffer - start, 32u);

  std::int32_t state = kArchiveStateReading;
  // The lambda keeps the last state it saw, so the check below can tell a finished read from a
  // failed one; both end the polling.
  EXPECT_TRUE(PollUntil([&] { return (state = GetArchiveReadStatus(handle)) != kArchiveStateReading; }));
  EXPECT_EQ(state, kArchiveStateReadEnd);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(record.buffer), member.size()), member);
  platform::ADXF_Close(handle);
  // The raw block is freed, not the aligned buffer inside it, and only after the handle that reads
  // into it is closed.
  MemFree(raw);
  EXPECT_FALSE(IsArchiveReadErrorRaised());
}

TEST_F(ArchiveFilesTest, AFileThatCannotBeOpenedPollsAsAnErrorAndRaisesTheFlag) {
  SetUpArchives();
  ArchiveReadRecord record;
  void* raw = nullptr;
  // The partition steps have not run in this test, so partition 14 has not been loaded when its
  // file 5 is asked for.
  platform::ADXF handle = StartArchiveFileRead(14, 5, record, &raw);
  EXPECT_EQ(handle, nullptr);
  EXPECT_EQ(record.sectors, 0);
  // A null handle may be polled and answers an error, so a caller's wait loop ends instead of
  // reading forever.
  EXPECT_EQ(GetArchiveReadStatus(handle), kArchiveStateError);
  EXPECT_TRUE(IsArchiveReadErrorRaised());
  MemFree(raw);
}

TEST(MakeArchivePath, JoinsIntoOneBufferAndRefusesWhatDoesNotFit) {
  EXPECT_STREQ(MakeArchivePath(".\\", "FS\\"), ".\\FS\\");
  // The result points into a buffer shared by all calls, so a caller that needs the path for
  // longer has to copy it before the next call.
  const char* first = MakeArchivePath("FS\\", "BGM.AFS");
  EXPECT_STREQ(first, "FS\\BGM.AFS");
  EXPECT_EQ(MakeArchivePath("FS\\", "MDL.AFS"), first);  // the next call overwrites it
  LogLines log;
  const std::string long_name(300, 'a');
  // A path of 303 characters is refused whole and logged once, rather than cut short to name some
  // other file.
  EXPECT_STREQ(MakeArchivePath("FS\\", long_name.c_str()), "");
  EXPECT_EQ(log.Count("KZ_ERROR: MakeArchivePath"), 1);
}

}  // namespace
}  // namespace kwal::testing
