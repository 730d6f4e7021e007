#pragma once
// Which ending the story ends with (2 to 5): the secret ending 5 by chance
// for a practised saved player, ending 2 for a story played without its
// event scenes, ending 3 for the two routes that went through the whole
// story, ending 4 otherwise. Players who continued more than once always get
// ending 2.

#include <cstdint>

#include "stage/stage_play_globals.h"

namespace kwal {

struct EndingChoiceInput {
  int side0_continues = 0;
  bool saved_profile = false;
  std::uint32_t story_value = 0;                                  // the profile's experience points
  int random_percent = 0;                                         // 0 to 99
  const std::uint8_t (*visit_lists)[kVisitListLength] = nullptr;  // kVisitListStages lists
};

int ChooseEnding(const EndingChoiceInput& input);

}  // namespace kwal
