// The kit's archive file system, stepped by hand: work queued by a call is
// done by the next RunJobs (the server step), and states move 2 -> 3 or 4.
#include "platform/adx_file_system.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "adx_fixture.h"
#include "platform/adx_kit.h"
#include "support/temp_folder.h"

namespace kwal::platform {
namespace {

// Each test gets its own temporary folder holding one archive and one plain file, and a file
// system rooted there. No thread runs in the fixture, so queued work stays queued until a test
// calls RunJobs or polls with settling on. Messages from the error sink pile up in errors_, which
// lets a test check how many failures were reported.
class AdxFileSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The sizes sit on both sides of the 2048-byte sector: 1 byte takes one sector, 2048 exactly
    // one, 2049 two. With two sectors before file 0, the files start at sectors 2, 3 and 4, and
    // the archive is 6 sectors long.
    files_ = {std::string(1, 'a'), std::string(2048, 'b'), std::string(2049, 'c')};
    ASSERT_TRUE(root_.Write("FS/TEST.AFS", BuildAfs(2, files_)));
    ASSERT_TRUE(root_.Write("FS/EVTBL.BIN", std::string(3000, 'e')));
    file_system_.SetErrorSink([this](const std::string& message) { errors_.push_back(message); });
  }

  // Leaves partition `id` loaded and ready for OpenAfs. A failed ASSERT in here returns from this
  // helper only, so the calling test still runs on.
  void LoadTestPartition(std::int32_t id = 7) {
    ASSERT_EQ(file_system_.LoadPartition(id, "FS\\TEST.AFS"), kAdxfOk);
    file_system_.RunJobs();
    ASSERT_EQ(file_system_.GetPartitionState(id), kAdxfStateReadEnd);
  }

  TempFolder root_;
  // Built from root_.path(), so it has to be declared after root_: members are initialised in the
  // order of their declaration.
  AdxFileSystem file_system_{root_.path()};
  std::vector<std::string> files_;
  std::vector<std::string> errors_;
};

TEST_F(AdxFileSystemTest, PartitionLoadsInTheBackgroundThenReportsFinished) {
  EXPECT_EQ(file_system_.LoadPartition(7, "FS\\TEST.AFS"), kAdxfOk);
  // Still reading, because the call has only queued the load; the RunJobs on the next line carries
  // it out and answers true for it.
  EXPECT_EQ(file_system_.GetPartitionState(7), kAdxfStateReading);
  EXPECT_TRUE(file_system_.RunJobs());
  EXPECT_EQ(file_system_.GetPartitionState(7), kAdxfStateReadEnd);
  EXPECT_TRUE(errors_.empty());
}

TEST_F(AdxFileSystemTest, UnregisteredPartitionAnswersErrorAtOnce) {
  // Id 13 was never loaded and -1 can never be. Both answer with the error state rather than
  // "reading", so a caller that waits for reading to end doesn't wait forever.
  EXPECT_EQ(file_system_.GetPartitionState(13), kAdxfStateError);
  EXPECT_EQ(file_system_.GetPartitionState(-1), kAdxfStateError);
  EXPECT_EQ(file_system_.OpenAfs(13, 0), nullptr);
}

TEST_F(AdxFileSystemTest, MissingOrLyingArchiveEndsInError) {
  std::string lying = BuildAfs(1, {"abc"});
  // BuildAfs writes the size of file 0 as four little-endian bytes at 12 to 15. Setting byte 14 to
  // 1 adds 1 << 16, so the real size of 3 becomes 65536 + 3 = 65539. The archive itself is one
  // table sector and one data sector, 4096 bytes.
  lying[14] = '\x01';  // file 0 now claims 65,539 bytes
  ASSERT_TRUE(root_.Write("FS/LYING.AFS", lying));
  const struct {
    const char* name;
    const char* error;
  } cases[] = {
      {"FS\\NONE.AFS", "cannot open the archive"},
      {"FS\\LYING.AFS", "file 0 (65539 bytes at sector 1) runs past the end of the archive (4096 bytes)"},
      {"FS\\EVTBL.BIN", "not an AFS archive"},
  };
  // Every round uses partition 3 again, so this also shows that a failed load doesn't block its id
  // for the next one. The errors are cleared first to make the count of one apply to this case
  // alone.
  for (const auto& c : cases) {
    errors_.clear();
    // Even a missing archive is accepted here. The file is looked at when the job runs, so the
    // failure shows up in the state and the error sink, not in this return value.
    ASSERT_EQ(file_system_.LoadPartition(3, c.name), kAdxfOk) << c.name;
    EXPECT_EQ(file_system_.GetPartitionState(3), kAdxfStateReading) << c.name;
    file_system_.RunJobs();
    EXPECT_EQ(file_system_.GetPartitionState(3), kAdxfStateError) << c.name;
    ASSERT_EQ(errors_.size(), 1u) << c.name;
    EXPECT_NE(errors_[0].find(c.error), std::string::npos) << errors_[0];
    EXPECT_EQ(file_system_.OpenAfs(3, 0), nullptr);
  }
}

