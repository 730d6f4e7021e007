// STAND-IN for the 2D quads until they land: nothing is drawn. The quads
// code replaces this file; quads_2d.h stays.
#include "engine/standin_trace.h"
#include "render3d/quads_2d.h"

namespace kwal {

int KzDrawSpriteParam(const SpriteBlock*) {
  NoteStandInCall("KzDrawSpriteParam");
  return -1;
}

int KzQueueSpriteParam(const SpriteBlock*) {
  NoteStandInCall("KzQueueSpriteParam");
  return 0;
}

int KzDrawQuadParam(const QuadBlock*) {
  NoteStandInCall("KzDrawQuadParam");
  return -1;
}

int KzQueueQuadParam(const QuadBlock*) {
  NoteStandInCall("KzQueueQuadParam");
  return 0;
}

int KzSpriteSetTexture(SpriteBlock* block, KzTexture* texture) {
  block->texture = texture;
  return 0;
}

void KzBindQuadTexture(KzTexture*) { NoteStandInCall("KzBindQuadTexture"); }

}  // namespace kwal
