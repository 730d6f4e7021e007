#pragma once
// Which key-cap picture of the tutorial sheet shows on each key of the
// on-screen keyboard: per scan code its Latin (romaji) cap and its kana cap,
// and the shifted legends of the kana and symbol sets.

#include <cstdint>
#include <span>

namespace kwal {

struct TutorialKeyCap {
  uint8_t scan_code;
  uint8_t latin_row;
  uint8_t kana_row;
};

struct TutorialShiftedCap {
  uint8_t scan_code;
  uint8_t row;
};

// 48 keys: the digits and signs, then the letters.
std::span<const TutorialKeyCap> TutorialKeyCaps();
// The shifted kana of the kana layout (1) and the shifted signs of the others.
std::span<const TutorialShiftedCap> TutorialShiftedKanaCaps();
std::span<const TutorialShiftedCap> TutorialShiftedSymbolCaps();

// The row of the key's cap in an input layout (0 Latin, others kana); -1 for
// a key without one.
int TutorialKeyCapRow(uint8_t scan_code, uint8_t input_layout);

}  // namespace kwal
