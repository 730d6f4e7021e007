#pragma once
// `WordBoxEnemy` (spawn kind 22): an enemy without a model, a word box placed
// on the screen by the event script and nothing else. It keeps the enemy's
// bookkeeping (life, hit intake, counts, registration) and one control state
// that places and times its box. Stages 7 and 19 let the boxes drift down
// the screen for 20 seconds, stage 27 shows them in the drill mode's windows,
// stage 34 revives them at once, stage 31 keeps them on the screen.

#include <cstdint>
#include <span>

#include "enemy/enemy_task.h"
#include "typing/staff_roll_word_box.h"

namespace kwal {

inline constexpr int kWordBoxEnemySlots = 16;

class WordBoxEnemy : public EnemyTask {
 public:
  explicit WordBoxEnemy(std::span<const std::uint8_t> record);
  ~WordBoxEnemy() override;

  void Ctrl();

  Vec3 box{};
  int countdown = -1;

 private:
  void AddStates();
  // Stage 27: asks for a window while none runs, counts a running one down.
  void StepDrillWindow(bool level_allows);
  int slot_ = -1;
};

// `CreateWordBoxEnemy`: the spawner of kind 22.
void CreateWordBoxEnemy(std::span<const std::uint8_t> record);
int CountWordBoxEnemies();
// What a staff-roll box reads of its owner: false when the owner is not a
// word-box enemy.
bool ReadStaffRollOwner(const ColliObjTask& owner, StaffRollOwner* out);
WordBoxEnemy* GetWordBoxEnemy(int index);

// Stage 27: the drill answers a waiting box in slot `slot` with the frames
// its next window lasts, or 0 for none yet. Unset, the boxes keep waiting.
using WordBoxWindowHook = std::int32_t (*)(int slot);
void SetWordBoxWindowHook(WordBoxWindowHook hook);
// The colour mode of a window's box with `frames_left`: calm while it has
// time, warning as the window shuts.
std::uint32_t DrillWindowColourMode(int frames_left, int fps);

}  // namespace kwal
