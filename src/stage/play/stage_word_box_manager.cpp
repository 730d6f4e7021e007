#include "stage/play/stage_word_box_manager.h"

#include "engine/task_system.h"
#include "typing/word_box_mgr.h"

namespace kwal {

void CreateStageWordBoxManager(SYSTEM_TASK* list) { CreateTask<WordBoxMgrClass>(list, list->prev, list); }

}  // namespace kwal
