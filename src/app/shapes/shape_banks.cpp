/*
 * Loads and releases banks of shape data and shape frames through one state machine shared by both
 * kinds. The queue handlers near the end pick a BankKind and pass it to LoadStep, which moves the
 * single g_loader on by one stage per call: start the read, poll it, then store one member at a
 * time until the bank's range is done. Parsed members and bank states live in Tables(), where the
 * getters look them up. Because g_loader is shared, a request has to reach its finished result
 * before the next one starts.
 */
#include "app/shapes/shape_banks.h"

#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/loading/archive_files.h"
#include "engine/aligned_alloc.h"
#include "engine/unusable_data_files.h"
#include "platform/adx_kit_calls.h"
#include "platform/log.h"
#include "render3d/texture_archive.h"

namespace kwal {
namespace {

// Inclusive ranges that follow on without gaps from 0 to 109, so each of the kShapeFrameCount
// entries belongs to exactly one bank.
constexpr ShapeBankRange kFrameBanks[kShapeFrameBankCount] = {
    {0, 7},     {8, 10},    {11, 13},   {14, 16},   {17, 24},   {25, 28},   {29, 39},   {40, 44},
    {45, 48},   {49, 53},   {54, 55},   {56, 58},   {59, 61},   {62, 63},   {64, 68},   {69, 73},
    {74, 80},   {81, 86},   {87, 94},   {95, 95},   {96, 96},   {97, 97},   {98, 98},   {99, 99},
    {100, 101}, {102, 102}, {103, 104}, {105, 105}, {106, 106}, {107, 107}, {108, 109},
};

// kLoading is set while a read or the storing of members is under way; Release and the IsLoaded
// queries treat it as not loaded.
enum class BankState : std::uint8_t { kUnloaded, kLoading, kLoaded };

struct ShapeTables {
  std::array<BankState, kShapeDataBankCount> data_banks{};
  std::array<BankState, kShapeFrameBankCount> frame_banks{};
  std::array<std::unique_ptr<ShapeData>, kShapeDataCount> data;
  std::array<std::unique_ptr<ShapeFrame>, kShapeFrameCount> frames;
};

ShapeTables& Tables() {
  static ShapeTables tables;
  return tables;
}

// The one loader record of the shape requests.
struct Loader {
  // Any other value marks a request in progress, so a job's own kind must not be 0.
  std::int32_t kind = 0;  // 0 idle
  std::int32_t category = 0;
  std::int32_t bank = 0;
  int step = 0;
  platform::ADXF handle = nullptr;
  void* raw = nullptr;
  std::uint8_t* image = nullptr;
  std::int32_t sectors = 0;
  int cursor = 0;
  int last = 0;
};

Loader g_loader;

// The handle is closed before the buffer is freed, since this can run while a read is still in
// progress. Both are nulled, so a second call does nothing.
void CloseRead() {
  if (g_loader.handle != nullptr) platform::ADXF_Close(g_loader.handle);
  g_loader.handle = nullptr;
  if (g_loader.raw != nullptr) MemFree(g_loader.raw);
  g_loader.raw = nullptr;
  g_loader.image = nullptr;
}

// Ends a request in every outcome: success, an unknown bank, a missing file or a failed read all
// return finished, so callers learn the result from the bank state and not from the return value.
std::int32_t Idle() {
  CloseRead();
  g_loader = Loader{};
  return kLoadResultFinished;
}

// The bank kinds differ only in their tables.
struct BankKind {
  const char* name;
  const char* archive;
  std::int32_t partition;
  int bank_count;
  // Points into Tables(), so a write through it changes the real bank state.
  BankState* states;
  ShapeBankRange (*range)(int bank);
  bool (*store)(int index, std::vector<std::uint8_t> member);
  void (*drop)(int index);
};

// False when the member is not one.
bool StoreData(int index, std::vector<std::uint8_t> member) {
  // A failed parse leaves the entry null, which is what the getters then return.
  Tables().data[static_cast<std::size_t>(index)] = ParseShapeData(member);
  return Tables().data[static_cast<std::size_t>(index)] != nullptr;
}

bool StoreFrame(int index, std::vector<std::uint8_t> member) {
  Tables().frames[static_cast<std::size_t>(index)] = ParseShapeFrame(std::move(member));
  return Tables().frames[static_cast<std::size_t>(index)] != nullptr;
}

void DropData(int index) { Tables().data[static_cast<std::size_t>(index)].reset(); }
void DropFrame(int index) { Tables().frames[static_cast<std::size_t>(index)].reset(); }

BankKind DataKind() {
  return {"shape data",
          "SHPDBK.AFS",
          kShapeDataPartition,
          kShapeDataBankCount,
          Tables().data_banks.data(),
          &ShapeDataBankRange,
          &StoreData,
          &DropData};
}

BankKind FrameKind() {
  return {"shape frame",
          "SHPFBK.AFS",
          kShapeFramePartition,
          kShapeFrameBankCount,
          Tables().frame_banks.data(),
          &ShapeFrameBankRange,
          &StoreFrame,
          &DropFrame};
}

// A bank the stage asked for whose file is damaged: unusable data, which ends
// the run, naming the archive and the file.
void ReportDamagedBank(const BankKind& kind, const std::string& problem) {
  // The bank number comes from g_loader, so this has to run before Idle() resets it.
  ReportUnusableArchiveFile(kind.archive, g_loader.bank,
                            std::string(kind.name) + " bank " + std::to_string(g_loader.bank), problem);
}

// The job is read only when the loader is idle; later calls go by the bank kept in g_loader until
// Idle() clears it.
std::int32_t LoadStep(const BankKind& kind, const LoadJob& job) {
  if (g_loader.kind == 0) {
    g_loader.kind = job.kind;
    g_loader.bank = job.id;
    g_loader.step = 0;
  }
  // Must come before the state lookup below, which indexes the array with this number.
  if (g_loader.bank < 0 || g_loader.bank >= kind.bank_count) {
    platform::LogWarning("%s bank %d does not exist; request ignored", kind.name, g_loader.bank);
    return Idle();
  }
  BankState& state = kind.states[g_loader.bank];
  switch (g_loader.step) {
    case 0: {
      // A repeated request for a loaded bank finishes here without reading the file again.
      if (state != BankState::kUnloaded) return Idle();
      ArchiveReadRecord record;
      void* raw = nullptr;
      g_loader.handle = StartArchiveFileRead(kind.partition, g_loader.bank, record, &raw);
      g_loader.raw = raw;
      // The state is still kUnloaded at this point, so a later request can try the file again.
      if (g_loader.handle == nullptr) {
        WarnOfMissingArchiveFile(kind.archive, g_loader.bank,
                                 std::string(kind.name) + " bank " + std::to_string(g_loader.bank));
        return Idle();
      }
      g_loader.image = record.buffer;
      g_loader.sectors = record.sectors;
      state = BankState::kLoading;
      g_loader.step = 1;
      return kLoadResultInProgress;
    }
    case 1: {
      const std::int32_t status = GetArchiveReadStatus(g_loader.handle);
      if (IsArchiveReadFinished(status)) {
        // Only the handle goes now; the buffer is kept, as the next stage unpacks members from it.
        platform::ADXF_Close(g_loader.handle);
        g_loader.handle = nullptr;
        const ShapeBankRange range = kind.range(g_loader.bank);
        g_loader.cursor = range.first;
        g_loader.last = range.last;
        g_loader.step = 2;
      } else if (status != kArchiveStateReading) {
        ReportDamagedBank(kind, "cannot be read");
        state = BankState::kUnloaded;
        return Idle();
      }
      return kLoadResultInProgress;
    }
    default: {
      // One member per call spreads the unpacking out. Data bank 10 covers 10 to 17, so it takes
      // eight calls here and a ninth that marks the bank loaded and frees the buffer.
      if (g_loader.cursor <= g_loader.last) {
        const std::span<const std::uint8_t> image(
            g_loader.image, static_cast<std::size_t>(g_loader.sectors) * kArchiveSectorBytes);
        // Locators count from the start of the bank, while the cursor counts across all banks:
        // cursor 12 in data bank 10 is member 2.
        const int index_in_bank = g_loader.cursor - kind.range(g_loader.bank).first;
        std::vector<std::uint8_t> member;
        const std::string locator = ShapeMemberLocator(index_in_bank);
        const ArchiveMemberRead read = ReadArchiveMemberAt(image, locator, &member);
        // An absent member only costs a warning: its entry stays null and the bank still ends up
        // loaded, so callers must check the getter's result even then.
        if (read == ArchiveMemberRead::kAbsent) {
          platform::LogWarning("%s %d is missing from its bank", kind.name, g_loader.cursor);
        } else if (read == ArchiveMemberRead::kDamaged) {
          ReportDamagedBank(kind, "holds a damaged member at " + locator);
        } else if (!kind.store(g_loader.cursor, std::move(member))) {
          ReportDamagedBank(
              kind, "holds a damaged " + std::string(kind.name) + " " + std::to_string(g_loader.cursor));
        }
        ++g_loader.cursor;
        return kLoadResultInProgress;
      }
      state = BankState::kLoaded;
      return Idle();
    }
  }
}

// Drops a bank's members only if it is fully loaded; an unknown, unloaded or still loading bank is
// left alone and the request counts as finished. Pointers from the getters to these members are
// invalid afterwards.
std::int32_t Release(const BankKind& kind, const LoadJob& job) {
  if (job.id < 0 || job.id >= kind.bank_count || kind.states[job.id] != BankState::kLoaded)
    return kLoadResultFinished;
  kind.states[job.id] = BankState::kUnloaded;
  const ShapeBankRange range = kind.range(job.id);
  for (int i = range.first; i <= range.last; ++i) kind.drop(i);
  return kLoadResultFinished;
}

}  // namespace

// Banks 0 to 9 hold one entry each and bank 10 holds the remaining eight, which makes 18 in all.
ShapeBankRange ShapeDataBankRange(int bank) {
  return bank == 10 ? ShapeBankRange{10, 17} : ShapeBankRange{bank, bank};
}

// Does no range check; LoadStep and Release test the bank number before they call it.
ShapeBankRange ShapeFrameBankRange(int bank) { return kFrameBanks[bank]; }

// Member 0 gives ":4,1000" and member 2 gives ":2004,1000", as 4 + 2 * 4096 is 8196.
std::string ShapeMemberLocator(int index_in_bank) {
  char text[32];
  std::snprintf(text, sizeof text, ":%x,%x", 4 + kShapeMemberSlotBytes * static_cast<unsigned>(index_in_bank),
                kShapeMemberSlotBytes);
  return text;
}

// The table keeps ownership. The bank state is not consulted, so a member is visible as soon as it
// is stored, even while the rest of its bank is loading.
const ShapeData* GetShapeData(int index) {
  return index >= 0 && index < kShapeDataCount ? Tables().data[static_cast<std::size_t>(index)].get()
                                               : nullptr;
}

const ShapeFrame* GetShapeFrame(int index) {
  return index >= 0 && index < kShapeFrameCount ? Tables().frames[static_cast<std::size_t>(index)].get()
                                                : nullptr;
}

bool IsShapeDataBankLoaded(int bank) {
  return bank >= 0 && bank < kShapeDataBankCount &&
         Tables().data_banks[static_cast<std::size_t>(bank)] == BankState::kLoaded;
}

bool IsShapeFrameBankLoaded(int bank) {
  return bank >= 0 && bank < kShapeFrameBankCount &&
         Tables().frame_banks[static_cast<std::size_t>(bank)] == BankState::kLoaded;
}

std::int32_t ShpdBankLoadStep(const LoadJob& job) { return LoadStep(DataKind(), job); }
std::int32_t ShpdBankRelease(const LoadJob& job) { return Release(DataKind(), job); }
std::int32_t ShpfBankLoadStep(const LoadJob& job) { return LoadStep(FrameKind(), job); }
std::int32_t ShpfBankRelease(const LoadJob& job) { return Release(FrameKind(), job); }

void ReleaseAllShapeBanks() {
  // Stops the loader first, so no later step resumes a bank whose state is reset below. Clearing
  // whole tables also frees members of a half-loaded bank, which Release would skip.
  Idle();
  ShapeTables& tables = Tables();
  tables.data_banks.fill(BankState::kUnloaded);
  tables.frame_banks.fill(BankState::kUnloaded);
  for (auto& data : tables.data) data.reset();
  for (auto& frame : tables.frames) frame.reset();
}

}  // namespace kwal
