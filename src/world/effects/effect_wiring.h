#pragma once
// What the effect system hands the layers below it at game start: the
// stage build's effect master, the effects stage play and the enemies
// start (stage/effects/effect_hooks.h), and the effect table's parts to the
// model duplication orders.

namespace kwal {

void InstallWorldEffects();

}  // namespace kwal
