/*
 * Loads banks of items from an archive, one request at a time, and hands out pointers into the
 * loaded files. LoadStep leads a request through opening, waiting and fixing up. Each bank owns
 * the raw block of its file and its items point into that block, so the items have to be cleared
 * whenever the block is freed. A failed read, or a file too short for its offsets, returns the
 * bank to unloaded so that it can be requested again.
 */
#include "app/loading/pack_loader.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "app/loading/archive_files.h"
#include "engine/aligned_alloc.h"
#include "engine/unusable_data_files.h"
#include "platform/log.h"

namespace kwal {
namespace {

constexpr std::uint32_t kKeptStateBits = 0x1FFFFFFFu;

std::uint32_t EnterLoading(std::uint32_t state) { return (state | kPackStateLoading) & ~0x40000000u; }
std::uint32_t EnterLoaded(std::uint32_t state) { return (state & kKeptStateBits) | kPackStateLoaded; }

std::uint32_t ReadOffset(const std::uint8_t* table, std::size_t index) {
  std::uint32_t value = 0;
  std::memcpy(&value, table + index * 4, sizeof(value));
  return value;
}

}  // namespace

// An item runs from its offset to the next larger one, or to the end of the file. In a 100-byte
// file with offsets 12, 40 and 200, the table takes 12 bytes, the first item gets 40 - 12 = 28
// bytes, the second 100 - 40 = 60, and the third stays invalid.
bool PlacePackItems(std::span<const std::uint8_t> file, std::size_t item_count,
                    std::vector<PackItemPlace>& places) {
  places.clear();
  if (item_count > file.size() / 4) return false;
  std::vector<std::uint64_t> starts;
  starts.reserve(item_count + 1);
  for (std::size_t i = 0; i < item_count; ++i) {
    const std::uint32_t offset = ReadOffset(file.data(), i);
    if (offset <= file.size()) starts.push_back(offset);
  }
  starts.push_back(file.size());
  std::sort(starts.begin(), starts.end());
  places.resize(item_count);
  const std::size_t table_bytes = 4 * item_count;
  for (std::size_t i = 0; i < item_count; ++i) {
    const std::uint32_t offset = ReadOffset(file.data(), i);
    if (offset > file.size()) continue;
    if (offset < table_bytes) {
      places[i].into_offset_table = true;
      continue;
    }
    // Searches for a strictly larger start, so items that share an offset get the same full length
    // instead of 0. An offset equal to the file size finds none and gives a valid item of 0 bytes.
    const auto next = std::upper_bound(starts.begin(), starts.end(), offset);
    places[i] = PackItemPlace{true, false, offset,
                              static_cast<std::size_t>((next != starts.end() ? *next : offset) - offset)};
  }
  return true;
}

PackLoader::PackLoader(const PackTables& tables) : tables_(tables) {
  // A highest below the lowest marks a range without banks yet, so the first row sets both ends
  // and an empty table leaves no slots.
  std::int32_t lowest = 0;
  std::int32_t highest = -1;
  for (const PackBankRow& row : tables.banks) {
    if (highest < lowest) {
      lowest = highest = row.bank;
    } else {
      lowest = std::min(lowest, row.bank);
      highest = std::max(highest, row.bank);
    }
  }
  bank_base_ = lowest;
  // One slot per number in the range, gaps included: banks 3 and 5 make three slots, and FindBank
  // rejects a slot whose file is negative.
  banks_.resize(highest >= lowest ? static_cast<std::size_t>(highest - lowest + 1) : 0);
  for (const PackBankRow& row : tables.banks) {
    Bank& bank = banks_[static_cast<std::size_t>(row.bank - lowest)];
    bank.file = row.file;
    for (const PackItemRun& run : row.items) {
      for (std::int32_t item = run.first; item <= run.last; ++item) {
        bank.items.push_back(static_cast<std::int16_t>(item));
      }
    }
  }
  items_.resize(static_cast<std::size_t>(std::max(tables.item_limit, 0)));
}

PackLoader::~PackLoader() { Reset(); }

PackLoader::Bank* PackLoader::FindBank(std::int32_t bank) {
  const std::int64_t index = std::int64_t{bank} - bank_base_;
  if (index < 0 || index >= static_cast<std::int64_t>(banks_.size())) return nullptr;
  Bank& found = banks_[static_cast<std::size_t>(index)];
  return found.file >= 0 ? &found : nullptr;
}

const PackLoader::Bank* PackLoader::FindBank(std::int32_t bank) const {
  return const_cast<PackLoader*>(this)->FindBank(bank);
}

std::uint32_t PackLoader::BankState(std::int32_t bank) const {
  const Bank* found = FindBank(bank);
  return found != nullptr ? found->state : 0;
}

PackItem PackLoader::Item(std::int32_t item) const {
  if (item < tables_.first_item || item >= tables_.item_limit) return {};
  return items_[static_cast<std::size_t>(item)];
}

void PackLoader::WarnOfDamagedItem(std::int32_t item, const std::string& problem,
                                   const std::string& outcome) const {
  for (std::size_t index = 0; index < banks_.size(); ++index) {
    const Bank& bank = banks_[index];
    if (std::find(bank.items.begin(), bank.items.end(), item) == bank.items.end()) continue;
    const std::string what = std::string(tables_.name) + " bank " +
                             std::to_string(static_cast<std::int32_t>(index) + bank_base_) + ", item " +
                             std::to_string(item);
    WarnOfUnusableArchiveFile(tables_.archive, bank.file, what, problem, outcome);
    return;
  }
  platform::LogWarning("%s item %d %s; %s", tables_.name, item, problem.c_str(), outcome.c_str());
}

std::span<const std::int16_t> PackLoader::BankItems(std::int32_t bank) const {
  const Bank* found = FindBank(bank);
  if (found == nullptr) return {};
  return found->items;
}

// Overwrites the items whole, so their old data pointers go as well.
void PackLoader::SetItems(const Bank& bank, std::uint32_t state) {
  for (const std::int16_t item : bank.items) {
    if (item < tables_.first_item || item >= tables_.item_limit) continue;
    items_[static_cast<std::size_t>(item)] = PackItem{state, nullptr, 0};
  }
}

// Forgets the handle and the buffer without closing or freeing them, so callers must have dealt
// with both. The answer is finished even after a failure, which lets the queue move on.
std::int32_t PackLoader::Idle() {
  request_kind_ = 0;
  request_id_ = 0;
  step_ = kStepOpen;
  handle_ = nullptr;
  buffer_ = nullptr;
  buffer_bytes_ = 0;
  return kLoadResultFinished;
}

void PackLoader::Unload(Bank& bank) {
  SetItems(bank, 0);
  bank.state = 0;
  MemFree(bank.raw);
  bank.raw = nullptr;
}

// Closes the file before Unload frees the buffer, as the read may still be writing into it.
std::int32_t PackLoader::Abandon() {
  if (handle_ != nullptr) platform::ADXF_Close(handle_);
  if (Bank* bank = FindBank(bank_)) Unload(*bank);
  return Idle();
}

std::int32_t PackLoader::LoadStep(const LoadJob& job) {
  // Takes the request over on its first call; later calls go on with the stored one and ignore the
  // job until Idle clears it. Each call runs one step, so a successful load takes at least three.
  if (request_kind_ == 0) {
    request_kind_ = job.kind;
    request_id_ = job.id;
    step_ = kStepOpen;
  }
  switch (step_) {
    case kStepOpen:
      return Open();
    case kStepWait:
      return Wait();
    default:
      return FixUp();
  }
}

void PackLoader::ReportDamagedBank(const Bank& bank, const std::string& problem) const {
  const std::string what = std::string(tables_.name) + " bank " + std::to_string(bank_);
  if (tables_.decoration) {
    WarnOfUnusableArchiveFile(tables_.archive, bank.file, what, problem);
  } else {
    ReportUnusableArchiveFile(tables_.archive, bank.file, what, problem);
  }
}

std::int32_t PackLoader::Open() {
  bank_ = PackRequestBank(request_id_);
  Bank* bank = FindBank(bank_);
  if (bank == nullptr) {
    platform::LogWarning("%s pack: bank %d is not one of the archive's banks; request ignored", tables_.name,
                         bank_);
    return Idle();
  }
  // Reading again would overwrite the raw pointer of a bank in use, so a busy bank ends the
  // request at once.
  if (IsPackStateBusy(bank->state)) return Idle();
  bank->state = EnterLoading(bank->state);
  bank->raw = nullptr;
  SetItems(*bank, kPackStateLoading);

  ArchiveReadRecord record;
  void* raw = nullptr;
  handle_ = StartArchiveFileRead(tables_.partition, bank->file, record, &raw);
  // Stored before the handle is checked, so that Abandon can free the block when the open failed.
  bank->raw = raw;
  if (handle_ == nullptr) {
    // A file missing from the archive is not a read error of the medium: the
    // bank stays unloaded and the other requests go on, while the run ends
    // on the report.
    WarnOfMissingArchiveFile(tables_.archive, bank->file,
                             std::string(tables_.name) + " bank " + std::to_string(bank_));
    return Abandon();
  }
  buffer_ = record.buffer;
  buffer_bytes_ = static_cast<std::size_t>(record.sectors) * kArchiveSectorBytes;
  step_ = kStepWait;
  return kLoadResultInProgress;
}

std::int32_t PackLoader::Wait() {
  const std::int32_t state = GetArchiveReadStatus(handle_);
  if (IsArchiveReadFinished(state)) {
    platform::ADXF_Close(handle_);
    handle_ = nullptr;
    step_ = kStepFixUp;
  } else if (state != kArchiveStateReading) {
    // The archive layer has raised its read-error flag, so the queue drops
    // what is pending; the bank goes back to unloaded so that a later request
    // can read it again, instead of staying "loading" for ever.
    ReportDamagedBank(*FindBank(bank_), "cannot be read");
    return Abandon();
  }
  return kLoadResultInProgress;
}

// Nothing is copied: items point into the read buffer, which the bank keeps until it is unloaded.
// The offset at position i belongs to the item at position i of the bank's list, so the list must
// follow the order of the file's table.
std::int32_t PackLoader::FixUp() {
  Bank& bank = *FindBank(bank_);
  std::vector<PackItemPlace> places;
  if (!PlacePackItems(std::span<const std::uint8_t>(buffer_, buffer_bytes_), bank.items.size(), places)) {
    ReportDamagedBank(bank, "is " + std::to_string(buffer_bytes_) + " bytes, too short for its " +
                                std::to_string(bank.items.size()) + " item offsets");
    return Abandon();
  }
  std::size_t outside = 0;
  std::size_t into_table = 0;
  for (std::size_t i = 0; i < places.size(); ++i) {
    const std::int16_t number = bank.items[i];
    if (number < tables_.first_item || number >= tables_.item_limit) continue;
    PackItem& item = items_[static_cast<std::size_t>(number)];
    if (!places[i].valid) {
      // A bad offset empties this item alone; the bank still becomes loaded with its other items.
      item = PackItem{};
      ++(places[i].into_offset_table ? into_table : outside);
      continue;
    }
    item.data = buffer_ + places[i].offset;
    item.bytes = places[i].bytes;
    item.state = EnterLoaded(item.state);
  }
  if (outside > 0) {
    ReportDamagedBank(bank, "has " + std::to_string(outside) + " item offsets outside the file");
  } else if (into_table > 0) {
    ReportDamagedBank(bank, "has " + std::to_string(into_table) + " item offsets into its own offset table");
  }
  bank.state = EnterLoaded(bank.state);
  return Idle();
}

std::int32_t PackLoader::Release(const LoadJob& job) {
  // The queue hands over one request at a time, so a load is only unfinished
  // here when the queue gave it up; its bank goes back to unloaded.
  if (!IsIdle()) Abandon();
  Bank* bank = FindBank(PackRequestBank(job.id));
  if (bank == nullptr || !IsPackStateLoaded(bank->state)) return kLoadResultFinished;
  Unload(*bank);
  return kLoadResultFinished;
}

// Works at any point of a load, also from the destructor: the open file is closed before its
// buffer is freed, and the items are cleared so that none keeps a pointer into a freed block.
void PackLoader::Reset() {
  if (handle_ != nullptr) platform::ADXF_Close(handle_);
  for (Bank& bank : banks_) {
    MemFree(bank.raw);
    bank.raw = nullptr;
    bank.state = 0;
  }
  std::fill(items_.begin(), items_.end(), PackItem{});
  Idle();
}

}  // namespace kwal
