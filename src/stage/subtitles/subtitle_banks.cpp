/*
 * Keeps three slots, for the scene, language and movie subtitles, each holding at most one bank
 * and its parsed entries. A request queues a job, and the handler registered for its category
 * steps the slot through StepLoad: the first call starts the read, later calls poll it, and the
 * last one parses the file. Entries are views into the slot's buffer, so emptying or reloading a
 * slot invalidates every entry pointer and text taken from it.
 */
#include "stage/subtitles/subtitle_banks.h"

#include <array>
#include <cstring>
#include <string>

#include "app/loading/archive_files.h"
#include "app/shell/region_language.h"
#include "engine/aligned_alloc.h"
#include "engine/load_queue_categories.h"
#include "engine/load_requests.h"
#include "engine/unusable_data_files.h"
#include "platform/log.h"

namespace kwal {
namespace {

constexpr int kSlotCount = 3;

// Owns the read handle and the raw block. The texts in entries point into that block, so they are
// dropped together with it; start is for reading, raw for freeing.
struct Slot {
  int state = kSubtitleBankAbsent;
  int bank = -1;
  platform::ADXF handle = nullptr;
  std::int32_t sectors = 0;
  void* raw = nullptr;            // MemAlloc block of the read
  std::uint8_t* start = nullptr;  // 32-byte aligned, inside raw
  int entry_count = 0;
  std::array<SubtitleEntry, kSubtitleEntryLimit> entries{};
};

// current_set is 0 until a scene set is selected; exists guards the one-time set-up in
// EnsureSubtitleManager.
struct Manager {
  bool exists = false;
  std::array<Slot, kSlotCount> slots;
  int current_set = 0;
};

Manager g_manager;

// Indexed by the SubtitleSlot value, like the slots themselves, so the order must match.
constexpr const char* kSlotNames[kSlotCount] = {"scene", "language", "movie"};

Slot& SlotOf(SubtitleSlot slot) { return g_manager.slots[static_cast<std::size_t>(slot)]; }

// Back to absent: a read in progress is stopped before its buffer goes.
void Empty(Slot& slot) {
  if (slot.handle != nullptr) platform::ADXF_Close(slot.handle);
  MemFree(slot.raw);
  // Clears the handle, the block pointer and the entry views together, so a repeated call cannot
  // close or free the old ones again.
  slot = Slot{};
}

// Reads the entries out of the loaded file; its start is 32-byte aligned, so
// the words can be read in place.
// Subtitles only accompany the play: a damaged bank file is named once in a
// warning and the play goes on without its lines.
void WarnOfDamagedBank(const Slot& slot, SubtitleSlot which, const std::string& problem) {
  WarnOfUnusableArchiveFile(
      "JIMAKU.AFS", slot.bank,
      std::string(kSlotNames[static_cast<int>(which)]) + " subtitle bank " + std::to_string(slot.bank),
      problem);
}

void Parse(Slot& slot, SubtitleSlot which) {
  // The length in 16-bit words is counted from whole sectors, and the parser's bounds checks work
  // against this length.
  const std::size_t words = static_cast<std::size_t>(slot.sectors) * kArchiveSectorBytes / 2;
  const std::span<const std::uint16_t> file(reinterpret_cast<const std::uint16_t*>(slot.start), words);
  int dropped = 0;
  slot.entry_count = ParseSubtitleBank(file, slot.entries, &dropped);
  // A rejected header leaves dropped at 0, so this warning and the next never both appear for one
  // load.
  if (slot.entry_count == 0 && !file.empty()) {
    WarnOfDamagedBank(slot, which, "says it holds " + std::to_string(file[0]) + " entries; it holds none");
  }
  if (dropped > 0) {
    WarnOfDamagedBank(slot, which,
                      "has " + std::to_string(dropped) + " of its " + std::to_string(slot.entry_count) +
                          " entries outside the file");
  }
}

// The warning comes first because Empty resets the bank number that it names. The job answers
// finished even so, which lets a failed subtitle load end like a successful one.
std::int32_t GiveUp(Slot& slot, SubtitleSlot which, const char* why) {
  WarnOfDamagedBank(slot, which, why);
  Empty(slot);
  return kLoadResultFinished;
}

std::int32_t StepLoad(SubtitleSlot which, const LoadJob& job) {
  Slot& slot = SlotOf(which);
  // A read the queue gave up on for another bank is dropped.
  if (slot.state == kSubtitleBankReading && slot.bank != job.id) Empty(slot);
  // No read is under way for this job, so this call starts one, replacing whatever the slot held,
  // a loaded bank included.
  if (slot.state != kSubtitleBankReading) {
    Empty(slot);
    slot.bank = job.id;
    if (job.id < 0 || job.id >= kSubtitleBankCount) {
      platform::LogWarning("subtitles: %s bank %d does not exist; request ignored",
                           kSlotNames[static_cast<int>(which)], job.id);
      Empty(slot);
      return kLoadResultFinished;
    }
    ArchiveReadRecord record;
    slot.handle = StartArchiveFileRead(kSubtitlePartition, job.id, record, &slot.raw);
    if (slot.handle == nullptr) return GiveUp(slot, which, "cannot be opened");
    slot.sectors = record.sectors;
    slot.start = record.buffer;
    slot.state = kSubtitleBankReading;
    return kLoadResultInProgress;
  }
  // Polled directly: a failed read leaves this bank absent without stopping
  // the other loads of the queue.
  const std::int32_t state = platform::ADXF_GetStat(slot.handle);
  if (state == kArchiveStateReading) return kLoadResultInProgress;
  platform::ADXF_Close(slot.handle);
  // Cleared at once so that Empty, from GiveUp below or a later release, does not close the same
  // handle twice.
  slot.handle = nullptr;
  if (!IsArchiveReadFinished(state)) return GiveUp(slot, which, "cannot be read");
  slot.state = kSubtitleBankLoaded;
  // The slot already counts as loaded here: a bank whose header is rejected stays loaded with 0
  // entries, and lookups in it find nothing.
  Parse(slot, which);
  return kLoadResultFinished;
}

}  // namespace

// The file is a count, a table of that many offsets, then the entries, with offsets counted in
// words from the end of the table. With count 2 and a second offset of 10, entry 1 is at word 2 +
// 1 + 10 = 13: its kind is word 13 and its text starts at word 14.
int ParseSubtitleBank(std::span<const std::uint16_t> file,
                      std::array<SubtitleEntry, kSubtitleEntryLimit>& entries, int* dropped) {
  *dropped = 0;
  if (file.empty()) return 0;
  const std::size_t count = file[0];
  // The count must fit both the fixed entry array and the file, table included; otherwise nothing
  // is written to entries.
  if (count == 0 || count > kSubtitleEntryLimit || count + 1 > file.size()) return 0;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t at = count + 1 + file[1 + i];
    SubtitleEntry& entry = entries[i];
    // A dropped entry keeps its place and still counts in the result, so the indices of the
    // entries after it do not shift.
    if (at >= file.size()) {
      entry = SubtitleEntry{};
      ++*dropped;
      continue;
    }
    entry.kind = file[at];
    // The format gives no length, so the text reaches to the end of the file and its reader has to
    // stop at the end code.
    entry.text = file.subspan(at + 1);
  }
  return static_cast<int>(count);
}

