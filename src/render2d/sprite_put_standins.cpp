// STAND-IN for the sprite put until the sprite banks land: nothing is drawn;
// every call only reports itself. The sprite-bank code replaces this file;
// sprite_put.h stays.
#include "engine/standin_trace.h"
#include "render2d/sprite_put.h"

namespace kwal {

void PutSprite(int, uint16_t, int, float, float, float, float, float, float) { NoteStandInCall("PutSprite"); }

void PutSpriteEx(uint32_t, int16_t, int, float, float, float, float, float, uint16_t, float, int) {
  NoteStandInCall("PutSpriteEx");
}

void PutSpriteDef(int, uint16_t, const FreeSpriteDef*, float, float, float, float, float, float) {
  NoteStandInCall("PutSpriteDef");
}

}  // namespace kwal
