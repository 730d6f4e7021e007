/*
 * Strikes word boxes on behalf of a side. The three selecting functions choose all boxes, the
 * front one or the side's target, and each hands its choice to ApplyItemToWordBox, where the
 * hiding and hitting happen. Without a target box, the target variant falls back to the front box.
 */
#include "typing/item_word_boxes.h"

#include <vector>

#include "typing/colli_obj_task.h"
#include "typing/single_word_box.h"
#include "typing/word_box_commands.h"
#include "typing/word_box_kinds.h"
#include "typing/word_box_mgr.h"

namespace kwal {
namespace {

bool IsShown(const SingleWordBoxClass& box) { return box.visible != 0 && box.enabled != 0; }

}  // namespace

void ApplyItemToWordBox(int side, SingleWordBoxClass* box) {
  if (box == nullptr) return;
  if (MultiWordBoxClass* multi = AsMultiWordBox(box); multi != nullptr) {
    // Members are hit one by one here, and the group box's own owner is hit as well by the last
    // line of the function.
    for (ColliObjTask* member : multi->members) WordBoxMgrClass::HitOwner(member, side);
  } else if (IsShown(*box) && box->owner != nullptr) {
    // The target is cleared and the box hidden before its owner takes the hit.
    ClearTargetWordBox(side);
    box->visible = 0;
    box->enabled = 0;
  }
  WordBoxMgrClass::HitOwner(box->owner, side);
}

void ApplyItemToAllBoxes(int side) {
  WordBoxMgrClass* manager = GetWordBoxMgr();
  if (manager == nullptr) return;
  // Hitting a box may change the registry's boxes; the list is taken first.
  std::vector<SingleWordBoxClass*> boxes;
  for (const auto& [id, box] : manager->Boxes()) boxes.push_back(box.get());
  for (SingleWordBoxClass* box : boxes) ApplyItemToWordBox(side, box);
}

void ApplyItemToFrontBox(int side) {
  WordBoxMgrClass* manager = GetWordBoxMgr();
  if (manager == nullptr) return;
  SingleWordBoxClass* front = nullptr;
  for (const auto& [id, box] : manager->Boxes()) {
    if (!IsShown(*box) || box->owner == nullptr) continue;
    // The comparison is strict, so at equal depth the box met first in the registry stays; -3
    // beats -8.
    if (front == nullptr || box->owner->view_position.z > front->owner->view_position.z) front = box.get();
  }
  if (front != nullptr) ApplyItemToWordBox(side, front);
}

void ApplyItemToTargetBox(int side) {
  if (SingleWordBoxClass* target = FindWordBox(GetTargetWordBoxId(side)); target != nullptr) {
    ApplyItemToWordBox(side, target);
    return;
  }
  ApplyItemToFrontBox(side);
}

}  // namespace kwal
