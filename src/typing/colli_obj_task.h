#pragma once
// The collision sphere and typing-target base: a target holds its word (the
// two players' typing judges) and the id of the word box shown for it, and
// asks the word-box manager to attach, renew, close and remove that box. The
// manager marks the target when a player types at it: the hit flags, the hit
// value and the hit state. Dying removes the box.

#include <cstdint>

#include "app/objects/mv_obj_task.h"
#include "typing/word_judges.h"

namespace kwal {

class MotObjTask;

// Flag bits of ColliObjTask::flags.
inline constexpr std::uint32_t kColliHitBySide0 = 0x01;
inline constexpr std::uint32_t kColliHitBySide1 = 0x02;
inline constexpr std::uint32_t kColliHitWaits = 0x04;  // a completed word marked the target
// The collision part of an object with motion.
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
  // Written by the word-box manager: 100 while words remain, 1 on the last
  // word, 10000 per correct key on boxes that take a shot per key. The enemy
  // classes read the same field as the target's life.
  std::int16_t hit_value = 0;
  // 1 after a completed word; a new word or a removed box clears it.
  std::uint16_t hit_state = 0;
  WordJudges judges;
  std::int32_t word_box_id = -1;
  // Boxes of such a target are neither locked on nor drawn.
  std::uint8_t not_targetable = 0;
  // A box that follows this target stays on the screen.
  std::uint8_t keep_box_on_screen = 0;
  std::int32_t word_list_kind = 0;
  // Used by the word-box manager and the object classes.
  std::uint8_t target_flags[4] = {};
  // The mark the target was built under (SetTargetCreationMark); the drill
  // mode tells its targets apart by it.
  std::uint8_t creation_mark;
  // A word completed on a target with this flag set stays out of the
  // per-grade word counts; 0 unless an object class sets it.
  std::uint8_t target_word_flag = 0;
  // Written by the hit judgement: per side 0 (not hit), 1 (the whole object)
  // or the index of the first part hit; and the shot's distance.
  std::uint8_t side_hit[2] = {};
  float shot_distance = 0.0f;
  // The object's own collision mesh (a collision-bank id, -1 none) and its
  // world matrix (the object leaves its model-to-view matrix there before it
  // registers; the registration turns it into model-to-world).
  std::int32_t mesh_id = -1;
  Matrix4 world_matrix{};
};

}  // namespace kwal
