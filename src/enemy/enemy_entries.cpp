/*
 * Runs the script's enemy entry records and decides which side an enemy goes for. A handler spawns
 * the placements at once, or starts a task that first waits on a count of runs, a camera or the
 * number of active enemies; the script moves on in the same call either way. The side choice rests
 * on file-wide state: the mask of attacked sides and the x of each side's last pick. Choosing a
 * side does not mark it, so callers set and release the mask bits themselves.
 */
#include "enemy/enemy_entries.h"

#include <cmath>
#include <cstdlib>
#include <optional>

#include "app/objects/system_task_level_check.h"
#include "app/scenes/scene_machine.h"
#include "app/sound/sound_effects.h"
#include "engine/random.h"
#include "engine/task_state.h"
#include "engine/task_system.h"
#include "gamestate/stage_number.h"
#include "stage/camera/camera_task.h"
#include "stage/collision/colli_ctrl_task.h"
#include "stage/enemy_counts.h"
#include "stage/event/event_image.h"
#include "stage/event/event_script_state.h"
#include "stage/event/spawn_table.h"
#include "stage/player/player_services.h"
#include "stage/side_record.h"
#include "stage/stage_play_globals.h"
#include "typing/word_selection.h"

namespace kwal {
namespace {

constexpr int kTutorialScene = 6;
constexpr int kAttractDemoScene = 7;
// The leave point's two halves in a placement record (parameter block words
// 4 and 6).
constexpr std::int64_t kLeavePointOffset = 24;

int g_attacked_sides = 0;
// View-space x of each side's last pick. When one side must yield to the other, side 0 takes only
// points left of side 1's value, and side 1 only points right of side 0's.
float g_last_x[2] = {};

// Spawns the entry whose file offset is at `entry`: the quiz mode's word
// choice sees its kind first.
void SpawnEntry(EventOffset entry) {
  const std::span<const std::uint8_t> image = GetEventImage();
  // The entry word is itself a file offset, and the byte it leads to is the kind. The range test
  // guards only this look at the kind.
  const std::optional<std::int32_t> record = ReadImageWord(image, entry);
  if (record && *record >= 0 && static_cast<std::size_t>(*record) < image.size()) {
    PrepareQuizPick(image[*record]);
  }
  spawnEventObject(entry);
}

// Spawns the entries from `first` up to the -1 that ends the list.
void SpawnEntryBlock(const EventRecord& record, int first_word) {
  // `length` counts bytes: in a 20-byte record nothing is spawned from word 5 on, even without a
  // -1.
  for (int word = first_word; record.Word(word) != -1 && static_cast<std::size_t>(4 * word) < record.length;
       ++word) {
    SpawnEntry(record.offset + 4 * static_cast<EventOffset>(word));
  }
}

// `SpawnBlockIfNotPassed`'s test: the camera already runs on the leave path
// of the block's first enemy, at or past its leave frame, so the block would
// come too late. A first record without a leave point (0, 0) is never passed.
bool BlockPassed(const EventRecord& record, int first_word) {
  const std::int32_t first_record = record.Word(first_word);
  if (first_record == -1) return false;
  const std::optional<std::int32_t> leave =
      ReadImageWord(record.image, static_cast<std::int64_t>(first_record) + kLeavePointOffset);
  if (!leave) return false;
  // Both halves are signed 16-bit values, path low and frame high: 0x00780003 is path 3, frame
  // 120.
  const int path = static_cast<std::int16_t>(*leave & 0xFFFF);
  const int frame = static_cast<std::int16_t>(static_cast<std::uint32_t>(*leave) >> 16);
  if (path == 0 && frame == 0) return false;
  const CameraTask* camera = GetCameraTask();
  if (camera == nullptr) return false;
  const CameraSlot& slot = camera->slots[camera->current_slot];
  // The camera time is rounded to the nearest frame, so 119.5 already counts as frame 120.
  return slot.path_id == path && std::lround(slot.path_time) >= frame;
}

// `entbWaitEntryTask`: holds an entry list back until its condition holds.
class entbWaitEntryTask : public virtual SystemTaskLevelCheck {
 public:
  entbWaitEntryTask(EventOffset record, std::size_t length) : record_(record), length_(length) {
    AddState(this, &entbWaitEntryTask::Wait, 1, "&entbWaitEntryTask::Wait", this);
  }