TEST_F(AdxFileSystemTest, OnePartitionLoadsAtATime) {
  ASSERT_EQ(file_system_.LoadPartition(1, "FS\\TEST.AFS"), kAdxfOk);
  EXPECT_EQ(file_system_.LoadPartition(2, "FS\\TEST.AFS"), kAdxfErrorBusy);
  // The refused load left no trace: id 2 is not queued behind id 1 and answers like an id never
  // loaded. The caller has to ask again once id 1 is done, as happens below.
  EXPECT_EQ(file_system_.GetPartitionState(2), kAdxfStateError);
  file_system_.RunJobs();
  EXPECT_EQ(file_system_.GetPartitionState(1), kAdxfStateReadEnd);
  EXPECT_EQ(file_system_.LoadPartition(2, "FS\\TEST.AFS"), kAdxfOk);
  file_system_.RunJobs();
  EXPECT_EQ(file_system_.GetPartitionState(2), kAdxfStateReadEnd);
}

TEST_F(AdxFileSystemTest, RefusesBadPartitionIdsAndNames) {
  EXPECT_EQ(file_system_.LoadPartition(256, "FS\\TEST.AFS"), kAdxfErrorParameter);
  EXPECT_EQ(file_system_.LoadPartition(-1, "FS\\TEST.AFS"), kAdxfErrorParameter);
  // A name that climbs out of the root folder is turned down by the call itself, like the bad ids
  // above. No RunJobs is needed for any of the three errors counted at the end.
  EXPECT_EQ(file_system_.LoadPartition(4, "..\\..\\etc\\passwd"), kAdxfErrorParameter);
  EXPECT_EQ(file_system_.GetPartitionState(4), kAdxfStateError);
  EXPECT_EQ(errors_.size(), 3u);
}

TEST_F(AdxFileSystemTest, ReadsWholeSectorsOfAnArchiveFile) {
  LoadTestPartition();
  const struct {
    std::int32_t file;
    std::int32_t sectors;
  } cases[] = {{0, 1}, {1, 1}, {2, 2}};
  for (const auto& c : cases) {
    AdxFile* file = file_system_.OpenAfs(7, c.file);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file_system_.GetState(file), kAdxfStateStopped);
    EXPECT_EQ(file_system_.GetFileSectors(file), c.sectors);
    // Room for the largest case, two sectors. The '?' filling tells bytes not yet written from the
    // archive's data and from its zero padding.
    std::vector<char> buffer(4096, '?');
    // The return value is the number of sectors the queued read will deliver, given before a
    // single byte has arrived.
    EXPECT_EQ(file_system_.Read(file, c.sectors, buffer.data()), c.sectors);
    EXPECT_EQ(file_system_.GetState(file), kAdxfStateReading);
    EXPECT_EQ(buffer[0], '?');  // untouched until the read is done
    file_system_.RunJobs();
    EXPECT_EQ(file_system_.GetState(file), kAdxfStateReadEnd);
    const std::string& expected = files_[static_cast<std::size_t>(c.file)];
    EXPECT_EQ(std::string(buffer.data(), expected.size()), expected);
    // The rest of the last sector is the archive's zero padding.
    if (expected.size() % 2048 != 0) {
      // Skipped for the 2048-byte file, which fills its sector: the byte after it was never read
      // and still holds '?'.
      EXPECT_EQ(buffer[expected.size()], '\0');
    }
    file_system_.Close(file);
  }
  // The archive holds files 0 to 2, so 3 is the first index past the end.
  EXPECT_EQ(file_system_.OpenAfs(7, 3), nullptr);
  EXPECT_EQ(file_system_.OpenAfs(7, -1), nullptr);
}

