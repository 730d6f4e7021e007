/*
 * Holds one fixed row of flags, life, model and weight for each effect kind and hands rows out by
 * index; the table is constant, so a returned pointer stays valid for the whole run.
 */
#include "world/effects/effect_defs.h"

namespace kwal {
namespace {

// clang-format off
constexpr EffectDef kEffectDefs[kEffectKindCount] = {
    // flags life model weight
    {0x3,  5,   314, 0},   // 0
    {0x3,  5,   320, 0},   // 1
    {0xd,  15,  173, 0},   // 2
    {0x3,  5,   132, 10},  // 3
    {0x3,  5,   141, 10},  // 4
    {0x3,  15, 1691, 10},  // 5
    {0x3,  17,  110, 0},   // 6
    {0x1,  18,  192, 0},   // 7
    {0x1,  5,   141, 10},  // 8
    {0x3,  14, 3685, 10},  // 9
};
// clang-format on

}  // namespace

const EffectDef* GetEffectDef(std::int32_t kind) {
  if (kind < 0 || kind >= kEffectKindCount) return nullptr;
  return &kEffectDefs[kind];
}

}  // namespace kwal