int SceneSubtitleBank(int language, int set) {
  if (set < 1 || set > 12) return -1;
  // Per language: the banks of sets 1 (then every sixth), 7 (then every
  // sixth) and 12.
  struct Row {
    int first_of_1_to_6;
    int first_of_7_to_11;
    int set_12;
  };
  const Row row = [language]() -> Row {
    switch (language) {
      case 2:
        return {49, 8, 43};
      case 3:
        return {45, 4, 39};
      case 4:
        return {47, 6, 41};
      case 5:
        return {50, 9, 44};
      case 6:
        return {48, 7, 42};
      default:
        return {46, 5, 40};
    }
  }();
  // Consecutive sets lie six banks apart. For language 2, set 3 is 49 + 6 * 2 = 61, set 8 is 8 + 6
  // * 1 = 14, and set 12 is 43 straight from the row.
  if (set <= 6) return row.first_of_1_to_6 + 6 * (set - 1);
  if (set <= 11) return row.first_of_7_to_11 + 6 * (set - 7);
  return row.set_12;
}

// Answers -1 for a language without such a bank, and EnsureSubtitleManager then requests nothing.
int LanguageSubtitleBank(int language) {
  switch (language) {
    case 2:
      return 37;
    case 3:
      return 34;
    case 4:
      return 35;
    case 5:
      return 38;
    case 6:
      return 36;
    default:
      return -1;
  }
}

