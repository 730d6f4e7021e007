/*
 * Routes sheet quads to one replaceable global target, which starts as the forwarder to the 2D
 * quad functions.
 */
#include "render2d/sheet_draw_backend.h"

#include "render3d/draw_sprite.h"
#include "render3d/quads_2d.h"

namespace kwal {
namespace {

class QuadsBackend final : public SheetDrawBackend {
 public:
  void DrawSprite(KzTexture* texture, const SpriteRect& rect, float depth, uint32_t flags) override {
    // The kwal:: qualifier is needed: inside the class the plain name finds this method, which
    // would call itself without end.
    kwal::DrawSprite(texture, rect, depth, flags);
  }
  void DrawSpriteNow(const SpriteBlock& block) override { static_cast<void>(KzDrawSpriteParam(&block)); }
  void QueueQuad(const QuadBlock& block) override { static_cast<void>(KzQueueQuadParam(&block)); }
};

QuadsBackend g_quads_backend;
SheetDrawBackend* g_backend = &g_quads_backend;

}  // namespace

// Keeps the pointer without owning it, so the backend must live until another one is set.
void SetSheetDrawBackend(SheetDrawBackend* backend) {
  g_backend = backend != nullptr ? backend : &g_quads_backend;
}

SheetDrawBackend& GetSheetDrawBackend() { return *g_backend; }

}  // namespace kwal
