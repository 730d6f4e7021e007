#pragma once
// The archive file system of the ADX kit: numbered partitions (AFS archives
// whose file tables are loaded once), files opened by partition and file
// number or by path, and sector reads that run in the background while the
// game polls the read state each frame:
//   1 stopped, 2 reading, 3 read finished, 4 error.
// A caller's read buffer is written only while its read is in state 2.
//
// The work (table loads and reads) is queued and done by RunJobs(): on the
// kit's reading thread, or by the server step when there is no thread. All
// other functions only queue work or look at states, and never wait on the
// disk -- unless reads settle when polled (SetSettleWhenPolled): then a poll
// of a partition or a file that is still loading first finishes the work
// queued so far, so that the game sees every load end at the first poll
// after it started, however fast the disk and the reading thread are.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/adx_afs.h"

namespace kwal::platform {

inline constexpr std::int32_t kAdxfStateStopped = 1;
inline constexpr std::int32_t kAdxfStateReading = 2;
inline constexpr std::int32_t kAdxfStateReadEnd = 3;
inline constexpr std::int32_t kAdxfStateError = 4;

// Return codes of the calls that start work.
inline constexpr std::int32_t kAdxfOk = 0;
inline constexpr std::int32_t kAdxfErrorParameter = -3;
inline constexpr std::int32_t kAdxfErrorBusy = -4;

inline constexpr std::int32_t kAdxfPartitionCount = 256;

// An open file: a whole file by path, or one file of an archive.
struct AdxFile;

// Where a file's bytes are: `size` bytes from `offset` in the file at `path`.
struct AdxFileLocation {
  std::filesystem::path path;
  std::uint64_t offset = 0;
  std::uint64_t size = 0;
};

// A byte read for a stream player, filled in by RunJobs: look at its result
// only once AdxFileSystem::IsByteReadDone says so.
struct AdxByteRead {
  AdxFileLocation location;
  std::uint64_t offset = 0;  // within the file
  std::uint64_t size = 0;
  bool done = false;
  bool failed = false;
  std::vector<std::uint8_t> bytes;
};

class AdxFileSystem {
 public:
  using ErrorSink = std::function<void(const std::string& message)>;

  // Spelled names resolve under `base_folder` (the data folder), below the
  // root folder set with SetRootFolder.
  explicit AdxFileSystem(std::filesystem::path base_folder);
  ~AdxFileSystem();
  AdxFileSystem(const AdxFileSystem&) = delete;
  AdxFileSystem& operator=(const AdxFileSystem&) = delete;

  // Receives each error's text; called without the file system's lock held.
  void SetErrorSink(ErrorSink sink);

  // The folder, spelled the game's way (".\\"), that partition names are
  // relative to.
  void SetRootFolder(std::string_view spelled_root);

  // Queues the load of the archive's file table as partition `id` (0..255).
  // kAdxfOk, kAdxfErrorParameter for a bad id or name, or kAdxfErrorBusy while
  // another partition is loading (only one loads at a time).
  std::int32_t LoadPartition(std::int32_t id, std::string_view spelled_name);
  // 2 while loading, 3 once loaded, 4 when the load failed or the id was
  // never registered.
  std::int32_t GetPartitionState(std::int32_t id);

  // Null when the file cannot be opened (no such file, an unloaded
  // partition, a file number outside the archive).
  AdxFile* Open(std::string_view spelled_path);
  AdxFile* OpenAfs(std::int32_t partition, std::int32_t file);
  // Where a partition's file is; nothing when it has no such file.
  std::optional<AdxFileLocation> LocateAfsFile(std::int32_t partition, std::int32_t file) const;

