/*
 * Loads motion banks step by step from the load queue and hands out keys and scale channels from
 * what was loaded. A single static store holds the motion slots, the bank buffers, the scale
 * entries and the one load in progress. A load reads the bank file, places its keys, then reads
 * the scale archive if there is one and places one entry per call. Lookups run the queue
 * themselves when a motion is not there yet. The pointers they return last only until the bank is
 * released or everything is reset.
 */
#include "app/motion/motion_banks.h"

#include <array>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "app/loading/archive_files.h"
#include "app/models/model_banks.h"
#include "app/motion/motion_bank_file.h"
#include "app/motion/motion_tables.h"
#include "engine/aligned_alloc.h"
#include "engine/load_requests.h"
#include "engine/unusable_data_files.h"
#include "platform/adx_kit_calls.h"
#include "platform/log.h"
#include "render3d/image_bytes.h"
#include "render3d/texture_archive.h"

namespace kwal {

namespace {

constexpr int32_t kMaxMotionBones = 136;
// Room for a key of the most bones a motion has.
constexpr int32_t kNeutralKeyBytes = (6 * kMaxMotionBones + 15) & ~3;

// The keys point into the bank's buffer and are not owned here, so a slot must be cleared when its
// bank is freed.
struct MotionSlot {
  uint32_t state = 0;
  const uint8_t* keys = nullptr;
  int32_t key_count = 0;
  int32_t stride = 0;
};

// data.member views the vector beside it. Slots are handed over by unique_ptr, so the vector stays
// where it is and the view holds.
struct ScaleSlot {
  std::vector<uint8_t> member;
  MotionScaleData data;
  std::vector<uint32_t> offsets;  // 3n channel offsets, 0 for none
};

struct BankRecord {
  uint32_t state = 0;
  void* raw = nullptr;
  ArchiveReadRecord read;
  bool opened = false;  // the archive holds the bank's file
};

// Progress of the single load, kept between calls. Once busy is false, the next call starts over
// from step 1.
struct BankLoad {
  bool busy = false;
  int32_t bank = 0;
  int32_t step = 0;
  int32_t scale_cursor = 0;
  // Serves the bank read and then the scale read. Null means there is nothing to wait for, which
  // includes a file that did not open.
  platform::ADXF handle = nullptr;
  ArchiveReadRecord scale_read;
  void* scale_raw = nullptr;
};

struct MotionStore {
  std::array<MotionSlot, kMotionCount> motions{};
  std::array<BankRecord, kMotionBankCount + 1> banks{};
  std::list<int32_t> loaded;  // banks in load order
  std::array<std::unique_ptr<ScaleSlot>, kScaleEntryCount> scales;
  BankLoad load;
  // Stands in for keys that are not available. Its size is 6 * 136 + 15 = 831, cut to 828 by the
  // mask so that it is a multiple of 4.
  alignas(4) std::array<uint8_t, kNeutralKeyBytes> neutral_key{};
};

MotionStore& Store() {
  static MotionStore store;
  return store;
}

bool IsBank(int32_t bank) { return bank >= 1 && bank < kMotionBankCount; }

std::span<const uint8_t> FileBytes(const ArchiveReadRecord& read) {
  // Without a buffer the span is empty, so every motion of the bank comes out without keys.
  if (read.buffer == nullptr) return {};
  return {read.buffer, static_cast<size_t>(read.sectors) * kArchiveSectorBytes};
}

// Each motion's keys where the bank's offset table says; a motion whose keys
// lie outside the file's key area stays unloaded (it then plays as the
// neutral key).
// The motions of a bank the stage asked for cannot play from a damaged file:
// unusable data, which ends the run, naming the archive and the file.
void ReportDamagedBank(int32_t bank, const std::string& problem) {
  ReportUnusableArchiveFile("MOT.AFS", MotionBankFile(bank), "motion bank " + std::to_string(bank), problem);
}

void PlaceMotions(MotionStore& store, int32_t bank) {
  const BankRecord& record = store.banks[bank];
  int32_t damaged = 0;
  int32_t first_damaged = -1;
  for (const MotionKeysPlace& place : PlaceMotionBankKeys(FileBytes(record.read), bank)) {
    MotionSlot& slot = store.motions[static_cast<size_t>(place.motion)];
    // Clearing first also drops the loading state, so a motion with refused keys does not stay
    // marked as loading.
    slot = MotionSlot{};
    if (place.keys == nullptr) {
      if (damaged++ == 0) first_damaged = place.motion;
      continue;
    }
    slot.keys = place.keys;
    slot.key_count = place.key_count;
    slot.stride = place.stride;
    // A motion with a scale entry is held back until PlaceScaleData has run, so that it does not
    // count as loaded before its channels are settled.
    if (ScaleIndexOf(place.motion) < 0) slot.state = kResourceLoaded;
  }
  // A file that could not be opened was told of already.
  if (damaged == 0 || !record.opened) return;
  if (FileBytes(record.read).empty()) {
    ReportDamagedBank(bank, "is empty");
  } else {
    ReportDamagedBank(bank, "holds " + std::to_string(damaged) +
                                " motions whose keys lie outside its key area (the first: " +
                                std::to_string(first_damaged) + ")");
  }
}

// One scale member: its channel offsets checked and kept.
void PlaceScaleData(MotionStore& store, int32_t entry) {
  const int32_t motion = MotionOfScaleEntry(entry);
  auto slot = std::make_unique<ScaleSlot>();
  const std::string locator = ScaleMemberLocator(entry);
  const ArchiveMemberRead read =
      ReadArchiveMemberAt(FileBytes(store.load.scale_read), locator, &slot->member);
  if (read == ArchiveMemberRead::kRead && ReadMotionScaleMember(slot->member, &slot->data, &slot->offsets)) {
    // Only a member that was read and whose table fits is kept. An absent one passes silently;
    // other failures are reported.
    store.scales[static_cast<size_t>(entry)] = std::move(slot);
  } else if (read != ArchiveMemberRead::kAbsent) {
    const int32_t bank = store.load.bank;
    ReportUnusableArchiveFile("MSCL.AFS", ScaleArchiveOfBank(bank),
                              "scale archive of motion bank " + std::to_string(bank),
                              "holds a damaged member at " + locator);
  }
  // The motion plays without scale channels when its member is missing.
  if (motion >= 0 && store.motions[static_cast<size_t>(motion)].keys != nullptr) {
    // Relies on the keys having been placed earlier: a motion whose keys were refused stays
    // unloaded even if its scale member is good.
    store.motions[static_cast<size_t>(motion)].state = kResourceLoaded;
  }
}

void FreeBank(MotionStore& store, int32_t bank) {
  BankRecord& record = store.banks[bank];
  MemFree(record.raw);
  // Forgetting the pointer keeps a later call from freeing the same block again.
  record = BankRecord{};
}

void ForgetAll(MotionStore& store) {
  for (int32_t bank = 0; bank <= kMotionBankCount; ++bank) FreeBank(store, bank);
  store.motions.fill(MotionSlot{});
  for (auto& scale : store.scales) scale.reset();
  store.loaded.clear();
  if (store.load.handle != nullptr) platform::ADXF_Close(store.load.handle);
  MemFree(store.load.scale_raw);
  // Also abandons a load that was under way; the next step call begins afresh with its own job.
  store.load = BankLoad{};
}

}  // namespace

std::span<const uint8_t> MotionScaleData::Channel(int32_t bone, int32_t axis) const {
  if (bone < 1 || bone > triple_count || axis < 0 || axis > 2 || member.size() < 8) return {};
  // Bones count from 1 and the table starts at byte 8: bone 2, axis 1 reads the word at 8 + 4 * (3
  // + 1) = 24.
  const size_t word = 8 + 4 * (3 * static_cast<size_t>(bone - 1) + static_cast<size_t>(axis));
  if (word + 4 > member.size()) return {};
  const uint32_t offset = ReadLe32(member.data() + word);
  if (offset == 0 || offset >= member.size()) return {};
  return member.subspan(offset);
}

bool IsMotionLoaded(int32_t motion) {
  return motion >= 0 && motion < kMotionCount &&
         (Store().motions[static_cast<size_t>(motion)].state & 0x80000000) != 0;
}

bool IsMotionBankLoaded(int32_t bank) { return IsBank(bank) && IsResourceLoaded(Store().banks[bank].state); }

// On-demand loading: the pending requests run first; the motion's own bank
// is queued and drained only when they did not bring it.
static void EnsureMotionLoaded(int32_t motion) {
  if (motion < 0 || motion >= kMotionCount || IsMotionLoaded(motion)) return;
  while (GetLoadQueuePending() > 0 && !IsMotionLoaded(motion)) PumpLoadQueue();
  // The loop before this ends when the motion arrives or the queue runs dry; only the second case
  // goes on to request the bank.
  if (IsMotionLoaded(motion)) return;
  RequestMotBankLoad(GetMotionBank(motion));
  DrainLoadQueue();
}

const uint8_t* MotionKeyPtr(int32_t motion, int32_t index) {
  EnsureMotionLoaded(motion);
  MotionStore& store = Store();
  // Still unloaded after the attempt, for instance because its keys were refused: the caller gets
  // the neutral key, not null.
  if (!IsMotionLoaded(motion)) return store.neutral_key.data();
  const MotionSlot& slot = store.motions[static_cast<size_t>(motion)];
  if (index < 0 || index >= slot.key_count) return store.neutral_key.data();
  return slot.keys + static_cast<size_t>(index) * static_cast<size_t>(slot.stride);
}

const MotionScaleData* GetMotionScaleData(int32_t motion) {
  const int32_t entry = ScaleIndexOf(motion);
  // Checked before loading, so asking about a motion without a scale entry never triggers a load.
  if (entry < 0) return nullptr;
  EnsureMotionLoaded(motion);
  const auto& slot = Store().scales[static_cast<size_t>(entry)];
  // Null here as well when the member was absent or damaged, so callers must check even for
  // motions that have an entry.
  return slot != nullptr ? &slot->data : nullptr;
}

int32_t MotBankLoadStep(const LoadJob& job) {
  MotionStore& store = Store();
  BankLoad& load = store.load;
  // The job is read only when a load starts; later calls go by load.bank.
  if (!load.busy) {
    load = BankLoad{};
    load.busy = true;
    load.bank = job.id;
    load.step = 1;
  }
  const int32_t bank = load.bank;
  switch (load.step) {
    case 1: {
      // Going on with a bank that has either state bit set would overwrite its buffer pointer and
      // list it twice.
      if (!IsBank(bank) || (store.banks[bank].state & 0x60000000) != 0) {
        load.busy = false;
        return kLoadResultFinished;
      }
      BankRecord& record = store.banks[bank];
      record.state = kResourceLoading;
      store.loaded.push_back(bank);
      for (int32_t j = 0; j < MotionCountOfBank(bank); ++j) {
        store.motions[static_cast<size_t>(MotionOfBank(bank, j))].state = kResourceLoading;
      }
      // The record and raw pointer live in the static store, so they stay valid across the calls
      // that wait for the read.
      load.handle = StartArchiveFileRead(2, MotionBankFile(bank), record.read, &record.raw);
      record.opened = load.handle != nullptr;
      // A failed open goes on too: step 2 then has nothing to wait for and leaves the bank's
      // motions without keys.
      load.step = 2;
      if (load.handle == nullptr) {
        WarnOfMissingArchiveFile("MOT.AFS", MotionBankFile(bank), "motion bank " + std::to_string(bank));
      }
      return kLoadResultInProgress;
    }
    case 2:
      if (load.handle != nullptr) {
        // The step is left unchanged, so the next call asks again.
        if (!IsArchiveReadFinished(GetArchiveReadStatus(load.handle))) return kLoadResultInProgress;
        platform::ADXF_Close(load.handle);
        load.handle = nullptr;
      }
      // Must come before the scale entries, which mark a motion loaded only if its keys are
      // placed.
      PlaceMotions(store, bank);
      if (ScaleArchiveOfBank(bank) < 0) {
        store.banks[bank].state = kResourceLoaded;
        load.busy = false;
        return kLoadResultFinished;
      }
      load.handle = StartArchiveFileRead(3, ScaleArchiveOfBank(bank), load.scale_read, &load.scale_raw);
      load.scale_cursor = FirstScaleEntryOfBank(bank);
      load.step = 4;
      return kLoadResultInProgress;
    case 4:
      if (load.handle != nullptr) {
        if (!IsArchiveReadFinished(GetArchiveReadStatus(load.handle))) return kLoadResultInProgress;
        platform::ADXF_Close(load.handle);
        load.handle = nullptr;
      }
      load.step = 5;
      return kLoadResultInProgress;
    case 5:
      // Takes the bank's entries as one unbroken run and stops at the first that belongs to
      // another bank.
      if (load.scale_cursor < kScaleEntryCount &&
          GetMotionBank(MotionOfScaleEntry(load.scale_cursor)) == bank) {
        PlaceScaleData(store, load.scale_cursor++);
        return kLoadResultInProgress;
      }
      // The archive buffer can go now, as each kept slot holds its member in its own vector.
      MemFree(load.scale_raw);
      load.scale_raw = nullptr;
      load.scale_read = ArchiveReadRecord{};
      // Set only after the last entry, so MotBankRelease does nothing to a bank that is still
      // loading.
      store.banks[bank].state = kResourceLoaded;
      load.busy = false;
      return kLoadResultFinished;
    default:
      load.busy = false;
      return kLoadResultFinished;
  }
}

int32_t MotBankRelease(const LoadJob& job) {
  MotionStore& store = Store();
  const int32_t bank = job.id;
  if (!IsMotionBankLoaded(bank)) return kLoadResultFinished;
  for (int32_t j = 0; j < MotionCountOfBank(bank); ++j) {
    const int32_t motion = MotionOfBank(bank, j);
    // The slots and scale entries are cleared before the buffer is freed, so none is left pointing
    // into it.
    store.motions[static_cast<size_t>(motion)] = MotionSlot{};
    const int32_t entry = ScaleIndexOf(motion);
    if (entry >= 0) store.scales[static_cast<size_t>(entry)].reset();
  }
  store.loaded.remove(bank);
  FreeBank(store, bank);
  return kLoadResultFinished;
}

void RegisterMotionBankHandlers() {
  // The release handler is registered only if the load handler was accepted.
  const bool registered = RegisterLoadHandler(JOB_CATEGORY_MOTBANK, kLoadKindLoad, MotBankLoadStep) &&
                          RegisterLoadHandler(JOB_CATEGORY_MOTBANK, kLoadKindRelease, MotBankRelease);
  if (!registered) platform::LogError("KZ_ERROR: the motion-bank handlers could not be registered");
}

void InitMotionTables() { ForgetAll(Store()); }
void ResetMotionBanks() { ForgetAll(Store()); }

}  // namespace kwal
