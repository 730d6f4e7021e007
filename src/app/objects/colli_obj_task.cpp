/*
 * Ties a typing target to its word and word box. AttachWordBox picks the word before registering
 * the box, ResetWord swaps the word inside it, and RemoveWordBox, also run by the destructor,
 * undoes both.
 */
#include "app/objects/colli_obj_task.h"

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
  PickWordForTarget(&word_entry, kind);
  word_box_id = RegisterWordBox(this, &word_entry);
  return word_box_id;
}

void ColliObjTask::ResetWord() {
  if (word_box_id == -1) return;
  // The box was registered with a pointer to word_entry, so its text is released before that entry
  // changes and acquired again afterwards.
  ReleaseWordBoxText(word_box_id);
  RepickTargetWord(word_list_kind, &word_entry);
  AcquireWordBoxText(word_box_id);
  RestartWordBox(word_box_id);
  box_shown_state = 0;
}

void ColliObjTask::CloseWordBox() {
  if (word_box_id >= 0) FinishWordBox(word_box_id);
}

void ColliObjTask::RemoveWordBox() {
  if (word_box_id >= 0) {
    kwal::RemoveWordBox(word_box_id);
    word_box_id = -1;
    box_shown_state = 0;
  }
  // Checked apart from the box, because a word may be held although registration returned -1.
  if (word_entry.IsHeld()) {
    ReleaseTargetWord(&word_entry);
    word_entry.Clear();
  }
  if (WordBoxManagerExists()) UnlinkWordBoxTarget(this);
}

}  // namespace kwal
