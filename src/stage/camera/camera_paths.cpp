/*
 * Loads camera-path banks from the archive and hands out the channel records of their paths. The
 * load queue calls CpBankLoadStep repeatedly, and each call moves the single shared loader one
 * step through opening, reading and parsing. Bank and path states are kept side by side and change
 * together, so a lookup needs only the path's own state. EnsureCameraPath can also drive the queue
 * itself until a bank is there. The handlers must be registered before the queue can run these
 * jobs.
 */
#include "stage/camera/camera_paths.h"

#include <chrono>
#include <cstring>
#include <span>
#include <string>

#include "app/loading/archive_files.h"
#include "engine/aligned_alloc.h"
#include "engine/load_requests.h"
#include "engine/unusable_data_files.h"
#include "platform/log.h"
#include "stage/camera/camera_path_bank_image.h"
#include "stage/camera/camera_path_tables.h"

namespace kwal {
namespace {

constexpr char kCameraPathArchive[] = "CP.AFS";
// Masks for the state words: Start skips a bank with either bit set, while release demands that
// 0x40000000 is set and 0x20000000 is clear.
constexpr std::uint32_t kLoadingOrLoaded = 0x60000000u;
constexpr std::uint32_t kLoadedOnly = 0x40000000u;

struct PathEntry {
  std::uint32_t state = 0;
  CameraPathRecord channels;
};

// The file block stays allocated for as long as the bank is loaded. `failed` is kept apart from
// `state` because a failed bank returns to state 0, which alone would look like one never
// requested.
struct BankEntry {
  std::uint32_t state = 0;
  void* raw = nullptr;  // MemAlloc block of the whole file
  bool failed = false;
};

enum LoaderStep : std::int32_t { kStepStart = 0, kStepReading = 1, kStepFinishing = 2 };

// Progress of the one load under way. `handle` is non-null only while a read is open, and
// `attempts` counts failed opens and failed reads together for the whole load.
struct Loader {
  bool busy = false;
  std::int32_t bank = 0;
  platform::ADXF handle = nullptr;
  std::int32_t sectors = 0;
  std::uint8_t* start = nullptr;  // 32-byte aligned
  std::int32_t step = kStepStart;
  std::int32_t attempts = 0;
};

std::array<PathEntry, kCameraPathCount> g_paths;
std::array<BankEntry, kCameraPathBankCount> g_banks;
Loader g_loader;

bool IsBank(std::int32_t bank) { return bank >= 0 && bank < kCameraPathBankCount; }
bool IsPath(std::int32_t path) { return path >= 0 && path < kCameraPathCount; }

// Channels are cleared with every state change, so no path keeps data from an earlier load.
void SetPaths(std::int32_t bank, std::uint32_t state) {
  for (const std::int16_t path : CameraPathBankPaths(bank)) {
    PathEntry& entry = g_paths[static_cast<std::size_t>(path)];
    entry.state = state;
    entry.channels = CameraPathRecord{};
  }
}

void FreeBank(BankEntry& bank) {
  MemFree(bank.raw);
  // Clearing the pointer keeps a later call from freeing the same block twice.
  bank.raw = nullptr;
}

// Only forgets the loader's fields; an open handle must be closed before this.
void GoIdle() { g_loader = Loader{}; }

// Finished tells the queue that the job is over, not that the bank was loaded. Failures end this
// way too, so callers look at the bank's state.
std::int32_t Finish() {
  GoIdle();
  return kLoadResultFinished;
}

// The stage cannot ride on without its camera path: a bank that cannot be
// read is unusable data, which ends the run, naming the archive and the file.
void ReportDamagedBank(std::int32_t bank, const std::string& problem) {
  ReportUnusableArchiveFile(kCameraPathArchive, CameraPathBankFile(bank),
                            "camera-path bank " + std::to_string(bank), problem);
}

// The bank goes back to absent and is marked failed: evaluation stops asking
// for it until the script requests it again. `why` is reported; none means
// the file could not be opened.
std::int32_t GiveUp(const char* why) {
  const std::int32_t bank = g_loader.bank;
  if (why != nullptr) {
    ReportDamagedBank(bank, why);
  } else {
    WarnOfMissingArchiveFile(kCameraPathArchive, CameraPathBankFile(bank),
                             "camera-path bank " + std::to_string(bank));
  }
  if (g_loader.handle != nullptr) platform::ADXF_Close(g_loader.handle);
  BankEntry& entry = g_banks[static_cast<std::size_t>(bank)];
  FreeBank(entry);
  entry.state = 0;
  entry.failed = true;
  SetPaths(bank, 0);
  SetCameraPathReadFailed(true);
  return Finish();
}

// Abandons a load the queue gave up on without finishing it.
void AbandonLoad() {
  if (!g_loader.busy) return;
  // The read is closed before the block it fills is freed.
  if (g_loader.handle != nullptr) platform::ADXF_Close(g_loader.handle);
  BankEntry& entry = g_banks[static_cast<std::size_t>(g_loader.bank)];
  FreeBank(entry);
  // Unlike GiveUp, this leaves `failed` alone, so EnsureBank may ask for the bank again.
  entry.state = 0;
  SetPaths(g_loader.bank, 0);
  GoIdle();
}

std::int32_t OpenAndRead() {
  BankEntry& entry = g_banks[static_cast<std::size_t>(g_loader.bank)];
  ArchiveReadRecord record;
  void* raw = nullptr;
  g_loader.handle =
      StartArchiveFileRead(kCameraPathPartition, CameraPathBankFile(g_loader.bank), record, &raw);
  // Stored before the handle is tested, so that a block handed back by a failed open is still
  // freed.
  entry.raw = raw;
  if (g_loader.handle == nullptr) {
    FreeBank(entry);
    // The step is still kStepStart here, so the queue's next call opens the file again. If the
    // limit were 3, two failed opens and one failed read would use it up.
    if (++g_loader.attempts >= kCameraPathReadAttempts) return GiveUp(nullptr);
    return kLoadResultInProgress;  // opened again at the next step
  }
  g_loader.sectors = record.sectors;
  g_loader.start = record.buffer;
  g_loader.step = kStepReading;
  return kLoadResultInProgress;
}

std::int32_t Start(std::int32_t bank) {
  BankEntry& entry = g_banks[static_cast<std::size_t>(bank)];
  // A bank already loading or loaded is not read twice; the request simply ends.
  if ((entry.state & kLoadingOrLoaded) != 0) return Finish();
  g_loader.busy = true;
  g_loader.bank = bank;
  entry.state = kCameraPathLoading;
  // A new request gives a failed bank another chance.
  entry.failed = false;
  FreeBank(entry);
  SetPaths(bank, kCameraPathLoading);
  return OpenAndRead();
}

std::int32_t PollRead() {
  // Polled directly rather than through the archive layer's read-error flag:
  // a failed camera-path read is retried here and must not stop the other
  // loads of the queue.
  const std::int32_t state = platform::ADXF_GetStat(g_loader.handle);
  if (state == kArchiveStateReading) return kLoadResultInProgress;
  // Closed and cleared on success and failure alike, so no later path closes the handle a second
  // time.
  platform::ADXF_Close(g_loader.handle);
  g_loader.handle = nullptr;
  if (IsArchiveReadFinished(state)) {
    g_loader.step = kStepFinishing;
    return kLoadResultInProgress;
  }
  // Freed before the retry, since OpenAndRead overwrites the pointer and the old block would leak.
  FreeBank(g_banks[static_cast<std::size_t>(g_loader.bank)]);
  if (++g_loader.attempts >= kCameraPathReadAttempts) return GiveUp("cannot be read");
  platform::LogWarning("camera paths: reading bank %d failed; trying again", g_loader.bank);
  g_loader.step = kStepStart;
  return kLoadResultInProgress;
}

std::int32_t FinishLoad() {
  const std::int32_t bank = g_loader.bank;
  BankEntry& entry = g_banks[static_cast<std::size_t>(bank)];
  // The file begins at the aligned address, not at the raw block's. Its length is a number of
  // whole sectors, and that length is what the offsets are checked against.
  const std::span<const std::uint8_t> file(g_loader.start,
                                           static_cast<std::size_t>(g_loader.sectors) * kArchiveSectorBytes);
  const std::span<const std::int16_t> paths = CameraPathBankPaths(bank);
  const std::size_t data_area = CameraPathDataArea(paths.size());
  if (data_area > file.size()) return GiveUp("is too short for its path offsets");
  std::int32_t outside = 0;
  std::int32_t keyless = 0;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    PathEntry& path = g_paths[static_cast<std::size_t>(paths[i])];
    // `i` is the place in the file and not the path id: in bank 2, record 0 belongs to path 18.
    const CameraPathRead read = ReadCameraPathRecord(file, paths.size(), i, path.channels);
    if (read == CameraPathRead::kRead) {
      path.state = kCameraPathLoaded;
      continue;
    }
    // State 0 makes lookups of this path return null while its neighbours stay usable.
    path = PathEntry{};
    ++(read == CameraPathRead::kNoKeys ? keyless : outside);
  }
  const std::string of_its = " of its " + std::to_string(paths.size()) + " paths ";
  // One report is made per bank, and records outside the file take precedence over those without
  // keys.
  if (outside > 0) {
    ReportDamagedBank(bank, std::to_string(outside) + of_its + "point outside the file");
  } else if (keyless > 0) {
    ReportDamagedBank(bank, std::to_string(keyless) + of_its + "hold no keys");
  }
  // The bank counts as loaded even when some records were refused, so asking for one of those
  // paths returns null without reading the file again.
  entry.state = kCameraPathLoaded;
  return Finish();
}

// Indexes without a range check; callers pass a valid bank.
bool IsLoaded(std::int32_t bank) {
  return (g_banks[static_cast<std::size_t>(bank)].state & kCameraPathLoadedBit) != 0;
}

// Pumps the pending requests (which may hold this bank's load) until the
// bank is loaded or the queue is empty, for at most the drain's limit.
void PumpUntilLoaded(std::int32_t bank) {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(kDrainStuckRequestLimitMs);
  while (!IsLoaded(bank) && GetLoadQueuePending() > 0 && std::chrono::steady_clock::now() < limit) {
    PumpLoadQueue();
  }
}

// Returns at once for a loaded or failed bank, so a bad file is not read again on every
// evaluation. Pending requests run first because one may already be loading this bank, and
// `failed` is tested again because that load may have gone wrong. Only then is a new request
// queued and drained.
bool EnsureBank(std::int32_t bank) {
  if (IsLoaded(bank)) return true;
  if (g_banks[static_cast<std::size_t>(bank)].failed) return false;
  PumpUntilLoaded(bank);
  if (IsLoaded(bank)) return true;
  if (g_banks[static_cast<std::size_t>(bank)].failed) return false;
  RequestCpBankLoad(bank);
  DrainLoadQueue();
  return IsLoaded(bank);
}

}  // namespace

