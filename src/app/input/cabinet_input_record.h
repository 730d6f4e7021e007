#pragma once
// `CabinetInputRecord`: the record of a cabinet's input handler, which the
// self-running play tells that it runs (the record's third word) and whose
// flag it clears when it sets its stage up. A desktop machine has no cabinet
// input handler: nothing in the game reads the record.

#include <cstdint>

namespace kwal {

struct CabinetInputRecord {
  std::int32_t words[3] = {};
  std::uint8_t handler_flag = 0;  // set by the cabinet's input handler
};

// The third word: 1 while the self-running play's stage runs.
inline constexpr int kCabinetSelfPlayWord = 2;

CabinetInputRecord& GetCabinetInputRecord();

}  // namespace kwal
