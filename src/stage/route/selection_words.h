#pragma once
// The two words of a route or floor selection: one typing target on the left
// and one on the right half of the screen, each with a word box at a fixed
// place and no model. The first word completed decides: the word-complete
// hook counts it and notes its side; the boxes then stop taking keys and go
// once the selection's countdown has run out.

#include <cstdint>

#include "typing/colli_obj_task.h"
#include "app/objects/system_task_level_check.h"
#include "gamestate/player_data.h"

namespace kwal {

class SingleWordBoxClass;

inline constexpr std::uint8_t kChoiceLeft = 0;
inline constexpr std::uint8_t kChoiceRight = 1;
inline constexpr std::uint8_t kChoiceNone = 255;

// The selection globals.
struct SelectionGlobals {
  int chosen_count = 0;  // selection words completed
  std::uint8_t choice_side = kChoiceNone;
  int countdown = 0;  // frames until the choice is decided
  std::uint8_t route_taken = 0;  // set when a route selection ends
  std::uint8_t floor_chosen = 0;  // set when a floor selection ends
};

SelectionGlobals& GetSelectionGlobals();

// The word settings both selections start with: any genre and category,
// no selection flags, the word list "general_040" in slot 0, and the word
// boxes running while the game is paused.
void ApplySelectionWordSettings();

// The word-complete hooks. The route hook starts the five-second countdown;
// the floor hook takes the first word only and removes itself.
void RouteSelectionWordHook(int side, SingleWordBoxClass* box, int grade, int value, int points,
                            const KeyStatsTable& word_keys);
void FloorSelectionWordHook(int side, SingleWordBoxClass* box, int grade, int value, int points,
                            const KeyStatsTable& word_keys);

inline constexpr int kSelectionPositionCount = 6;

// `RootSelectWordboxTask`: a selection word at one of six places, (150,
// 150), (126, 350), (216, 293) on the left and (480, 150), (513, 350),
// (427, 293) on the right. It counts among the live targets, which the
// event script can wait on.
class RootSelectWordboxTask : public ColliObjTask, public virtual SystemTaskLevelCheck {
 public:
  explicit RootSelectWordboxTask(int position_index);
  ~RootSelectWordboxTask() override;

  // Once a word was chosen the box takes no more keys; once the countdown
  // has run out as well the task ends.
  void PreCtrl();

  int position_index;
  float screen_x;
  float screen_y;
};

// `CreateRootSelectWordbox`: a selection word under the current task; null
// when the position index is outside 0 to 5 or there is no room.
RootSelectWordboxTask* CreateRootSelectWordbox(int position_index);

// The screen x of the selection word that owns `box`, or -1 for any other
// box.
float SelectionWordScreenX(const SingleWordBoxClass* box);

}  // namespace kwal
