#pragma once
// The pack loader: a pack bank is one file of an AFS archive that holds many
// small items. The file starts with one 32-bit offset per item of the bank's
// built-in item list, in list order; the items' bytes are opaque here. The
// game addresses items by a global item number and loads or releases whole
// banks through the load-request queue, one step per call. The collision,
// dynamic-model and effect data share this design and differ only in their
// tables (pack_tables.h).
//
// A bank costs one allocation and one read; its items point into the bank's
// buffer. Every offset read from a file is checked against the bytes read: a
// bank whose offset table does not fit stays unloaded, an item whose offset
// lies outside the file or inside the offset table stays unloaded. The stage cannot play without its
// collision and animated-model banks, so each such bank (and one that cannot
// be read) is reported as unusable data, naming the archive and the file,
// which ends the run; a damaged effect bank is warned of once and the play
// goes on. A bank whose file the archive does not hold is warned of once.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/load_queue.h"
#include "platform/adx_kit_calls.h"

namespace kwal {

// State words of banks and items.
inline constexpr std::uint32_t kPackStateLoading = 0x20000000u;
inline constexpr std::uint32_t kPackStateLoaded = 0xC0000000u;
inline constexpr std::uint32_t kPackStateMask = 0x60000000u;

// Loading or loaded.
constexpr bool IsPackStateBusy(std::uint32_t state) { return (state & kPackStateMask) != 0; }
constexpr bool IsPackStateLoaded(std::uint32_t state) { return (state & kPackStateMask) == 0x40000000u; }

// One ascending run of item numbers, first to last inclusive.
struct PackItemRun {
  std::int16_t first;
  std::int16_t last;
};

// A bank's row of the built-in tables: its file in the archive and its items
// in the order the file stores them.
struct PackBankRow {
  std::int32_t bank;
  std::int32_t file;
  std::span<const PackItemRun> items;
};

struct PackTables {
  const char* name;     // "collision", for the log
  const char* archive;  // "COLLI.AFS", for the log
  std::int32_t partition;
  std::int32_t first_item;  // valid item numbers: first_item .. item_limit - 1
  std::int32_t item_limit;
  std::span<const PackBankRow> banks;  // valid bank ids: the rows' banks
  // Only what the play looks like depends on the items (effects): a damaged
  // bank is warned of and the play goes on without it.
  bool decoration = false;
};

// An item as its users see it: the state word, its bytes inside the bank's
// buffer (from its offset up to the next item's offset, or the end of the
// file) and nothing when it is not loaded.
struct PackItem {
  std::uint32_t state = 0;
  const std::uint8_t* data = nullptr;
  std::size_t bytes = 0;
};

class PackLoader {
 public:
  explicit PackLoader(const PackTables& tables);
  PackLoader(const PackLoader&) = delete;
  PackLoader& operator=(const PackLoader&) = delete;
  ~PackLoader();

  // The load handler: 1 when the request is finished, 2 while it runs. A bank
  // that is loading or loaded finishes at once; one the tables do not list,
  // or whose file the archive does not hold, finishes unloaded with a
  // warning; one whose file cannot be read finishes unloaded and is reported.
  std::int32_t LoadStep(const LoadJob& job);
  // The release handler: a loaded bank's items and buffer go; a bank that is
  // not loaded is left alone. Answers 1.
  std::int32_t Release(const LoadJob& job);
  // Every bank and item back to unloaded, the loader idle; buffers of loaded
  // banks are freed and an unfinished read is closed.
  void Reset();

  // 0 for a bank or item the tables do not list.
  std::uint32_t BankState(std::int32_t bank) const;
  PackItem Item(std::int32_t item) const;
  bool IsItemLoaded(std::int32_t item) const { return IsPackStateLoaded(Item(item).state); }
  // The items of a bank in file order; empty for a bank the tables do not list.
  std::span<const std::int16_t> BankItems(std::int32_t bank) const;
  bool IsIdle() const { return request_kind_ == 0; }
  // For an item whose data turns out damaged when it is used (the bank itself
  // loaded whole): one warning naming the archive, the file inside that holds
  // the item and the item, however often it is met; `outcome` says what the
  // game does with it.
  void WarnOfDamagedItem(std::int32_t item, const std::string& problem, const std::string& outcome) const;
  const PackTables& tables() const { return tables_; }

 private:
  struct Bank {
    std::uint32_t state = 0;
    void* raw = nullptr;  // MemAlloc block holding the whole file
    std::int32_t file = -1;
    std::vector<std::int16_t> items;
  };
  enum Step : std::int32_t { kStepOpen = 0, kStepWait = 1, kStepFixUp = 2 };

  Bank* FindBank(std::int32_t bank);
  const Bank* FindBank(std::int32_t bank) const;
  std::int32_t Open();
  std::int32_t Wait();
  std::int32_t FixUp();
  // Drops the bank being loaded back to unloaded (its buffer freed) and goes idle.
  std::int32_t Abandon();
  void Unload(Bank& bank);
  void ReportDamagedBank(const Bank& bank, const std::string& problem) const;
  void SetItems(const Bank& bank, std::uint32_t state);
  std::int32_t Idle();

  const PackTables& tables_;
  std::int32_t bank_base_ = 0;
  std::vector<Bank> banks_;      // indexed by bank id - bank_base_
  std::vector<PackItem> items_;  // indexed by item number

  // The loader record.
  std::int32_t request_kind_ = 0;
  std::int32_t request_id_ = 0;
  std::int32_t step_ = kStepOpen;
  platform::ADXF handle_ = nullptr;
  std::int32_t bank_ = 0;
  std::uint8_t* buffer_ = nullptr;
  std::size_t buffer_bytes_ = 0;
};

// Where each of a bank file's `item_count` items lies: from its offset up to
// the next larger offset of the file (or its end). An offset past the end, or
// one into the offset table itself (a zeroed file has them all 0), leaves its
// item out (valid false). False, with no places, when the file is too short
// for its offset table.
struct PackItemPlace {
  bool valid = false;
  bool into_offset_table = false;
  std::uint32_t offset = 0;
  std::size_t bytes = 0;
};
bool PlacePackItems(std::span<const std::uint8_t> file, std::size_t item_count,
                    std::vector<PackItemPlace>& places);

// The bank id of a request: the id's low 16 bits, sign-extended.
constexpr std::int32_t PackRequestBank(std::int32_t id) {
  return static_cast<std::int16_t>(static_cast<std::uint32_t>(id) & 0xFFFFu);
}

}  // namespace kwal
