/*
 * Reads one comparison in three codings: totals 500 and 300 give outcome 1, argument 1 and
 * pictures {1, 2}; 300 and 500 give 0, 2 and {2, 1}.
 */
#include "modes/results/clone_battle_outcome.h"

namespace kwal {

int CloneBattleOutcome(std::int32_t total0, std::int32_t total1) {
  if (total0 < total1) return 0;
  if (total0 > total1) return 1;
  return 2;
}

std::int32_t CloneUploadArgument(std::int32_t total0, std::int32_t total1) {
  if (total0 == total1) return 0;
  return total0 > total1 ? 1 : 2;
}

CloneMatchPictures CloneBattlePictures(std::int32_t total0, std::int32_t total1) {
  if (total0 == total1) return {0, 0};
  return total0 > total1 ? CloneMatchPictures{1, 2} : CloneMatchPictures{2, 1};
}

}  // namespace kwal
