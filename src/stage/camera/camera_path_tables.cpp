/*
 * Answers which bank holds a path, which paths a bank holds and which archive file a bank comes
 * from. One list of id ranges is expanded at compile time into lookup tables, so the directions
 * cannot disagree and nothing needs setting up at run time.
 */
#include "stage/camera/camera_path_tables.h"

#include <array>

namespace kwal {
namespace {

// Both ends are inclusive. An empty bank is 0 to -1, which makes the loop in MakeTables run zero
// times.
struct BankPaths {
  std::int16_t first;  // 0: no paths
  std::int16_t last;
};

// The path ids of banks 0 to 29, each an ascending run.
constexpr BankPaths kBankPaths[kCameraPathBankCount] = {
    // clang-format off
    {0, -1},                                                              // bank 0
    {1, 17},    {18, 41},   {42, 63},   {64, 96},   {97, 138},            // banks 1-5
    {139, 172}, {173, 182}, {183, 189}, {190, 191}, {192, 192},           // banks 6-10
    {193, 193}, {194, 197}, {198, 198}, {199, 199}, {200, 200},           // banks 11-15
    {201, 202}, {203, 204}, {205, 206}, {207, 208}, {209, 212},           // banks 16-20
    {213, 310}, {311, 320}, {321, 321}, {322, 322}, {323, 323},           // banks 21-25
    {324, 326}, {327, 332}, {333, 338},                                   // banks 26-28
    {0, -1},                                                              // bank 29
    // clang-format on
};

// `start` has one entry more than there are banks, so a bank's list always ends where the next one
// starts. Path 0 is never written and keeps bank 0 from the zero initialisation.
struct Tables {
  std::array<std::int16_t, kCameraPathCount> ids{};            // every path id in bank order
  std::array<std::int16_t, kCameraPathCount> bank{};           // path id -> bank
  std::array<std::int16_t, kCameraPathBankCount + 1> start{};  // bank -> first index in ids
};

// Banks are laid end to end in `ids`. Banks 0 and 1 both start at index 0, bank 2 at 17 and bank 3
// at 41.
constexpr Tables MakeTables() {
  Tables tables;
  std::int16_t next = 0;
  for (std::int32_t bank = 0; bank < kCameraPathBankCount; ++bank) {
    tables.start[static_cast<std::size_t>(bank)] = next;
    for (std::int32_t path = kBankPaths[bank].first; path <= kBankPaths[bank].last; ++path) {
      tables.ids[static_cast<std::size_t>(next++)] = static_cast<std::int16_t>(path);
      tables.bank[static_cast<std::size_t>(path)] = static_cast<std::int16_t>(bank);
    }
  }
  tables.start[kCameraPathBankCount] = next;
  return tables;
}

constexpr Tables kTables = MakeTables();
// A range that is too long or too short changes the total and stops the build.
static_assert(kTables.start[kCameraPathBankCount] == kCameraPathCount - 1, "every id 1 to 338 in one bank");

}  // namespace

std::int32_t CameraPathBankFile(std::int32_t bank) {
  if (bank < 0 || bank >= kCameraPathBankCount) return -1;
  return bank == 0 || bank == kCameraPathBankCount - 1 ? 0 : bank - 1;
}

std::span<const std::int16_t> CameraPathBankPaths(std::int32_t bank) {
  if (bank < 0 || bank >= kCameraPathBankCount) return {};
  const auto first = static_cast<std::size_t>(kTables.start[static_cast<std::size_t>(bank)]);
  const auto end = static_cast<std::size_t>(kTables.start[static_cast<std::size_t>(bank) + 1]);
  // Bank 2 gives indexes 17 up to 41, the 24 ids 18 to 41. The span views static data and stays
  // valid.
  return std::span<const std::int16_t>(kTables.ids).subspan(first, end - first);
}

std::int32_t CameraPathBank(std::int32_t path) {
  if (path < 0 || path >= kCameraPathCount) return -1;
  return kTables.bank[static_cast<std::size_t>(path)];
}

}  // namespace kwal
