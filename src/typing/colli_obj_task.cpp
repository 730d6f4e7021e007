/*
 * Keeps a target's word and its word box in step through the word-box services. AttachWordBox
 * picks a word into the judges and registers a box, ResetWord swaps the word under the same id,
 * and RemoveWordBox, which the destructor also runs, gives up both. An id of -1 means no box.
 */
#include "typing/colli_obj_task.h"

#include "app/scenes/game_globals.h"
#include "platform/log.h"
#include "typing/typing_judge.h"
#include "typing/word_box_services.h"

namespace kwal {
namespace {

std::uint8_t g_target_creation_mark = 0;

}  // namespace

void SetTargetCreationMark(std::uint8_t mark) { g_target_creation_mark = mark; }

ColliObjTask::ColliObjTask(float collision_radius)
    : radius(collision_radius), creation_mark(g_target_creation_mark) {}

ColliObjTask::ColliObjTask(MotObjTask* motion_owner, float collision_radius)
    : radius(collision_radius),
      owner(motion_owner),
      flags(kColliEmbedded),
      creation_mark(g_target_creation_mark) {}

ColliObjTask::~ColliObjTask() { RemoveWordBox(); }

int ColliObjTask::AttachWordBox(int kind) {
  if (word_box_id != -1) return word_box_id;
  word_list_kind = kind;
  WordBoxServices& boxes = GetWordBoxServices();
  boxes.PickWordForTarget(judges, kind);
  word_box_id = boxes.RegisterWordBox(this, judges);
  return word_box_id;
}

void ColliObjTask::ResetWord() {
  if (word_box_id == -1) return;
  WordBoxServices& boxes = GetWordBoxServices();
  // The text is released while the judges still hold the old word and acquired once they hold the
  // new one; the restart comes after both.
  boxes.ReleaseWordBoxText(word_box_id);
  boxes.RepickTargetWord(word_list_kind, judges);
  if (judges.player[0] != nullptr) {
    platform::LogDebug("word box %d takes a new word at frame %u: \"%s\"", word_box_id,
                       static_cast<unsigned>(GlobalFrameCount), GetJudgeDisplay(*judges.player[0]).keys.data());
  }
  boxes.AcquireWordBoxText(word_box_id);
  boxes.RestartWordBox(word_box_id);
  hit_state = 0;
}

void ColliObjTask::CloseWordBox() {
  if (word_box_id >= 0) GetWordBoxServices().FinishWordBox(word_box_id);
}

void ColliObjTask::RemoveWordBox() {
  WordBoxServices& boxes = GetWordBoxServices();
  if (word_box_id >= 0) {
    boxes.RemoveWordBox(word_box_id);
    word_box_id = -1;
    hit_state = 0;
  }
  // Checked apart from the id, since AttachWordBox picks the word before registering: a target
  // left without a box can still hold one. Either player's judge is enough.
  if (judges.player[0] != nullptr || judges.player[1] != nullptr) boxes.ReleaseTargetWord(judges);
  if (boxes.WordBoxManagerExists()) boxes.UnlinkWordBoxTarget(this);
}

}  // namespace kwal
