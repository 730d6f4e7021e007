/*
 * Keeps the table of drawing functions that the pause code calls through.
 */
#include "app/pause/pause_draw_calls.h"

#include "render3d/quads_2d.h"

namespace kwal {
namespace {

constexpr PauseDrawCalls kRealCalls = {PutSprite, PutSpriteEx, PutSpriteDef, KzDrawSpriteParam};
const PauseDrawCalls* g_calls = &kRealCalls;

}  // namespace

const PauseDrawCalls& GetPauseDrawCalls() { return *g_calls; }

// Only the pointer is stored, so the table must outlive its use.
void SetPauseDrawCalls(const PauseDrawCalls* calls) { g_calls = calls != nullptr ? calls : &kRealCalls; }

}  // namespace kwal
