#pragma once
// `TKuruma` (put kind 34): a car that drives its animation, then opens its
// doors at two camera points (door state 1 at (26, 0), 2 at (27, 0)) and
// goes at (18, 120). Its body and wheels cast shadow volumes. An event
// cancel shows the doors fully open.

#include <array>
#include <cstdint>

#include "app/objects/shadow_putter.h"
#include "world/dynamic/dynamic_class.h"
#include "world/put_task.h"

namespace kwal {

class CShadowObject;

// A door animation of the car; nothing more than the player.
class CKurumaDoor : public DynamicClass {
 public:
  using DynamicClass::DynamicClass;
};

inline constexpr std::int32_t kKurumaFirstDoorAnimation = 56;
inline constexpr std::int32_t kKurumaSecondDoorAnimation = 57;
inline constexpr std::int32_t kKurumaBodyModel = 2440;
inline constexpr std::int32_t kKurumaLeftDoorModel = 2441;
inline constexpr std::int32_t kKurumaRightDoorModel = 2442;
inline constexpr std::int32_t kKurumaWheelModel = 2443;
inline constexpr int kKurumaShadowCount = 5;

class TKuruma : public TPutTask, public DynamicClass, public ShadowPutterObject {
 public:
  explicit TKuruma(const PutBody& body);
  ~TKuruma() override;
  void ctrl() override;
  void disp() override;
  void PutShadow() override;

  CKurumaDoor first_door{kKurumaFirstDoorAnimation};
  CKurumaDoor second_door{kKurumaSecondDoorAnimation};
  Matrix4 body{};
  std::array<Matrix4, 4> wheels{};
  std::array<Matrix4, 2> doors{};
  std::int32_t door_state = 0;
  std::array<CShadowObject*, kKurumaShadowCount> shadows{};

 private:
  // The matrices of this frame's pose and their models drawn.
  void PlaceParts();
};

}  // namespace kwal
