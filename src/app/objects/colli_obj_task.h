#pragma once
// The collision sphere and typing-target base: a target holds its word and the
// id of the word box shown for it, and asks the word-box manager to attach,
// renew, close and remove that box. Dying removes the box.

#include <cstdint>

#include "app/objects/mv_obj_task.h"
#include "typing/word_entry.h"

namespace kwal {

class MotObjTask;

// Flag bit of ColliObjTask::flags: the collision part of an object with motion.
inline constexpr std::uint32_t kColliEmbedded = 64;

// Copied into every target built from now on; the word-box manager passes over
// targets marked 2 in one of its searches (drill mode marks 1 or 2 while it
// creates its targets). 0 at start.
void SetTargetCreationMark(std::uint8_t mark);

class ColliObjTask : public virtual MvObjTask {
 public:
  // A target without motion.
  explicit ColliObjTask(float collision_radius);
  // The collision part of an object with motion (the with-owner form): `motion_owner`
  // is the object's MotObjTask.
  ColliObjTask(MotObjTask* motion_owner, float collision_radius);
  ColliObjTask(const ColliObjTask&) = delete;
  ColliObjTask& operator=(const ColliObjTask&) = delete;
  virtual ~ColliObjTask();

  // Without a box: stores the kind, picks a word of that kind and registers a
  // box for it (the id stays -1 without a word-box manager). With a box already:
  // nothing. Returns the id.
  int AttachWordBox(int kind);
  // A new word of the same kind in the same box, shown from the start.
  void ResetWord();
  // The box plays its closing reaction.
  void CloseWordBox();
  // Box removed, word given back, and the manager forgets the target.
  void RemoveWordBox();

  float radius;
  float second_value = 0.0f;
  MotObjTask* owner = nullptr;
  std::uint32_t flags = 0;
  WordEntry word_entry;
  std::int32_t word_box_id = -1;
  std::uint8_t object_byte = 0;
  std::uint16_t box_shown_state = 0;
  std::int32_t word_list_kind = 0;
  // Used by the word-box manager and the object classes.
  std::uint8_t target_flags[4] = {};
  std::uint8_t creation_mark;
};

}  // namespace kwal
