#include "stage/play/stage_word_box_manager.h"

#include "engine/task_system.h"
#include "typing/text_texture_pool.h"
#include "typing/word_box_mgr.h"

namespace kwal {

// The pool's textures, the key glyphs and the box effects' banks are made
// here, before play, so that the first box of the stage does not stall.
void CreateStageWordBoxManager(SYSTEM_TASK* list) {
  if (CreateTask<WordBoxMgrClass>(list, list->prev, list) != nullptr) SetUpTextTextures();
}

}  // namespace kwal