TEST_F(AdxFileSystemTest, ReadsGoOnFromWhereTheLastEndedAndStopAtTheFileEnd) {
  LoadTestPartition();
  AdxFile* file = file_system_.OpenAfs(7, 2);
  // Three sectors are enough although five are asked for below, because a read is cut to what the
  // file has left. File 2 has two sectors, and the first read takes one of them.
  std::vector<char> buffer(3 * 2048, '?');
  EXPECT_EQ(file_system_.Read(file, 1, buffer.data()), 1);
  file_system_.RunJobs();
  // Asking for more sectors than are left reads what is left.
  EXPECT_EQ(file_system_.Read(file, 5, buffer.data()), 1);
  file_system_.RunJobs();
  EXPECT_EQ(file_system_.GetState(file), kAdxfStateReadEnd);
  // The second read delivered the file's last sector: byte 2049 of the file, then padding. Byte
  // 2048 of the buffer is untouched, so exactly one sector was written.
  EXPECT_EQ(buffer[0], 'c');
  EXPECT_EQ(buffer[1], '\0');
  EXPECT_EQ(buffer[2048], '?');
  // At the end of the file a read answers 0 and starts nothing, so the state stays at finished
  // without another RunJobs.
  EXPECT_EQ(file_system_.Read(file, 1, buffer.data()), 0);
  EXPECT_EQ(file_system_.GetState(file), kAdxfStateReadEnd);
  file_system_.Close(file);
}

TEST_F(AdxFileSystemTest, AReadOfAFileThatShrankEndsInError) {
  LoadTestPartition();
  AdxFile* file = file_system_.OpenAfs(7, 2);
  // File 2 starts at sector 4, so cutting the archive to 4 * 2048 + 100 bytes leaves 100 of its
  // 2049 bytes. The read is still accepted for two sectors, since the size was learnt when the
  // partition was loaded; the shortage is found by the job.
  std::filesystem::resize_file(root_.path() / "FS/TEST.AFS", 4 * 2048 + 100);
  std::vector<char> buffer(2 * 2048);
  ASSERT_EQ(file_system_.Read(file, 2, buffer.data()), 2);
  file_system_.RunJobs();
  EXPECT_EQ(file_system_.GetState(file), kAdxfStateError);
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_NE(errors_[0].find("2049 bytes wanted, 100 read"), std::string::npos) << errors_[0];
  file_system_.Close(file);
}

TEST_F(AdxFileSystemTest, OpensPlainFilesByPath) {
  file_system_.SetRootFolder(".\\");
  AdxFile* file = file_system_.Open(".\\FS\\EVTBL.BIN");
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file_system_.GetFileSectors(file), 2);
  std::vector<char> buffer(2 * 2048, '?');
  ASSERT_EQ(file_system_.Read(file, 2, buffer.data()), 2);
  file_system_.RunJobs();
  EXPECT_EQ(file_system_.GetState(file), kAdxfStateReadEnd);
  EXPECT_EQ(std::string(buffer.data(), 3000), std::string(3000, 'e'));
  // The file on disk ends at byte 3000 with no padding of its own. The file system must clear the
  // buffer after it, or the '?' would still be here.
  EXPECT_EQ(buffer[3000], '\0');
  file_system_.Close(file);
  // Opening is not queued: a name that can't be opened gives null straight from the call.
  EXPECT_EQ(file_system_.Open("FS\\NONE.BIN"), nullptr);
  EXPECT_EQ(file_system_.Open("\\etc\\passwd"), nullptr);
}

