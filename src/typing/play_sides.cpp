#include "typing/play_sides.h"

namespace kwal {
namespace {

PlaySides* g_play_sides = nullptr;

}  // namespace

PlaySides* GetPlaySides() { return g_play_sides; }
void SetPlaySides(PlaySides* sides) { g_play_sides = sides; }

}  // namespace kwal