  void Wait() {
    const std::span<const std::uint8_t> image = GetEventImage();
    // Word 1 is the condition and word 2 its argument; entries start at word 3, or at word 4 for
    // kind 1, which needs word 3 for its frame. An unreadable kind becomes -1 and matches no case.
    const int kind = ReadImageWord(image, record_ + 4).value_or(-1);
    const int argument = ReadImageWord(image, record_ + 8).value_or(0);
    bool fires = false;
    int first_entry = 3;
    switch (kind) {
      case 0:
        // Counted before the test, so an argument of 60 fires on the 60th run, and 0 and 1 both
        // fire on the first.
        elapsed_ += 1.0f;
        fires = elapsed_ >= static_cast<float>(static_cast<std::uint32_t>(argument));
        break;
      case 1: {
        const int frame = ReadImageWord(image, record_ + 12).value_or(0);
        const CameraTask* camera = GetCameraTask();
        // Fires one frame early: frame 120 is met at time 119. The argument picks the camera slot,
        // which need not be the current one.
        fires = camera != nullptr && argument >= 0 && argument < kCameraSlotCount &&
                camera->slots[argument].path_time >= static_cast<float>(frame - 1);
        first_entry = 4;
        break;
      }
      case 2:
        fires = GetActiveEnemyCount() <= static_cast<std::int16_t>(argument);
        break;
      default:
        return;  // never fires
    }
    if (!fires) return;
    const EventRecord record{ReadImageWord(image, record_).value_or(0), record_, length_, image};
    // A block that was passed while waiting is dropped for good, as the task ends either way.
    if (!BlockPassed(record, first_entry)) SpawnEntryBlock(record, first_entry);
    KillSelf();
  }

 private:
  EventOffset record_;
  std::size_t length_;
  float elapsed_ = 0.0f;
};

class sndReqDelayTask : public virtual SystemTaskLevelCheck {
 public:
  explicit sndReqDelayTask(int key) : key_(key) {
    AddState(this, &sndReqDelayTask::Ctrl, 1, "&sndReqDelayTask::Ctrl", this);
  }
  void Ctrl() {
    // The old value is compared: the runs see 3, 2 and 1, and the third one plays the sound.
    if (countdown_-- == 1) {
      PlaySe(key_);
      KillSelf();
    }
  }