int MovieSubtitleBank(int language) { return language == 2 ? 0 : -1; }

// Only queues the loads, so the manager can exist before its banks are loaded. Further calls do
// nothing until ResetSubtitleBanks has run.
void EnsureSubtitleManager() {
  if (g_manager.exists) return;
  for (Slot& slot : g_manager.slots) Empty(slot);
  g_manager.current_set = 0;
  g_manager.exists = true;
  const int bank = LanguageSubtitleBank(GetLanguageCode());
  if (bank >= 0) RequestRJimBankLoad(bank);
  const int movie_bank = MovieSubtitleBank(GetLanguageCode());
  if (movie_bank >= 0) RequestCJimBankLoad(movie_bank);
}

bool SubtitleManagerExists() { return g_manager.exists; }

void SelectSubtitleBank(int set) {
  // Set 0 leaves the present selection alone, and naming the current set again does not reload it.
  if (set == 0 || set == g_manager.current_set) return;
  Slot& scene = SlotOf(SubtitleSlot::kScene);
  if (scene.state != kSubtitleBankReading) {
    // The old bank goes before the new one is requested, so until that load finishes lookups find
    // nothing instead of lines from the previous set.
    if (scene.state == kSubtitleBankLoaded) Empty(scene);
    const int bank = SceneSubtitleBank(GetLanguageCode(), set);
    if (bank >= 0) RequestJimBankLoad(bank);
  }
  g_manager.current_set = set;
}

int CurrentSubtitleSet() { return g_manager.current_set; }

// Also stops a scene read that is still in progress, since Empty closes its handle.
void ReleaseSceneSubtitleBank() { Empty(SlotOf(SubtitleSlot::kScene)); }

int GetSubtitleBankState(SubtitleSlot slot) { return SlotOf(slot).state; }

int GetSubtitleBankNumber(SubtitleSlot slot) { return SlotOf(slot).bank; }

const SubtitleEntry* FindSubtitleEntry(SubtitleSlot which, int index) {
  const Slot& slot = SlotOf(which);
  if (slot.state != kSubtitleBankLoaded || index < 0 || index >= slot.entry_count) return nullptr;
  const SubtitleEntry& entry = slot.entries[static_cast<std::size_t>(index)];
  // The parser leaves a null data pointer only in entries it dropped; an entry whose text is
  // merely empty is still returned.
  return entry.text.data() != nullptr ? &entry : nullptr;
}

int GetSubtitleEntryCount(SubtitleSlot slot) { return SlotOf(slot).entry_count; }

std::int32_t LoadSubtitleBank(const LoadJob& job) { return StepLoad(SubtitleSlot::kScene, job); }
std::int32_t LoadRSubtitleBank(const LoadJob& job) { return StepLoad(SubtitleSlot::kLanguage, job); }
std::int32_t LoadCSubtitleBank(const LoadJob& job) { return StepLoad(SubtitleSlot::kMovie, job); }

void RegisterSubtitleBankHandlers() {
  if (!RegisterLoadHandler(JOB_CATEGORY_JIMBANK, kLoadKindLoad, &LoadSubtitleBank) ||
      !RegisterLoadHandler(JOB_CATEGORY_RJIMBANK, kLoadKindLoad, &LoadRSubtitleBank) ||
      !RegisterLoadHandler(JOB_CATEGORY_CJIMBANK, kLoadKindLoad, &LoadCSubtitleBank)) {
    platform::LogError("KZ_ERROR: the subtitle bank handlers cannot be registered with the load queue");
  }
}

std::int32_t RequestCJimBankLoad(std::int32_t bank) {
  return EnqueueLoadRequest(JOB_CATEGORY_CJIMBANK, kLoadKindLoad, bank);
}

// Each slot is emptied first, because overwriting the manager alone would lose the open handles
// and buffers. With exists false again, the next EnsureSubtitleManager requests the language's
// banks anew.
void ResetSubtitleBanks() {
  for (Slot& slot : g_manager.slots) Empty(slot);
  g_manager = Manager{};
}

}  // namespace kwal
