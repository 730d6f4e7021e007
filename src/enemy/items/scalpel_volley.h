#pragma once
// `zm06ThrowMesu`: a scalpel volley, four scalpels flying in a row at one
// side. Typed out they fall; on reaching the side the three behind the first
// fly on into the screen, where they stay a moment as fading copies.

#include <cstdint>

#include "enemy/items/throw_attack_task.h"

namespace kwal {

inline constexpr int kVolleyScalpels = 4;

class zm06ThrowMesu : public throwAttackItemTask {
 public:
  explicit zm06ThrowMesu(int side);

  void Disp() override;
  void Break() override;
  void Spin() override;
  void HitSide() override;

  Vec3 previous_position{};
  std::int32_t roll[kVolleyScalpels] = {};
  float catch_up[kVolleyScalpels] = {};
  Matrix4 scalpel_matrix[kVolleyScalpels];
  std::int32_t roll_speed = 4096;
  bool sticking = false;

 private:
  // The flight's step once the first scalpel has arrived.
  void StickStep();
};

// `CreateScalpelVolley`: from the current matrix at `side`; nothing for side -1.
zm06ThrowMesu* CreateScalpelVolley(int side);

}  // namespace kwal
