/*
 * Holds the fixed figure presets and chooses the idle and fidget motions by whether a model set is
 * in the female list.
 */
#include "stage/npc/npc_menu_presets.h"

namespace kwal {
namespace {

// Values follow the field order of NpcMenuPreset. first_motion equals the body's idle motion, 721
// or 153, so a new figure starts in idle.
constexpr NpcMenuPreset kPresets[kNpcMenuPresetCount] = {
    {49, 101, 175, 12, 721}, {52, 103, 176, 12, 153}, {51, 102, 176, 12, 153}, {53, 104, 176, 12, 153},
    {79, 101, 175, 12, 721}, {80, 101, 175, 12, 721}, {81, 101, 175, 12, 721},
};

constexpr std::int32_t kFemaleIdle = 721;
constexpr std::int32_t kMaleIdle = 153;
constexpr std::array<std::int32_t, 4> kFemaleFidgets = {724, 720, 718, 712};
constexpr std::array<std::int32_t, 4> kMaleFidgets = {156, 152, 150, 144};

}  // namespace

const NpcMenuPreset* GetNpcMenuPreset(int index) {
  if (index < 0 || index >= kNpcMenuPresetCount) return nullptr;
  return &kPresets[index];
}

int NpcMenuPresetCount() { return kNpcMenuPresetCount; }

bool IsFemaleFigure(std::int32_t model_set) {
  // Includes 50 although no preset has it, because the menu figure shows body 49 as 50.
  return model_set == 49 || model_set == 50 || model_set == 79 || model_set == 80 || model_set == 81;
}

std::int32_t FigureIdleMotion(std::int32_t model_set) {
  return IsFemaleFigure(model_set) ? kFemaleIdle : kMaleIdle;
}

std::array<std::int32_t, 4> FigureFidgetMotions(std::int32_t model_set) {
  return IsFemaleFigure(model_set) ? kFemaleFidgets : kMaleFidgets;
}

}  // namespace kwal
