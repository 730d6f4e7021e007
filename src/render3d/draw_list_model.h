#pragma once
// Model drawing: the meshes of a model are drawn at once, or queued in the
// draw list when they are translucent, while KzOverlayDraw or KzDeferModels is
// set, or while the model alpha override is active. Queued meshes of one call
// share one captured world matrix; their depth key is the view depth of the
// mesh's bounding centre (or of the model origin) plus the mesh's depth bias.

#include <cstdint>

#include "render3d/draw_list.h"
#include "render3d/model_records.h"

namespace kwal {

// Draws (or queues) every mesh of the model; always true. Nothing happens on
// a frame that does not draw.
bool KzDrawObject(const Kz3DModel* model);
// KzDrawObject with the override active for the call: the given blend word
// (source and destination codes in bits 7-10 and 11-14) and alpha.
bool KzDrawObjectAlpha(const Kz3DModel* model, uint32_t blend_word, float alpha);
// Override active with this alpha and source alpha over inverse source alpha.
void KzSetModelAlpha(float alpha);
void KzClearModelAlpha();
const ModelAlphaOverride& KzGetModelAlpha();

// How freely a model's draw may move among the other models of its tree in
// the current state. kFree: every mesh is drawn at once, opaque, testing and
// writing depth, so any order of such draws gives the same picture. kQueues:
// as kFree, but some meshes go to the draw list, where equal keys keep the
// order of queueing. kFixed: some mesh's picture depends on what was drawn
// before it (no depth write, depth only, forced blending).
enum class ModelDrawOrder { kFree, kQueues, kFixed };
ModelDrawOrder KzModelDrawOrder(const Kz3DModel* model);
// The device texture of the model's first textured layer (null when none).
const void* KzModelFirstTexture(const Kz3DModel* model);

// The next KzDrawObject reuses the per-model state of the previous one (the
// models attached to one node share it).
void KzKeepModelState();
// The next KzDrawObject begins its model afresh.
void KzForgetModelState();

// Every mesh's texture factor from four 0..1 components, c1 in the top byte
// and c4 in the low byte.
bool KzModelSetFactorColor(Kz3DModel* model, float c1, float c2, float c3, float c4);

}  // namespace kwal
