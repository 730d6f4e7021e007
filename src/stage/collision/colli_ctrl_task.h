#pragma once
// `ColliCtrlTask`: the stage's collision controller. Each frame it lets the
// word-box manager serve the frame's typed keys (before any shot), judges the
// shots of the two sides against the targets registered in the frame and the
// stage's collision meshes (nearer targets hide farther ones sector by
// sector of the shot's footprint), turns the collision registry over for the
// next frame's queries, and steps the sides' flash lights.

#include <cstdint>

#include "engine/math_types.h"
#include "engine/task_system.h"

namespace kwal {

class ColliObjTask;

inline constexpr int kCollisionRegistrySize = 255;
inline constexpr int kHitListSize = 255;

// Bits of a target's flags that the judgement reads and writes.
inline constexpr std::uint32_t kColliHitThisFrame = 0x04;
inline constexpr std::uint32_t kColliOwnMesh = 0x08;
inline constexpr std::uint32_t kColliPartEntry = 0x10;
inline constexpr std::uint32_t kColliMeshHit = 0x20;
inline constexpr std::uint32_t kColliNotTarget = 0x80;
inline constexpr std::uint32_t kColliQueryable = 0x2000;

class ColliCtrlTask : public virtual SystemTask2 {
 public:
  ColliCtrlTask();
  void judge();

  int judged_side = 0;
  ColliObjTask* judged_object = nullptr;
  int ray_half_angle = 0;
};

void CreateColliCtrlTask(SYSTEM_TASK* list);
// `ResetCollisionTables`: both registries, the hit list and the stage mesh
// list emptied, the shot rays' half angle computed.
void ResetCollisionTables();

// `registerCollisionObject`: the target can be shot in this frame. Refused
// silently in the attract scene, when 255 targets are registered, for a target
// marked not a target (0x80) or one without its own mesh that lies behind the
// camera (the last two still have their hit bytes cleared).
void registerCollisionObject(ColliObjTask* object);
int GetCollisionRegistryCount();

// One entry of a side's hits: its sort key (the depth, 0 to 65535; nearer is
// smaller) and the footprint sectors it covers.
struct HitEntry {
  Vec3 point{};
  Vec3 view{};
  Vec3 normal{};
  ColliObjTask* object = nullptr;
  ColliObjTask* owner = nullptr;
  std::uint32_t flags = 0;
  int attribute = 0;
  float squared_distance = 0.0f;
  std::uint32_t coverage = 0;
  int part_index = 0;
  int key = 0;
};

// Sorts the entries near to far (stable: equal keys keep their order) and
// applies them for `side` until the footprint is covered. True when a
// target was marked. A bare stage mesh that the footprint reaches gets a
// bullet mark where it was hit.
bool ResolveHits(int side, HitEntry* entries, int count);
// The sort key of a depth: -10 x view z, truncated, held to 0..65535 so that
// far objects do not wrap round to the front.
int DepthKey(float view_z);

// The stage world's bullet marks, installed by the shell: `create` makes
// their task in the hit judgement's list when the hit judgement is made
// (`CreateBulletMarkCtrlTask`), `add` puts a mark on a point of a stage mesh
// facing along its normal. Null does nothing.
struct BulletMarkService {
  void (*create)(SYSTEM_TASK* list) = nullptr;
  void (*add)(const Vec3& point, const Vec3& normal) = nullptr;
};
void SetBulletMarkService(const BulletMarkService& service);

// `SetShooterOrder`: the order in which enemies consider the shooting sides.
void SetShooterOrder(int players_in_play);
int GetShooter(int index);
// 1 when the side's shot produced a hit entry this frame.
int GetSideJudged(int side);

// The queries of other objects against the previous frame's registry and
// the stage meshes: the nearest hit's attribute (0 none), and whether a
// sphere touches anything; `rayTestStage` tests the stage meshes alone.
struct MeshQueryResult {
  Vec3 point{};
  Vec3 normal{};
  int attribute = 0;
  float squared_distance = 0.0f;
  float depth = 0.0f;
};
int rayTestObjects(const Vec3& far_end, const Vec3& origin, const ColliObjTask* ignore);
int sphereTestObjects(const Vec3& centre, float radius, const ColliObjTask* ignore);
int rayTestStage(const Vec3& origin, const Vec3& far_end, Vec3* out);
const MeshQueryResult& GetMeshQueryResult();

}  // namespace kwal
