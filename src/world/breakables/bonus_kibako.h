#pragma once
// Put kind 29: the bonus boxes of camera path 150. Seven boxes (or three in
// the second kind of play) appear with words at path time 376 and go at 390
// or when the camera leaves the path; a typed box breaks and drops its item.
// `TWait360` turns the camera toward them for 360 frames and then sets item
// flag 0, on which the script waits; a play that has not been through every
// route sets the flag at once and makes no boxes.

#include <cstdint>

#include "typing/colli_obj_task.h"
#include "world/put_task.h"

namespace kwal {

inline constexpr std::int32_t kBonusBoxPath = 150;
inline constexpr float kBonusBoxShowTime = 376.0f;
inline constexpr float kBonusBoxGoneTime = 390.0f;
inline constexpr std::int32_t kBonusBoxCount = 10;
inline constexpr std::int32_t kBonusBoxModel = 490;
inline constexpr std::int32_t kBonusWaitFrames = 360;

class TKomonoBonusKibako : public TPutTask {
 public:
  enum State : std::int32_t { kWaiting = 0, kTarget = 1, kBroken = 2 };
  explicit TKomonoBonusKibako(std::int32_t index);
  void ctrl() override;
  void disp() override;

  std::int32_t index;
  Matrix4 box_matrix;
  Vec3 centre;
  ColliObjTask colli;
  std::int32_t state = kWaiting;
};

class TWait360 : public TPutTask {
 public:
  void ctrl() override;
  std::int32_t counter = 0;
};

// The item type of box `index` (0 to 9).
std::int32_t BonusBoxItemType(std::int32_t index);
// `PutBonusKibako` (put kind 29).
void PutBonusKibako(const PutBody& body);

}  // namespace kwal