  // The file's size in whole sectors (rounded up); 0 for an unknown handle.
  std::int32_t GetFileSectors(const AdxFile* file) const;
  // The file's size in bytes; 0 for an unknown handle.
  std::uint64_t GetFileBytes(const AdxFile* file) const;
  // Queues a read of `sectors` sectors from the file's read position into
  // `buffer` (at least sectors x 2,048 bytes). Sectors past the file's end
  // are not read. Answers the sectors that will be read, or a negative code
  // (unknown handle, a read already running, a negative count, no buffer).
  std::int32_t Read(AdxFile* file, std::int32_t sectors, void* buffer);
  // 1 after opening, 2 while reading, 3 when the read is done, 4 on error
  // (and for an unknown handle).
  std::int32_t GetState(const AdxFile* file);
  // Ends the handle. A read of it that is under way is finished first, so the
  // buffer is free once Close returns; a queued one is dropped.
  void Close(AdxFile* file);

  // Queues a read of `size` bytes at `offset` within a located file.
  std::shared_ptr<AdxByteRead> ReadBytes(const AdxFileLocation& location, std::uint64_t offset,
                                         std::uint64_t size);
  // True once the read is done (failed or not); its result then belongs to
  // the caller.
  bool IsByteReadDone(const std::shared_ptr<AdxByteRead>& read) const;

  // Polls of GetPartitionState and GetState finish the queued work before
  // they answer, instead of reporting a load still under way. For runs that
  // must repeat exactly (the frame a load ends in must not depend on the
  // machine's speed).
  void SetSettleWhenPolled(bool settle);
  bool settles_when_polled() const;
  // With settling on: asked as each file read and partition load is queued,
  // answers the polls that still find it reading before it settles (a slow
  // disk's reads end at later frames, but the same ones in every run).
  // Unset: none.
  using LatePolls = std::function<int()>;
  void SetSettleLatePolls(LatePolls late_polls);

  // Does the queued work; true when there was any. One caller at a time runs
  // jobs; another waits until the first is through.
  bool RunJobs();
  // Waits until work is queued or `timeout` passes.
  void WaitForJobs(std::chrono::milliseconds timeout);
  // Ends WaitForJobs at once.
  void Wake();

 private:
  struct Partition {
    std::int32_t state = kAdxfStateError;
    int late_polls = 0;
    std::filesystem::path path;
    AfsTable table;
  };
  struct Job {
    enum class Kind { kPartition, kFileRead, kByteRead } kind = Kind::kPartition;
    std::int32_t partition = -1;
    std::filesystem::path path;
    AdxFile* file = nullptr;
    std::uint64_t first_sector = 0;
    std::uint32_t sectors = 0;
    std::uint8_t* buffer = nullptr;
    std::shared_ptr<AdxByteRead> byte_read;
  };

  AdxFile* AddHandle(AdxFileLocation location);
  bool IsHandle(const AdxFile* file) const;
  std::optional<std::filesystem::path> Resolve(std::string_view spelled) const;
  void Queue(Job job);
  void Report(const std::string& message) const;
  // The work of one job, without the lock; an error text when it failed.
  std::optional<std::string> RunPartitionJob(const Job& job, AfsTable& table) const;
  std::optional<std::string> RunFileReadJob(const Job& job, const AdxFileLocation& location) const;
  void RunByteReadJob(AdxByteRead& read) const;
  bool RunQueuedJobs();
  // With settling on and `loading` true: runs (or waits for) the queued work.
  void SettleIfLoading(bool loading);
  // The late polls a load just queued is given; 0 without settling.
  int DrawLatePolls() const;
  // With settling on: uses up one of the load's late polls, true while it had one.
  bool TakeLatePoll(int& late_polls) const;

  const std::filesystem::path base_folder_;
  // Held while jobs run, so that a settling poll and the reading thread never
  // run jobs side by side; recursive, as an error sink may poll.
  std::recursive_mutex run_mutex_;
  std::atomic<bool> settle_when_polled_ = false;
  LatePolls settle_late_polls_;
  mutable std::mutex mutex_;
  std::condition_variable work_queued_;
  std::condition_variable job_finished_;
  std::string root_ = ".\\";
  ErrorSink error_sink_;
  std::map<std::int32_t, Partition> partitions_;
  bool partition_loading_ = false;
  std::unordered_map<const AdxFile*, std::unique_ptr<AdxFile>> handles_;
  std::deque<Job> jobs_;
  const AdxFile* running_file_ = nullptr;
  bool woken_ = false;
};

}  // namespace kwal::platform