 private:
  int key_;
  int countdown_ = 3;
};

// A side with invincible frames left or its attack bit set is refused only for the moment; one
// refused by the scene rule is out of play. `ChooseFromCandidates` treats the two cases
// differently.
bool SideIsCandidate(int side, int scene) {
  if (scene == kSceneStagePlay && GetSideRecord(side).state != 5) return false;
  if (scene == kTutorialScene && side == 1) return false;
  if (GetSideRecord(side).invincible_frames > 0) return false;
  return (g_attacked_sides & (1 << side)) == 0;
}

bool InPlayForChoice(int scene) {
  return (scene == kSceneStagePlay && GetPlayState().state == kPlayStatePlay) || scene == kTutorialScene ||
         scene == kAttractDemoScene;
}

int ChooseFromCandidates(const Vec3& p, int scene) {
  if (g_attacked_sides == 3) return -1;
  const bool c0 = SideIsCandidate(0, scene);
  const bool c1 = SideIsCandidate(1, scene);
  // A side out of play by the scene rule (not playing in stage play, or side 1
  // in the tutorial) does not hold the other back.
  const bool side1_out = scene == kTutorialScene || (scene == kSceneStagePlay && GetSideRecord(1).state != 5);
  const bool side0_out = scene == kSceneStagePlay && GetSideRecord(0).state != 5;
  if (c0 && c1) {
    // Nearly straight ahead (x = 1, z = -16) the sign of x says little, so a side is drawn at
    // random. It is kept only if the point lies on its own side of the other's last pick;
    // otherwise the answer is -1.
    if (-p.z > 8.0f * std::fabs(p.x)) {
      if ((NextRandom() & 1) == 0) {
        if (p.x < g_last_x[1]) {
          g_last_x[0] = p.x;
          return 0;
        }
        return -1;
      }
      if (p.x > g_last_x[0]) {
        g_last_x[1] = p.x;
        return 1;
      }
      return -1;
    }
    // Further off the middle the sign of x decides alone, and the last picks are not consulted.
    if (p.x < 0.0f) {
      g_last_x[0] = p.x;
      return 0;
    }
    g_last_x[1] = p.x;
    return 1;
  }
  if (c0) {
    // Side 1 is in play but busy, so side 0 must stay left of its last pick: with that at 2, x = 1
    // gives side 0 and x = 3 gives -1.
    if (side1_out || p.x < g_last_x[1]) {
      g_last_x[0] = p.x;
      return 0;
    }
    return -1;
  }
  if (c1) {
    if (side0_out || p.x > g_last_x[0]) {
      g_last_x[1] = p.x;
      return 1;
    }
    return -1;
  }
  return -1;
}

}  // namespace

// Opcode 1 spawns without a condition, 4 with one side in the game, 5 with two, and 6 unless
// events are being skipped or the stage 3 exception holds. The script advances even when nothing
// spawns.
void EventEnemyEntry(const EventRecord& record) {
  bool spawn = true;
  const int sides_in_game = GetSideGlobals().sides_in_game;
  if (record.opcode == 4) spawn = sides_in_game == 1;
  if (record.opcode == 5) spawn = sides_in_game == 2;
  if (record.opcode == 6) {
    const StagePosition& position = GetStagePosition();
    const bool skipped_scene = GetStageNumber() == 3 &&
                               (position.event_scene == 4 || position.event_scene == 12) &&
                               position.variant == 5;
    spawn = !skipped_scene && !IsEventSkipping();
  }
  if (spawn) SpawnEntryBlock(record, 1);
  SkipEntryBlock(record);
}

void EventEnemyEntryBySide(const EventRecord& record) {
  const int style = GetSideGlobals().play_style;
  std::int16_t* weights = GetStagePlayGlobals().side_entry_weights;
  int word = -1;
  if (style == 0) word = 2;
  if (style == 1) word = 3;
  if (style == 2) {
    const int total = weights[0] + weights[1];
    // A weighted draw that leans toward the entry not taken: weights {3, 1} give word 2 for draws
    // 0 to 2 and become {2, 1}. A weight of 1 is not lowered; the other grows instead, so {1, 1}
    // becomes {1, 2}. The test of `total` also keeps the modulo from dividing by zero.
    if (total > 0 && NextRandom() % total < weights[0]) {
      word = 2;
      if (weights[0] > 1) {
        --weights[0];
      } else {
        ++weights[1];
      }
    } else {
      word = 3;
      if (weights[1] > 1) {
        --weights[1];
      } else {
        ++weights[0];
      }
    }
  }
  if (word > 0) SpawnEntry(record.offset + 4 * static_cast<EventOffset>(word));
  AdvanceEventScript(record);
}

void EventEnemyEntryWait(const EventRecord& record) {
  // Without a running task to create it, the waiting task is not made and the block is lost, but
  // the script still advances.
  SYSTEM_TASK* creator = CurrentTaskForSpawn();
  if (creator != nullptr) SpawnTask<entbWaitEntryTask>(record.offset, record.length);
  SkipEntryBlock(record);
}

void SkipEntryBlock(const EventRecord& record) { AdvanceEventScript(record); }

void SetQueuedAction(std::int32_t* queued_value, int value) {
  if (queued_value != nullptr) *queued_value = value;
}

void InstallEnemyEntryOpcodes() {
  for (int opcode : {1, 4, 5, 6}) SetEventOpcodeHandler(opcode, &EventEnemyEntry);
  SetEventOpcodeHandler(2, &EventEnemyEntryBySide);
  SetEventOpcodeHandler(3, &EventEnemyEntryWait);
}

int ChooseTargetSide(const Vec3& view) {
  const int scene = GetCurrentScene();
  if (!InPlayForChoice(scene)) return -1;
  return ChooseFromCandidates(view, scene);
}

int ChooseTargetSideNear(const Vec3& view) {
  // The point must lie ahead, at least twice as deep as it is wide: x = 3 needs z of -6 or less.
  if (-view.z < 2.0f * std::fabs(view.x)) return -1;
  return ChooseTargetSide(view);
}

// Like `ChooseTargetSideNear`, but the tutorial scene gets -1 here.
int ChooseTargetSide2(const Vec3& view) {
  const int scene = GetCurrentScene();
  if (-view.z < 2.0f * std::fabs(view.x)) return -1;
  const bool play =
      (scene == kSceneStagePlay && GetPlayState().state == kPlayStatePlay) || scene == kAttractDemoScene;
  if (!play) return -1;
  return ChooseFromCandidates(view, scene);
}

// Takes mask bits, not a side number: side 0 is 1, side 1 is 2, both are 3.
void MarkSideAttacked(int bits) { g_attacked_sides |= bits; }
int GetAttackedSides() { return g_attacked_sides; }
void ReleaseSideAttacked(int bits) { g_attacked_sides &= ~bits; }

void ResetSideChoice() {
  g_attacked_sides = 0;
  g_last_x[0] = g_last_x[1] = 0.0f;
}

// The tutorial adds the time without counting the grade. Elsewhere neither happens unless one or
// two sides are playing.
void AddKillTimeBonus(int frames, int side, int grade) {
  if (GetCurrentScene() == kTutorialScene) {
    AddPlayTime(frames);
    return;
  }
  const int playing = GetSideGlobals().playing_side_count;
  if (playing != 1 && playing != 2) return;
  AddPlayTime(frames);
  IncSideStageCounter(side, grade);
}

void RequestDelayedSe(int key) {
  if (key == 0 || CurrentTaskForSpawn() == nullptr) return;
  SpawnTask<sndReqDelayTask>(key);
}

float GroundHeightAt(const Vec3& position) {
  // The ray spans from 1000 under the point to 10 over it, so ground slightly above the point is
  // still found.
  const Vec3 below = {position.x, position.y - 1000.0f, position.z};
  const Vec3 above = {position.x, position.y + 10.0f, position.z};
  if (rayTestObjects(below, above, nullptr) != 0) return GetMeshQueryResult().point.y;
  return GetStagePlayGlobals().floor_height;
}

bool IsWithinReach(const Vec3& view) {
  const int scene = GetCurrentScene();
  const bool play = (scene == kSceneStagePlay && GetPlayState().state == kPlayStatePlay) ||
                    scene == kTutorialScene || scene == kAttractDemoScene;
  // Distance on the ground plane, height ignored, limit included: x = 15, z = -20 gives exactly 25
  // and passes.
  return play && std::sqrt(view.x * view.x + view.z * view.z) <= 25.0f;
}

void PlaySeIfInFront(const Vec3& view, int key) {
  // Heard only within 45 degrees of straight ahead: x = 4 needs z of -4 or less.
  if (view.z < 0.0f && -view.z >= std::fabs(view.x)) PlaySe(key);
}

}  // namespace kwal
