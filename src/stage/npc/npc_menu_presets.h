#pragma once
// The figures of the menu and result screens: seven presets (which body,
// which banks, which first motion), and the idle and fidget motions that the
// body's build (female or male) selects.

#include <array>
#include <cstdint>

namespace kwal {

struct NpcMenuPreset {
  std::int32_t model_set;
  std::int32_t model_bank;
  std::int32_t motion_bank;
  std::int32_t spare;  // carried with the preset, not read
  std::int32_t first_motion;
};

inline constexpr int kNpcMenuPresetCount = 7;

// `GetNpcMenuPreset`: presets 0 to 6; null for any other index.
const NpcMenuPreset* GetNpcMenuPreset(int index);
// `NpcMenuPresetCount`.
int NpcMenuPresetCount();

// Model sets 49, 50, 79, 80 and 81 are female figures, all others male.
bool IsFemaleFigure(std::int32_t model_set);
std::int32_t FigureIdleMotion(std::int32_t model_set);
std::array<std::int32_t, 4> FigureFidgetMotions(std::int32_t model_set);

}  // namespace kwal