TEST_F(AdxFileSystemTest, BadHandlesAnswerErrorsInsteadOfBeingFollowed) {
  LoadTestPartition();
  AdxFile* file = file_system_.OpenAfs(7, 0);
  file_system_.Close(file);
  std::vector<char> buffer(2048);
  // After Close, `file` points to a handle that no longer exists. Each call must recognise that
  // without reading through the pointer, and a second Close must do no harm.
  for (AdxFile* handle : {static_cast<AdxFile*>(nullptr), file}) {
    EXPECT_EQ(file_system_.GetState(handle), kAdxfStateError);
    EXPECT_EQ(file_system_.GetFileSectors(handle), 0);
    EXPECT_LT(file_system_.Read(handle, 1, buffer.data()), 0);
    file_system_.Close(handle);
  }
  AdxFile* open = file_system_.OpenAfs(7, 0);
  // Refused reads leave the handle idle, which is why the proper read two lines down is accepted.
  // Once that one is queued, a further read on the same handle is busy.
  EXPECT_LT(file_system_.Read(open, -1, buffer.data()), 0);
  EXPECT_LT(file_system_.Read(open, 1, nullptr), 0);
  ASSERT_EQ(file_system_.Read(open, 1, buffer.data()), 1);
  EXPECT_EQ(file_system_.Read(open, 1, buffer.data()), kAdxfErrorBusy);
  // Closing drops the queued read: the buffer is never written.
  buffer[0] = '?';
  file_system_.Close(open);
  file_system_.RunJobs();
  EXPECT_EQ(buffer[0], '?');
}

