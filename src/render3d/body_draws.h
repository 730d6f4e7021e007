#pragma once
// Opaque body models held back across bodies. Kz3DModelDraw records the
// models of a body whose picture does not depend on the drawing order and
// leaves them pending, so that the next bodies of the same kind can join and
// every texture is bound once for all of them instead of once per body.
// Anything that touches the device (KzGetDevice) or changes what the pending
// models would read when drawn (texture matrices, the fog request, a model's
// meshes or textures) draws them first, so that each pending draw finds the
// device as it would have found it when drawn straight away.

namespace kwal {

struct Kz3DModel;

namespace body_draws_detail {
extern bool pending;
}

// Draws the pending body models: grouped by texture, then the last body's
// states set once more without drawing, which leaves the device as drawing
// the bodies one after another would have.
void KzFlushBodyDraws();
inline void KzFlushBodyDrawsIfPending() {
  if (body_draws_detail::pending) KzFlushBodyDraws();
}
// KzFlushBodyDraws when a pending draw reads this model (whose vertices are
// about to change).
void KzFlushBodyDrawsReading(const Kz3DModel* model);
// Forgets the pending models undrawn: the device they were meant for is gone
// or the render core starts afresh.
void KzDiscardBodyDraws();

}  // namespace kwal