bool IsCameraPathBankLoaded(std::int32_t bank) { return IsBank(bank) && IsLoaded(bank); }

std::uint32_t GetCameraPathBankState(std::int32_t bank) {
  return IsBank(bank) ? g_banks[static_cast<std::size_t>(bank)].state : 0;
}

std::uint32_t GetCameraPathState(std::int32_t path) {
  return IsPath(path) ? g_paths[static_cast<std::size_t>(path)].state : 0;
}

bool HasCameraPathBankFailed(std::int32_t bank) {
  return IsBank(bank) && g_banks[static_cast<std::size_t>(bank)].failed;
}

// The pointer leads into the shared table. Releasing or reloading the bank clears the record in
// place, so fetch it again for each use.
const CameraPathRecord* FindCameraPath(std::int32_t path) {
  if (!IsPath(path)) return nullptr;
  const PathEntry& entry = g_paths[static_cast<std::size_t>(path)];
  return (entry.state & kCameraPathLoadedBit) != 0 ? &entry.channels : nullptr;
}

const CameraPathRecord* EnsureCameraPath(std::int32_t path) {
  const std::int32_t bank = CameraPathBank(path);
  // Covers ids out of range, which give bank -1, and path 0, which gives bank 0; neither may start
  // a load.
  if (bank <= 0 || CameraPathBankPaths(bank).empty()) return nullptr;
  if (!EnsureBank(bank)) return nullptr;
  return FindCameraPath(path);
}

