/*
 * Tests run in order and the first match decides, so more than one continue rules out even the
 * secret ending. Past that test the visit lists are read, so the pointer must then be valid and
 * cover five lists.
 */
#include "stage/play/ending_choice.h"

namespace kwal {
namespace {

constexpr std::uint32_t kSecretEndingStoryValue = 7000;

bool Visited(const std::uint8_t* list) { return list[0] != kVisitNone; }

}  // namespace

int ChooseEnding(const EndingChoiceInput& input) {
  if (input.side0_continues > 1) return 2;
  const auto& lists = input.visit_lists;
  // Rolls 0 to 49 pass, an even chance.
  if (input.saved_profile && (Visited(lists[0]) || Visited(lists[1])) &&
      input.story_value >= kSecretEndingStoryValue && input.random_percent < 50) {
    return 5;
  }
  if (!Visited(lists[0]) && !Visited(lists[1]) && !Visited(lists[2]) && !Visited(lists[3])) return 2;
  const bool long_route = lists[1][2] == 5 && lists[2][0] == 8 && lists[3][0] == 8 && lists[4][0] == 13;
  const bool short_route = lists[1][2] == 2 && lists[2][0] == 0 && lists[3][0] == 0 && lists[4][0] == 0;
  return long_route || short_route ? 3 : 4;
}

}  // namespace kwal
