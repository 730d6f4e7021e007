#pragma once
// The bonus item classes. The 1UP and time items, the moving coins and the
// collectibles are taken at once by every side in play; the crystal coin
// and the zombie doll take fifteen hits (a new word each); the magician and
// the frog one.

#include <array>
#include <cstdint>
#include <span>

#include "stage/fcv/key_tracks.h"
#include "world/bonus_items/bonus_item_base.h"

namespace kwal {

class C1UpItem final : public CBonusItemBase {
 public:
  // Type 0: a life; types 1 to 3: 7, 15 or 25 seconds.
  C1UpItem(std::int32_t type, const Vec3& at);
  void Ctrl() override;
  void Put() override;

  std::uint8_t type = 0;

 private:
  void Reward(int side);
};

class CMoveCoinItem final : public CBonusItemBase {
 public:
  // Follows FCV data block 576 (type 0) or 577 (type 1) from the prop's
  // transform.
  CMoveCoinItem(std::int32_t type, const Matrix4& spawn);
  void Ctrl() override;
  void Put() override;
  // Follows the key tracks of `block` (an FCV data block) from its start;
  // false (and the coin stays where it is) when the block is damaged.
  bool SetPath(std::span<const float> block);

  std::uint8_t type = 0;
  Matrix4 spawn_transform{};
  FcvTracks path{};
  float path_time = 0.0f;
  bool has_path = false;

 private:
  void FollowPath();
};

class CCrystalCoinItem final : public CBonusItemBase {
 public:
  explicit CCrystalCoinItem(const Vec3& at);
  void Ctrl() override;
  void Put() override;

  std::uint8_t hit_count = 0;
  std::uint8_t hit_this_frame = 0;
  std::uint8_t spinning = 0;
  std::uint8_t spin_turns = 0;
  std::int32_t spin_speed = 0;
  std::int32_t spin_angle = 0;
  std::int32_t spin_timer = 0;
  std::int32_t turning_yaw = 0;

 private:
  void Hit(int side);
  void Spin();
};

class CMagicianItem final : public CBonusItemBase {
 public:
  explicit CMagicianItem(const Vec3& at);
  void Ctrl() override;
  void Put() override;

  std::int16_t trail_model = 0;
  std::array<Vec3, 4> trail{};
  std::uint8_t trail_countdown = 0;
  std::uint8_t hop_counter = 0;
  std::uint8_t vertical_down = 0;
  std::uint8_t sideways_left = 0;
  std::uint8_t paused = 1;
  Vec3 hop_velocity{};

 private:
  void Hop();
};

class CFrogItem final : public CMotionItemBase {
 public:
  explicit CFrogItem(const Vec3& at);
  void Ctrl() override;
};

class CZombieItem final : public CMotionItemBase {
 public:
  CZombieItem(const Vec3& at, const Vec3& target, float model_scale);
  ~CZombieItem() override;
  void Ctrl() override;

  std::uint8_t hit_count = 0;
  std::uint8_t fallen = 0;
  std::int32_t fall_countdown = 0;
  std::int8_t wobble_direction = 1;
  std::int32_t wobble_angle = 0;
  float walk_speed = 0.0f;
  Vec3 target_point{};
  Vec3 fall_start{};
  Vec3 fall_end{};
  std::uint8_t walk_sound_on = 0;

 private:
  void Hit(int side);
  void StepFall();
  void StepSounds();
};

class CKwalItem final : public CBonusItemBase {
 public:
  CKwalItem(std::int32_t item_id, const Vec3& at);
  void Ctrl() override;
  void Put() override;

  std::int32_t item_id = 0;
  // Frames since it was taken: its fade.
  std::int32_t fade_frames = 0;
};

}  // namespace kwal
