/*
 * Answers, by animated-model id, how an animation is laid out and where its key bytes lie. The
 * table is built once, at the first lookup: all ids start as a one-box row with a single key, then
 * the listed entries overwrite their own. The key bytes are not kept here but fetched from the
 * pack loader on each request, and handed out when the item is loaded and at least as long as the
 * row demands. A row can therefore exist while its data does not.
 */
#include "world/dynamic/dyn_table.h"

#include <array>
#include <vector>

#include "app/loading/pack_loaders.h"
#include "app/loading/pack_tables.h"
#include "world/dynamic/dyn_models.h"

namespace kwal {
namespace {

// Both flags set: key records of 20 bytes, and a model list of one id per part instead of one per
// part and key.
inline constexpr std::uint32_t kRigid = kDynNoScale | kDynModelPerPart;

// Model lists of the rows.
constexpr std::int32_t kBoxes[88] = {
    // clang-format off
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    // clang-format on
};
// Stops the build if the named box model changes while the list above keeps its literal 1s.
static_assert(kBoxes[0] == kDynBoxModel);
constexpr std::int32_t kSign[] = {kDynSignModel};
constexpr std::int32_t kDoorPair[] = {kDynLeftDoorModel, kDynRightDoorModel};
constexpr std::int32_t kShelf[] = {kDynShelfBoardModel, kDynShelfBoardModel, kDynShelfBoardModel,
                                   kDynShelfBoardModel};
// The car: wheels 0 to 3, body 4; its doors: 2441 and 2442.
constexpr std::int32_t kCar[] = {2443, 2443, 2443, 2443, 2440};
constexpr std::int32_t kCarDoors[] = {2441, 2442};
// The parked cars' blow-ups: the car and two pieces of it.
constexpr std::int32_t kBlowUp[4][3] = {{2467, kDynDebrisModel, kDynDebrisModel},
                                        {2468, kDynDebrisModel, kDynDebrisModel},
                                        {2469, kDynDebrisModel, kDynDebrisModel},
                                        {2470, kDynDebrisModel, kDynDebrisModel}};
constexpr std::int32_t kCable[] = {kDynCableModel};
// The cardboard box's burst: six of its panels, flattened by their scale keys.
constexpr std::int32_t kCardboardPanels[] = {kDynCardboardModel, kDynCardboardModel, kDynCardboardModel,
                                             kDynCardboardModel, kDynCardboardModel, kDynCardboardModel};
constexpr std::int32_t kCabin[] = {2503};
constexpr std::int32_t kCutDoor[] = {3098};
constexpr std::int32_t kLiftDoor[] = {2495};

// A listed row without its pack, which is looked up from the id while the table is built.
struct Entry {
  std::int32_t id;
  std::int32_t parts;
  std::int32_t keys;
  std::int32_t end_time;
  std::uint32_t flags;
  std::span<const std::int32_t> models;
};

// Ids must be unique and below kDynRowCount: they index the table unchecked, and a later entry
// would replace an earlier one. Each model list needs at least as many ids as there are parts,
// since a part past its end gets model 0 and is not drawn. End times are in playing time, not
// keys: id 1 spreads 25 keys over 50, so a key lasts 2.
std::vector<Entry> Entries() {
  std::vector<Entry> entries = {
      {0, 22, 50, 100, kRigid, std::span(kBoxes).first(22)},
      {1, 2, 25, 50, kRigid, kDoorPair},
      {2, 4, 30, 60, kDynModelPerPart, kShelf},  // the collapsing shelf carries scale keys
      {4, 6, 10, 20, kDynModelPerPart, kCardboardPanels},
      {7, 1, 256, 511, kRigid, kSign},
      {8, 1, 256, 511, kRigid, kSign},
      {18, 7, 703, 1406, kRigid, std::span(kBoxes).first(7)},
      {55, 5, 2, 60, kRigid, kCar},
      {56, 2, 20, 40, kRigid, kCarDoors},
      {57, 2, 20, 40, kRigid, kCarDoors},
      {139, 2, 25, 50, kRigid, kDoorPair},
      {140, 2, 25, 50, kRigid, kDoorPair},
      {143, 1, 60, 120, kRigid, kCabin},
      {170, 1, 20, 40, kRigid, kCutDoor},
      {207, 88, 90, 179, kRigid, kBoxes},
  };
  for (int car = 0; car < 4; ++car) entries.push_back({77 + car, 3, 30, 60, kRigid, kBlowUp[car]});
  for (int id = 100; id <= 115; ++id) entries.push_back({id, 1, 10, 20, kRigid, kCable});
  for (int id = 304; id <= 309; ++id) entries.push_back({id, 1, 20, 40, kRigid, kLiftDoor});
  return entries;
}

// Takes the first bank with a run that holds the id, both ends of the run included. An id in no
// run gets 0.
std::int32_t PackOf(std::int32_t id) {
  for (const PackBankRow& bank : DynPackTables().banks) {
    for (const PackItemRun& run : bank.items) {
      if (id >= run.first && id <= run.last) return bank.bank;
    }
  }
  return 0;
}

// The static is filled once and not changed afterwards, so row pointers given out stay valid. The
// pack numbers are those of the bank tables at that first call.
const std::array<DynRow, kDynRowCount>& Table() {
  static const std::array<DynRow, kDynRowCount> table = [] {
    std::array<DynRow, kDynRowCount> rows{};
    // Rows no stage of the demo plays: one box at rest.
    for (std::int32_t id = 0; id < kDynRowCount; ++id) {
      // Such a row still asks for 1 * 1 * 20 bytes, so the id counts as loaded if its item holds
      // that much.
      rows[static_cast<std::size_t>(id)] = DynRow{std::span(kBoxes).first(1), PackOf(id), 1, 1, 1, kRigid};
    }
    for (const Entry& entry : Entries()) {
      rows[static_cast<std::size_t>(entry.id)] =
          DynRow{entry.models, PackOf(entry.id), entry.parts, entry.keys, entry.end_time, entry.flags};
    }
    return rows;
  }();
  return table;
}

}  // namespace

const DynRow* GetDynRow(std::int32_t id) {
  if (id < 0 || id >= kDynRowCount) return nullptr;
  return &Table()[static_cast<std::size_t>(id)];
}

std::size_t DynKeyRecordBytes(const DynRow& row) {
  return (row.flags & kDynNoScale) != 0 ? kDynKeyBytes : kDynScaledKeyBytes;
}

// Id 1 needs 2 parts * 25 keys * 20 = 1000 bytes; id 2, with scale, 4 * 30 * 32 = 3840. The 0 for
// a row without parts or keys is read by GetDynKeyData as no data.
std::size_t DynKeyDataBytes(const DynRow& row) {
  if (row.parts <= 0 || row.keys <= 0) return 0;
  return static_cast<std::size_t>(row.parts) * static_cast<std::size_t>(row.keys) * DynKeyRecordBytes(row);
}

// The span is cut to what the row needs, so extra bytes in the item stay out of sight. It points
// into the loader's memory and owns nothing; ask again instead of keeping it.
std::span<const std::uint8_t> GetDynKeyData(std::int32_t id) {
  const DynRow* row = GetDynRow(id);
  if (row == nullptr || DynKeyDataBytes(*row) == 0) return {};
  const PackItem item = GetDynItem(id);
  if (!IsPackStateLoaded(item.state) || item.data == nullptr) return {};
  if (item.bytes < DynKeyDataBytes(*row)) return {};
  return {item.data, DynKeyDataBytes(*row)};
}

bool IsDynLoaded(std::int32_t id) { return !GetDynKeyData(id).empty(); }

std::int32_t GetDynEndTime(std::int32_t id) {
  const DynRow* row = GetDynRow(id);
  return row != nullptr ? row->end_time : 0;
}

std::int32_t GetDynPartCount(std::int32_t id) {
  const DynRow* row = GetDynRow(id);
  return row != nullptr ? row->parts : 0;
}

std::int32_t GetDynKeyCount(std::int32_t id) {
  const DynRow* row = GetDynRow(id);
  return row != nullptr ? row->keys : 0;
}

}  // namespace kwal
