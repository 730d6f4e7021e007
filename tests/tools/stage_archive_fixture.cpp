/*
 * Sets up the process-wide state that stage loader tests need and puts it back afterwards. The
 * constructor points the data folder at a temporary one, starts the file kit and readies the load
 * queue; the destructor resets all of it. A test first writes its archives, then registers them as
 * partitions, and only then runs a handler directly or through the queue.
 */
#include "tools/stage_archive_fixture.h"

#include <chrono>
#include <thread>

#include "afs_writer.h"
#include "app/loading/archive_files.h"
#include "app/loading/pack_loaders.h"
#include "engine/unusable_data_files.h"
#include "platform/adx_kit_calls.h"
#include "platform/game_path.h"
#include "platform/log.h"
#include "stage/camera/camera_paths.h"

namespace kwal::datagen::testing {

StageArchiveTest::StageArchiveTest() {
  ForgetUnusableDataFiles();
  previous_data_folder_ = platform::GetDataFolder();
  platform::SetDataFolder(folder_.path());
  platform::SetLogSink([this](platform::LogLevel level, std::string_view message) {
    // Lower levels are dropped, so a test can take an empty log_ to mean that nothing went wrong.
    if (level >= platform::LogLevel::kWarning) log_.emplace_back(message);
  });
  platform::ADXPC_SetupFileSystem(kDataRoot);
  LoadQueueHooks hooks;
  hooks.exec_server = &platform::ADXT_ExecServer;
  SetLoadQueueHooks(hooks);
  InitLoadQueue();
  RegisterPackLoaderHandlers();
  RegisterCameraPathHandlers();
}

StageArchiveTest::~StageArchiveTest() {
  ResetColliBankLoader();
  ResetDynBankLoader();
  ResetFcvBankLoader();
  ResetCameraPaths();
  InitLoadQueue();
  SetLoadQueueHooks({});
  platform::ADXT_Finish();
  ResetArchiveGlobals();
  ClearArchiveReadError();
  // The sink holds a pointer to this fixture, so it must be gone before log_ is destroyed.
  platform::SetLogSink({});
  platform::SetDataFolder(previous_data_folder_);
  ForgetUnusableDataFiles();
}

void StageArchiveTest::WriteArchive(const std::string& name,
                                    const std::vector<std::vector<std::uint8_t>>& files) {
  const std::vector<std::uint8_t> bytes = WriteAfsArchive(files);
  ASSERT_TRUE(folder_.Write(std::filesystem::path("FS") / name, std::string(bytes.begin(), bytes.end())));
}

void StageArchiveTest::RegisterPartition(const std::string& name, std::int32_t partition) {
  // Each registration takes the next of the four work buffers, so a fifth is refused.
  ASSERT_LT(partitions_, 4);
  ASSERT_TRUE(LoadPartitionAndWait(name.c_str(), partition, work_[partitions_++])) << name;
}

std::filesystem::path StageArchiveTest::ArchivePath(const std::string& name) const {
  return folder_.path() / "FS" / name;
}

std::vector<std::int32_t> StageArchiveTest::RunJob(LoadHandler handler, std::int32_t id) {
  std::vector<std::int32_t> answers;
  const LoadJob request{kLoadKindLoad, id};
  // The limit ends a job that never finishes; its last answer is then still kLoadResultInProgress.
  for (int call = 0; call < 100000; ++call) {
    // The handler is called without the queue, whose hook would otherwise run the kit's server.
    platform::ADXT_ExecServer();
    answers.push_back(handler(request));
    if (answers.back() != kLoadResultInProgress) break;
    std::this_thread::sleep_for(std::chrono::microseconds(50));
  }
  return answers;
}

int StageArchiveTest::LogCount(const std::string& text) const {
  int count = 0;
  for (const std::string& line : log_) count += line.find(text) != std::string::npos ? 1 : 0;
  return count;
}

}  // namespace kwal::datagen::testing