TEST_F(AdxFileSystemTest, TheKitsThreadDoesTheWorkWhileTheCallerPolls) {
  AdxKit kit(root_.path());
  kit.StartServerThread();
  AdxFileSystem& file_system = kit.file_system();
  ASSERT_EQ(file_system.LoadPartition(7, "FS\\TEST.AFS"), kAdxfOk);
  // One deadline serves both waiting loops. If the thread never finishes, the loops end and the
  // state checks after them fail, instead of the test hanging.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (file_system.GetPartitionState(7) == kAdxfStateReading &&
         std::chrono::steady_clock::now() < deadline) {
    kit.ExecServer();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(file_system.GetPartitionState(7), kAdxfStateReadEnd);
  AdxFile* file = file_system.OpenAfs(7, 2);
  std::vector<char> buffer(2 * 2048);
  ASSERT_EQ(file_system.Read(file, 2, buffer.data()), 2);
  // Unlike the loop above, this one never calls ExecServer, so the read has to be finished without
  // the caller's help.
  while (file_system.GetState(file) == kAdxfStateReading && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(file_system.GetState(file), kAdxfStateReadEnd);
  EXPECT_EQ(std::string(buffer.data(), 2049), files_[2]);
  // A close right after a read starts waits for the read to leave the buffer.
  for (int i = 0; i < 20; ++i) {
    AdxFile* again = file_system.OpenAfs(7, 2);
    ASSERT_EQ(file_system.Read(again, 2, buffer.data()), 2);
    file_system.Close(again);
  }
  // Stopped before `buffer` goes out of scope; it was declared after the kit and so is destroyed
  // first.
  kit.StopServerThread();
}

// Settling: a poll of a load under way finishes the queued work first, so the
// first poll after a request always sees it ended (no server step here to
// do it otherwise), with its error reported as usual.
TEST_F(AdxFileSystemTest, SettlingPollsSeeEveryLoadEnded) {
  file_system_.SetSettleWhenPolled(true);
  ASSERT_EQ(file_system_.LoadPartition(7, "FS\\TEST.AFS"), kAdxfOk);
  EXPECT_EQ(file_system_.GetPartitionState(7), kAdxfStateReadEnd);
  AdxFile* file = file_system_.OpenAfs(7, 2);
  std::vector<char> buffer(2 * 2048);
  ASSERT_EQ(file_system_.Read(file, 2, buffer.data()), 2);
  // This poll carries out the read itself, so the buffer is already filled for the comparison on
  // the next line.
  EXPECT_EQ(file_system_.GetState(file), kAdxfStateReadEnd);
  EXPECT_EQ(std::string(buffer.data(), 2049), files_[2]);
  file_system_.Close(file);

  ASSERT_EQ(file_system_.LoadPartition(3, "FS\\NONE.AFS"), kAdxfOk);
  EXPECT_EQ(file_system_.GetPartitionState(3), kAdxfStateError);
  EXPECT_EQ(errors_.size(), 1u);

  // Off again: polls only look.
  file_system_.SetSettleWhenPolled(false);
  ASSERT_EQ(file_system_.LoadPartition(8, "FS\\TEST.AFS"), kAdxfOk);
  EXPECT_EQ(file_system_.GetPartitionState(8), kAdxfStateReading);
}

// A slow disk for tests: each settling load is found reading by as many
// polls as it was given late polls, then ended; a load given none ends at
// the first poll. Without settling the late polls are not asked for.
TEST_F(AdxFileSystemTest, SettlingLoadsEndAfterTheirLatePolls) {
  std::vector<int> late = {2, 0, 1};
  std::size_t asked = 0;
  // Asked once for each settling load, in order: the partition gets 2, the first read 0, the
  // second read 1. Polls don't ask again, hence the count of 3 below.
  file_system_.SetSettleLatePolls([&] { return late[asked++ % late.size()]; });
  file_system_.SetSettleWhenPolled(true);
  ASSERT_EQ(file_system_.LoadPartition(7, "FS\\TEST.AFS"), kAdxfOk);  // 2 late
  EXPECT_EQ(file_system_.GetPartitionState(7), kAdxfStateReading);
  EXPECT_EQ(file_system_.GetPartitionState(7), kAdxfStateReading);
  EXPECT_EQ(file_system_.GetPartitionState(7), kAdxfStateReadEnd);
  std::vector<char> buffer(2 * 2048);
  AdxFile* file = file_system_.OpenAfs(7, 2);
  ASSERT_EQ(file_system_.Read(file, 1, buffer.data()), 1);  // on time
  EXPECT_EQ(file_system_.GetState(file), kAdxfStateReadEnd);
  ASSERT_EQ(file_system_.Read(file, 1, buffer.data()), 1);  // 1 late
  EXPECT_EQ(file_system_.GetState(file), kAdxfStateReading);
  EXPECT_EQ(file_system_.GetState(file), kAdxfStateReadEnd);
  EXPECT_EQ(buffer[0], 'c');
  file_system_.Close(file);
  EXPECT_EQ(asked, 3u);

  file_system_.SetSettleWhenPolled(false);
  ASSERT_EQ(file_system_.LoadPartition(8, "FS\\TEST.AFS"), kAdxfOk);
  EXPECT_EQ(asked, 3u);
  file_system_.RunJobs();
  EXPECT_EQ(file_system_.GetPartitionState(8), kAdxfStateReadEnd);
}

// With the kit's thread reading at the same time, a settling poll waits for
// it or does the rest itself; either way no poll sees a read under way.
TEST_F(AdxFileSystemTest, SettlingPollsAgreeWithTheKitsThread) {
  AdxKit kit(root_.path());
  AdxFileSystem& file_system = kit.file_system();
  file_system.SetSettleWhenPolled(true);
  kit.StartServerThread();
  ASSERT_EQ(file_system.LoadPartition(7, "FS\\TEST.AFS"), kAdxfOk);
  kit.ExecServer();
  ASSERT_EQ(file_system.GetPartitionState(7), kAdxfStateReadEnd);
  std::vector<char> buffer(2 * 2048);
  // The rounds cycle through the three files. Even rounds call ExecServer between the read and the
  // poll, odd rounds poll at once. Each round polls only once, so a single "reading" answer fails
  // the test.
  for (int i = 0; i < 50; ++i) {
    AdxFile* file = file_system.OpenAfs(7, i % 3);
    const std::int32_t sectors = file_system.GetFileSectors(file);
    ASSERT_EQ(file_system.Read(file, sectors, buffer.data()), sectors);
    if (i % 2 == 0) kit.ExecServer();
    ASSERT_EQ(file_system.GetState(file), kAdxfStateReadEnd) << i;
    EXPECT_EQ(std::string(buffer.data(), files_[static_cast<std::size_t>(i % 3)].size()), files_[i % 3]) << i;
    file_system.Close(file);
  }
  kit.StopServerThread();
}

}  // namespace
}  // namespace kwal::platform