void ReportCameraPathTheStageLacks(std::int32_t path) {
  // Ids of 0 and below name no path, so there is nothing to report.
  if (path <= 0) return;
  const std::int32_t bank = CameraPathBank(path);
  const std::string ridden = "camera path " + std::to_string(path) + ", which the stage rides";
  if (bank <= 0 || CameraPathBankPaths(bank).empty()) {
    ReportUnusableDataFile(DataFileLabel(std::string(".\\FS\\") + kCameraPathArchive),
                           "no camera-path bank holds " + ridden);
    return;
  }
  ReportUnusableArchiveFile(kCameraPathArchive, CameraPathBankFile(bank),
                            "camera-path bank " + std::to_string(bank), "cannot be had for " + ridden);
}

std::int32_t CpBankLoadStep(const LoadJob& job) {
  // The low 16 bits of the job id are the bank, read as signed: 0x0005001D gives 29, and
  // 0x0000FFFF gives -1, which IsBank rejects.
  const std::int32_t bank = static_cast<std::int16_t>(static_cast<std::uint32_t>(job.id) & 0xFFFFu);
  // One request at a time: a busy loader here for another bank means the
  // queue dropped that load; it is abandoned.
  if (g_loader.busy && g_loader.bank != bank) AbandonLoad();
  // An idle loader means this is the job's first call. Later calls find it busy with the same bank
  // and go on from the stored step.
  if (!g_loader.busy) {
    if (!IsBank(bank)) {
      platform::LogWarning("camera paths: bank %d does not exist; request ignored", bank);
      return kLoadResultFinished;
    }
    return Start(bank);
  }
  switch (g_loader.step) {
    case kStepStart:
      return OpenAndRead();
    case kStepReading:
      return PollRead();
    default:
      return FinishLoad();
  }
}

