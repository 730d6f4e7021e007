#pragma once
// Falling debris: `objFallRotTask` throws a model piece off with a random
// push and spin, lets it fall, and bounces it off the floor height it was
// given: by its own position, or, for a kind with contact points, by the
// first contact point that the piece's pose puts under the floor (an empty
// list never bounces). It fades over its last 20 frames of life.
// `zl03NokogiriFallRotTask` is kind 11 drawn as the two halves of the saw.

#include <cstdint>
#include <span>

#include "app/objects/system_task_level_check.h"
#include "engine/math_types.h"

namespace kwal {

inline constexpr std::int32_t kDebrisKindCount = 14;  // rows 1 to 13
inline constexpr std::int32_t kNokogiriKind = 11;
inline constexpr std::int32_t kDebrisFadeFrames = 20;

struct DebrisRow {
  std::int16_t model = 0;
  // Null: no contact list; else the points up to (but not including) the
  // first (0, 0, 0), which may be the very first.
  const Vec3* contacts = nullptr;
  float launch_speed = 0.0f;
  std::int32_t spin_limit = 0;
  float bounce = 0.0f;
  std::int16_t life = 0;
  std::int32_t bounce_se = 0;
};

// The row of a debris kind, null outside 1 to 13.
const DebrisRow* GetDebrisRow(std::int32_t kind);
// The contact points of a row (empty without a list or for an empty one).
std::span<const Vec3> DebrisContacts(const DebrisRow& row);

class objFallRotTask : public virtual SystemTaskLevelCheck {
 public:
  // The place and angles come from `from`.
  objFallRotTask(const DebrisRow& row, float floor_y, const Matrix4& from);

  void Ctrl();
  virtual void Disp();
  // The piece's pose: translation, then the turns about Y, X and Z.
  Matrix4 Pose() const;

  std::int32_t model;
  std::span<const Vec3> contacts;
  bool has_contact_list;
  Vec3 position;
  std::int32_t angle[3];
  Vec3 velocity;
  std::int32_t spin[3];
  float bounce;
  float life;
  float floor_y;
  std::int32_t bounce_se;
  std::int32_t se_cooldown = 0;

 protected:
  float Alpha() const;
};

class zl03NokogiriFallRotTask : public objFallRotTask {
 public:
  zl03NokogiriFallRotTask(float floor_y, const Matrix4& from);
  void Disp() override;
};

// `CreateObjFallRot`: a piece of a debris kind from `from` down to
// `floor_y`; nothing for a kind without a row. Kind 11 is the saw.
void CreateObjFallRot(std::int32_t kind, const Matrix4& from, float floor_y);
// `CreateNokogiriFallRot`.
void CreateNokogiriFallRot(float floor_y, const Matrix4& from);

}  // namespace kwal
