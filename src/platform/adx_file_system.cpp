/*
 * Turns requests for archive tables, file sectors and byte ranges into jobs on one queue and runs
 * them in the order they were queued. LoadPartition, Read and ReadBytes check or clamp a request
 * and queue its job; RunQueuedJobs takes it off, does the disk work without mutex_ and then stores
 * the outcome for the polls to find. mutex_ guards partitions, handles and queue and is not
 * recursive, so Report, which locks it, is called with it released. run_mutex_ is taken before
 * mutex_, not after. A partition must reach state 3 before its files can be located or opened.
 */
#include "platform/adx_file_system.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <system_error>

#include "platform/game_path.h"
#include "platform/log.h"

namespace kwal::platform {

// next_sector moves on only after a read has succeeded, so a read after a failed one starts at the
// same sector again.
struct AdxFile {
  AdxFileLocation location;
  std::int32_t state = kAdxfStateStopped;
  std::uint64_t next_sector = 0;
  int late_polls = 0;
};

namespace {

using FileCloser = int (*)(std::FILE*);
using UniqueFile = std::unique_ptr<std::FILE, FileCloser>;

// A failed fopen gives an empty pointer, for which fclose is not called. Each job opens its file
// anew and closes it when done, so an open handle holds only a location, not a stream.
UniqueFile OpenForReading(const std::filesystem::path& path) {
  return UniqueFile(std::fopen(path.c_str(), "rb"), std::fclose);
}

// The sector count a handle reports must fit the kit's 32-bit answers.
constexpr std::uint64_t kLargestPlainFile =
    std::uint64_t{std::numeric_limits<std::int32_t>::max()} * kAfsSectorBytes;

// The name in double quotes, appended piece by piece: prepending a literal
// to a string (`"\"" + name`) makes GCC 12 warn of an overlapping copy that
// cannot happen.
std::string QuotedName(std::string_view name) {
  std::string quoted;
  quoted.reserve(name.size() + 2);
  quoted += '"';
  quoted += name;
  quoted += '"';
  return quoted;
}

}  // namespace

AdxFileSystem::AdxFileSystem(std::filesystem::path base_folder) : base_folder_(std::move(base_folder)) {}

// Defined here, where AdxFile is complete: the handle map's unique_ptrs cannot delete a type that
// the header only declares.
AdxFileSystem::~AdxFileSystem() = default;

void AdxFileSystem::SetErrorSink(ErrorSink sink) {
  std::lock_guard lock(mutex_);
  error_sink_ = std::move(sink);
}

void AdxFileSystem::SetRootFolder(std::string_view spelled_root) {
  std::lock_guard lock(mutex_);
  root_ = spelled_root;
}

std::optional<std::filesystem::path> AdxFileSystem::Resolve(std::string_view spelled) const {
  return ResolveGamePath(base_folder_, spelled);
}

void AdxFileSystem::Report(const std::string& message) const {
  LogWarning("ADX file system: %s", message.c_str());
  // The sink is copied under the lock and called after it is released, so it may call back into
  // the file system, and SetErrorSink may replace it meanwhile.
  ErrorSink sink;
  {
    std::lock_guard lock(mutex_);
    sink = error_sink_;
  }
  if (sink) sink(message);
}

// The caller holds mutex_, which keeps the push and the state that goes with it one step for other
// threads.
void AdxFileSystem::Queue(Job job) {
  jobs_.push_back(std::move(job));
  work_queued_.notify_all();
}

std::int32_t AdxFileSystem::LoadPartition(std::int32_t id, std::string_view spelled_name) {
  std::string error;
  std::int32_t code = kAdxfErrorParameter;
  {
    std::lock_guard lock(mutex_);
    std::string spelled = root_;
    // Adds a separator only where the root lacks one: root "data" and name "x.afs" give
    // "data\x.afs", while ".\" gives ".\x.afs". An empty root leaves the name as it is.
    if (!spelled.empty() && spelled.back() != '\\' && spelled.back() != '/') spelled += '\\';
    spelled += spelled_name;
    const std::optional<std::filesystem::path> path = Resolve(spelled);
    if (id < 0 || id >= kAdxfPartitionCount) {
      error = "partition id " + std::to_string(id) + " is outside 0..255";
    } else if (!path) {
      error =
          "partition " + std::to_string(id) + ": \"" + spelled + "\" is not a name inside the data folder";
    } else if (partition_loading_) {
      error = "partition " + std::to_string(id) + ": another partition is still loading";
      code = kAdxfErrorBusy;
    } else {
      Partition& partition = partitions_[id];
      // Loading an id again drops its old table at once, so its files cannot be located until the
      // new load ends. Handles opened earlier keep working from their own copy of the location.
      partition = Partition{kAdxfStateReading, DrawLatePolls(), *path, {}};
      partition_loading_ = true;
      Queue(Job{Job::Kind::kPartition, id, *path});
      return kAdxfOk;
    }
  }
  // Reached only on failure, with the lock already released, because Report takes it again.
  Report(error);
  return code;
}

std::int32_t AdxFileSystem::GetPartitionState(std::int32_t id) {
  const auto state = [&] {
    std::lock_guard lock(mutex_);
    const auto found = partitions_.find(id);
    return found == partitions_.end() ? kAdxfStateError : found->second.state;
  };
  {
    std::lock_guard lock(mutex_);
    const auto found = partitions_.find(id);
    if (found != partitions_.end() && TakeLatePoll(found->second.late_polls)) return kAdxfStateReading;
  }
  // The state is read twice, with the lock released in between: the jobs run here need mutex_
  // themselves and may change the state that is then answered.
  SettleIfLoading(state() == kAdxfStateReading);
  return state();
}

// The caller holds mutex_. The map owns the object and is keyed by its address, which stays the
// same when the map grows, so the raw pointer is good until Close erases it.
AdxFile* AdxFileSystem::AddHandle(AdxFileLocation location) {
  auto file = std::make_unique<AdxFile>();
  file->location = std::move(location);
  AdxFile* handle = file.get();
  handles_.emplace(handle, std::move(file));
  return handle;
}

// Compares the address without following it, so a pointer whose object is already gone can be
// asked about. The caller holds mutex_.
bool AdxFileSystem::IsHandle(const AdxFile* file) const { return file != nullptr && handles_.contains(file); }

AdxFile* AdxFileSystem::Open(std::string_view spelled_path) {
  std::string error;
  const std::optional<std::filesystem::path> path = Resolve(spelled_path);
  if (!path) {
    error = QuotedName(spelled_path);
    error += " is not a name inside the data folder";
  } else {
    std::error_code code;
    // The size is taken once, before locking, and all later clamping uses it; the file itself is
    // not opened until a read runs.
    const std::uintmax_t size = std::filesystem::file_size(*path, code);
    if (code) {
      error = "cannot open ";
      error += QuotedName(spelled_path);
    } else if (size > kLargestPlainFile) {
      error = QuotedName(spelled_path);
      error += " is too large";
    } else {
      std::lock_guard lock(mutex_);
      return AddHandle(AdxFileLocation{*path, 0, size});
    }
  }
  Report(error);
  return nullptr;
}

std::optional<AdxFileLocation> AdxFileSystem::LocateAfsFile(std::int32_t partition, std::int32_t file) const {
  std::lock_guard lock(mutex_);
  const auto found = partitions_.find(partition);
  if (found == partitions_.end() || found->second.state != kAdxfStateReadEnd) return std::nullopt;
  const std::vector<AfsFileEntry>& files = found->second.table.files;
  if (file < 0 || static_cast<std::size_t>(file) >= files.size()) return std::nullopt;
  const AfsFileEntry& entry = files[static_cast<std::size_t>(file)];
  // A file at sector 3 starts at byte 6,144 of the archive. The location is a copy, so it outlasts
  // a reload of the partition.
  return AdxFileLocation{found->second.path, entry.start_sector * kAfsSectorBytes, entry.size_bytes};
}

AdxFile* AdxFileSystem::OpenAfs(std::int32_t partition, std::int32_t file) {
  std::optional<AdxFileLocation> location = LocateAfsFile(partition, file);
  if (!location) {
    Report("no file " + std::to_string(file) + " in partition " + std::to_string(partition));
    return nullptr;
  }
  // Locked only now, since LocateAfsFile and Report each take the lock themselves.
  std::lock_guard lock(mutex_);
  return AddHandle(std::move(*location));
}

std::int32_t AdxFileSystem::GetFileSectors(const AdxFile* file) const {
  std::lock_guard lock(mutex_);
  if (!IsHandle(file)) return 0;
  return static_cast<std::int32_t>(SectorsOf(file->location.size));
}

std::uint64_t AdxFileSystem::GetFileBytes(const AdxFile* file) const {
  std::lock_guard lock(mutex_);
  return IsHandle(file) ? file->location.size : 0;
}

std::int32_t AdxFileSystem::Read(AdxFile* file, std::int32_t sectors, void* buffer) {
  std::lock_guard lock(mutex_);
  if (!IsHandle(file) || sectors < 0 || (sectors > 0 && buffer == nullptr)) return kAdxfErrorParameter;
  if (file->state == kAdxfStateReading) return kAdxfErrorBusy;
  const std::uint64_t file_sectors = SectorsOf(file->location.size);
  // The min keeps the unsigned subtraction from wrapping below zero. A 5,000-byte file has 3
  // sectors; at sector 2 one remains, so a request for 4 is cut to 1.
  const std::uint64_t remaining = file_sectors - std::min(file->next_sector, file_sectors);
  const auto count =
      static_cast<std::uint32_t>(std::min<std::uint64_t>(static_cast<std::uint32_t>(sectors), remaining));
  // Nothing to read, at the file's end or for a request of 0, counts as a finished read: no job is
  // queued, and a caller that polls sees state 3 at once.
  if (count == 0) {
    file->state = kAdxfStateReadEnd;
    return 0;
  }
  // Set before the lock is released, so a second Read is refused as busy until this job has stored
  // its result.
  file->state = kAdxfStateReading;
  file->late_polls = DrawLatePolls();
  Job job{Job::Kind::kFileRead};
  job.file = file;
  job.first_sector = file->next_sector;
  job.sectors = count;
  job.buffer = static_cast<std::uint8_t*>(buffer);
  Queue(std::move(job));
  return static_cast<std::int32_t>(count);
}

std::int32_t AdxFileSystem::GetState(const AdxFile* file) {
  const auto state = [&] {
    std::lock_guard lock(mutex_);
    return IsHandle(file) ? file->state : kAdxfStateError;
  };
  {
    std::lock_guard lock(mutex_);
    // The lookup through handles_ reaches the changeable object behind the const pointer, whose
    // count of late polls goes down here.
    if (IsHandle(file) && TakeLatePoll(handles_.at(file)->late_polls)) return kAdxfStateReading;
  }
  SettleIfLoading(state() == kAdxfStateReading);
  return state();
}

void AdxFileSystem::SetSettleWhenPolled(bool settle) { settle_when_polled_ = settle; }

bool AdxFileSystem::settles_when_polled() const { return settle_when_polled_; }

void AdxFileSystem::SetSettleLatePolls(LatePolls late_polls) {
  std::lock_guard lock(mutex_);
  settle_late_polls_ = std::move(late_polls);
}

// Called with mutex_ held, so the LatePolls function must not call anything here that locks it.
int AdxFileSystem::DrawLatePolls() const {
  return settle_when_polled_ && settle_late_polls_ ? settle_late_polls_() : 0;
}

// With 2 late polls, the first two polls answer "reading" and the third settles. The count holds
// even if the reading thread has finished the job already, so the answers do not depend on its
// speed. The caller holds mutex_.
bool AdxFileSystem::TakeLatePoll(int& late_polls) const {
  if (!settle_when_polled_ || late_polls <= 0) return false;
  --late_polls;
  return true;
}

// Must be called without mutex_, because RunQueuedJobs locks it for each job.
void AdxFileSystem::SettleIfLoading(bool loading) {
  if (!loading || !settle_when_polled_) return;
  // The reading thread may be in the middle of the queue: taking the run
  // lock waits for it; what it left is run here.
  std::lock_guard run(run_mutex_);
  RunQueuedJobs();
}

void AdxFileSystem::Close(AdxFile* file) {
  std::unique_lock lock(mutex_);
  if (!IsHandle(file)) return;
  // Drops this handle's queued reads. Partition loads and byte reads carry a null file and stay
  // queued.
  jobs_.erase(std::remove_if(jobs_.begin(), jobs_.end(), [file](const Job& job) { return job.file == file; }),
              jobs_.end());
  // The wait releases mutex_, which the running job needs to store its result. Erasing the handle
  // earlier would leave that job writing to a deleted AdxFile.
  job_finished_.wait(lock, [&] { return running_file_ != file; });
  handles_.erase(file);
}

std::shared_ptr<AdxByteRead> AdxFileSystem::ReadBytes(const AdxFileLocation& location, std::uint64_t offset,
                                                      std::uint64_t size) {
  auto read = std::make_shared<AdxByteRead>();
  read->location = location;
  // Clamps the range to the file: 200 bytes at offset 900 of a 1,000-byte file become 100, and an
  // offset past the end becomes a read of 0 bytes. The queued job shares ownership of the result,
  // so the caller may let go of it early.
  read->offset = std::min(offset, location.size);
  read->size = std::min(size, location.size - read->offset);
  std::lock_guard lock(mutex_);
  Job job{Job::Kind::kByteRead};
  job.byte_read = read;
  Queue(std::move(job));
  return read;
}

// `read` must not be null. Seeing `done` under the lock also makes the bytes written before it
// visible to the calling thread.
bool AdxFileSystem::IsByteReadDone(const std::shared_ptr<AdxByteRead>& read) const {
  std::lock_guard lock(mutex_);
  return read->done;
}

std::optional<std::string> AdxFileSystem::RunPartitionJob(const Job& job, AfsTable& table) const {
  const UniqueFile archive = OpenForReading(job.path);
  const std::string name = "partition " + std::to_string(job.partition) + " (" + job.path.string() + "): ";
  if (!archive) return name + "cannot open the archive";
  std::string error;
  std::optional<AfsTable> loaded = LoadAfsTable(archive.get(), error);
  if (!loaded) return name + error;
  table = std::move(*loaded);
  return std::nullopt;
}

std::optional<std::string> AdxFileSystem::RunFileReadJob(const Job& job,
                                                         const AdxFileLocation& location) const {
  // For the last sector of a 5,000-byte file, skipped is 4,096, total 2,048 and required 904. Read
  // queues only sectors that begin inside the file, so size - skipped cannot wrap.
  const std::uint64_t skipped = job.first_sector * kAfsSectorBytes;
  const std::uint64_t total = std::uint64_t{job.sectors} * kAfsSectorBytes;
  // The file's own bytes must be there; the rest of its last sector is the
  // archive's padding, read when present and zero past the archive's end.
  const std::uint64_t required = std::min(total, location.size - skipped);
  const UniqueFile source = OpenForReading(location.path);
  // Stays 0 when the open or the seek fails; the whole buffer is then zeroed and the check below
  // reports the error.
  std::size_t got = 0;
  if (source && fseeko(source.get(), static_cast<off_t>(location.offset + skipped), SEEK_SET) == 0) {
    got = std::fread(job.buffer, 1, total, source.get());
  }
  std::memset(job.buffer + got, 0, total - got);
  if (got < required) {
    return "reading " + location.path.string() + ": " + std::to_string(required) + " bytes wanted, " +
           std::to_string(got) + " read";
  }
  return std::nullopt;
}

void AdxFileSystem::RunByteReadJob(AdxByteRead& read) const {
  const UniqueFile source = OpenForReading(read.location.path);
  if (!source ||
      fseeko(source.get(), static_cast<off_t>(read.location.offset + read.offset), SEEK_SET) != 0) {
    read.failed = true;
    return;
  }
  read.bytes.resize(read.size);
  // A short read is not marked as failed: `bytes` shrinks to what arrived, so its size is the
  // count to go by.
  read.bytes.resize(std::fread(read.bytes.data(), 1, read.bytes.size(), source.get()));
}

bool AdxFileSystem::RunJobs() {
  std::lock_guard run(run_mutex_);
  return RunQueuedJobs();
}

// The caller holds run_mutex_. The queue is looked at again after each job, so work queued
// meanwhile is also done before this returns.
bool AdxFileSystem::RunQueuedJobs() {
  bool any = false;
  for (;;) {
    std::unique_lock lock(mutex_);
    if (jobs_.empty()) return any;
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    any = true;
    // The work runs without the lock; its error is reported before the new
    // state shows, so a caller that sees state 4 has had the error already.
    switch (job.kind) {
      case Job::Kind::kPartition: {
        lock.unlock();
        AfsTable table;
        const std::optional<std::string> error = RunPartitionJob(job, table);
        if (error) Report(*error);
        lock.lock();
        // Looked up only after relocking, as other threads may have used the map during the load.
        // After a failure the stored table is empty.
        Partition& partition = partitions_[job.partition];
        partition.state = error ? kAdxfStateError : kAdxfStateReadEnd;
        partition.table = std::move(table);
        partition_loading_ = false;
        break;
      }
      case Job::Kind::kFileRead: {
        AdxFile* file = job.file;
        // Set under the same lock that took the job off the queue, so Close finds the read either
        // queued or running, with no gap between.
        running_file_ = file;
        const AdxFileLocation location = file->location;
        lock.unlock();
        const std::optional<std::string> error = RunFileReadJob(job, location);
        if (error) Report(*error);
        lock.lock();
        running_file_ = nullptr;
        file->state = error ? kAdxfStateError : kAdxfStateReadEnd;
        if (!error) file->next_sector += job.sectors;
        job_finished_.notify_all();
        break;
      }
      case Job::Kind::kByteRead: {
        lock.unlock();
        RunByteReadJob(*job.byte_read);
        lock.lock();
        job.byte_read->done = true;
        break;
      }
    }
  }
}

void AdxFileSystem::WaitForJobs(std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  // The woken_ flag keeps a Wake that comes before the wait from being lost; jobs already queued
  // also end the wait at once.
  work_queued_.wait_for(lock, timeout, [&] { return !jobs_.empty() || woken_; });
  woken_ = false;
}

void AdxFileSystem::Wake() {
  std::lock_guard lock(mutex_);
  woken_ = true;
  work_queued_.notify_all();
}

}  // namespace kwal::platform