std::int32_t CpBankRelease(const LoadJob& job) {
  const std::int32_t bank = static_cast<std::int16_t>(static_cast<std::uint32_t>(job.id) & 0xFFFFu);
  if (!IsBank(bank)) return kLoadResultFinished;
  BankEntry& entry = g_banks[static_cast<std::size_t>(bank)];
  // Cleared even when nothing is loaded, so releasing a failed bank lets evaluation request it
  // again.
  entry.failed = false;
  // A bank still loading is left alone, because its read is using the block.
  if ((entry.state & kLoadingOrLoaded) != kLoadedOnly) return kLoadResultFinished;
  SetPaths(bank, 0);
  FreeBank(entry);
  entry.state = 0;
  return kLoadResultFinished;
}

void RegisterCameraPathHandlers() {
  // If the first registration fails the second is not tried, and one error covers both.
  if (!RegisterLoadHandler(JOB_CATEGORY_CPBANK, kLoadKindLoad, &CpBankLoadStep) ||
      !RegisterLoadHandler(JOB_CATEGORY_CPBANK, kLoadKindRelease, &CpBankRelease)) {
    platform::LogError("KZ_ERROR: the camera-path handlers cannot be registered with the load queue");
  }
}

void ResetCameraPaths() {
  // The open read is closed first because the loop below frees its buffer.
  if (g_loader.handle != nullptr) platform::ADXF_Close(g_loader.handle);
  GoIdle();
  for (BankEntry& bank : g_banks) {
    // Freed before the entry is overwritten, which would lose the pointer. The new entry also
    // clears `failed`.
    FreeBank(bank);
    bank = BankEntry{};
  }
  g_paths.fill(PathEntry{});
}

}  // namespace kwal
