/*
 * Sets up and tears down the storage of an animated object. The destructor either frees the
 * object's own models or returns pooled ones to their model set, and in both cases releases the
 * part handles before the slots that hold them.
 */
#include "app/objects/mot_obj_task.h"

#include <new>

#include "app/models/body_loader.h"
#include "render3d/actor_build.h"
#include "render3d/actor_instance.h"
#include "render3d/node_draw.h"
#include "platform/log.h"

namespace kwal {

MotObjTask::MotObjTask()
    : bone_slots(new (std::nothrow) MotBoneSlot[kMotBoneSlotCount]()),
      key_buffers(new (std::nothrow) MotionKeyBuffers()) {
  // Allocation failure is only logged, so the object still exists with null pointers and the
  // destructor tests bone_slots.
  if (!bone_slots || !key_buffers) platform::LogError("KZ_ERROR: MotObjTask: no memory for the bone slots");
}

// A model part the setup never filled is simply skipped.
MotObjTask::~MotObjTask() {
  if ((flags & kMotOwnsModels) != 0) {
    for (Kz3DNode* tree : model_trees) {
      if (tree == nullptr) continue;
      Kz3DNodeReleaseTextures(tree);
      Kz3DNodeRelease(tree);
    }
    if (actor != nullptr) Kz3DActorFree(actor);
    for (Kz3DInstance* instance : instances) {
      if (instance != nullptr) Kz3DInstanceDelete(instance);
    }
  } else if (model_set_index >= 0) {
    // The pooled trees go back alike: the next user may draw them by turns.
    const bool one_tree = (flags & (kMotOneTree | kMotScaleChannels)) == kMotOneTree;
    // Only the first tree was kept posed, so the second is brought up to date here; with
    // kMotScaleChannels also set, this is skipped.
    if (one_tree && instances[1] != nullptr) Kz3DInstanceApply(instances[1]);
    HideBodyEnvelopes(model_set_index, actor);
    ReleaseBodyUser(model_set_index, this);
  }
  if (bone_slots) {
    for (int i = 0; i < kMotBoneSlotCount; ++i) {
      if (bone_slots[i].part_handle != nullptr) Kz3DEnvelopeRelease(bone_slots[i].part_handle);
      bone_slots[i].part_handle = nullptr;
    }
  }
  bone_slots.reset();
}

}  // namespace kwal
