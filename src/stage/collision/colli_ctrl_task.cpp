/*
 * Judges where the two sides' shots land and answers ray and sphere queries. Targets enter
 * g_registry through registerCollisionObject; for each side that fired, judge casts five rays,
 * gathers hit entries from targets and stage meshes, and lets ResolveHits apply them near to far.
 * It then copies the registry to g_previous and empties it, so a target has to register again for
 * every judgement, while the object queries read the copy. The judgement and rayTestObjects share
 * one hit list, so each clears its count before filling it.
 */
#include "stage/collision/colli_ctrl_task.h"

#include <array>
#include <cmath>

#include "typing/colli_obj_task.h"
#include "app/pause/game_state_stack.h"
#include "app/scenes/scene_machine.h"
#include "engine/angle_math.h"
#include "engine/matrix_inverse.h"
#include "engine/matrix_stack.h"
#include "engine/random.h"
#include "engine/task_state.h"
#include "stage/camera/camera_task.h"
#include "stage/collision/aim_view.h"
#include "stage/collision/collision_mesh.h"
#include "stage/collision/stage_meshes.h"
#include "stage/side_flash_lights.h"
#include "stage/side_record.h"
#include "typing/word_box_commands.h"

namespace kwal {
namespace {

constexpr int kAttractScene = 4;
constexpr int kTutorialScene = 6;
constexpr int kRayCount = 5;
constexpr int kPassThroughAttribute = 50;
constexpr float kShotLength = 1000.0f;
constexpr std::uint32_t kFullCoverage = 0xFFFF;

// The flags are a copy taken at registration, so IsQueryable sees them as they were then, whatever
// the judgement has since set on the object. The object pointer is not owned: the target has to
// outlive its entries in both registries.
struct RegistryEntry {
  ColliObjTask* object;
  std::uint32_t flags;
};

struct ShotRay {
  int pitch_sign;
  int yaw_sign;
  std::uint32_t coverage;
};
// The centre ray takes the whole low byte. Each outer ray takes two bits in either byte, and 0x60
// | 0x81 | 0x06 | 0x18 = 0xFF, so the four outer rays together cover all 16 sectors even when the
// centre ray misses.
constexpr ShotRay kShotRays[kRayCount] = {
    {0, 0, 0x00FF}, {1, 0, 0x6060}, {0, 1, 0x8181}, {-1, 0, 0x0606}, {0, -1, 0x1818},
};

std::array<RegistryEntry, kCollisionRegistrySize> g_registry{};
int g_registry_count = 0;
std::array<RegistryEntry, kCollisionRegistrySize> g_previous{};
int g_previous_count = 0;
std::array<HitEntry, kHitListSize> g_hits{};
int g_hit_count = 0;
int g_ray_half_angle = 390;
int g_side_judged[2] = {};
int g_shooters[2] = {-1, -1};
MeshQueryResult g_query;

struct MeshHit {
  Vec3 point{};
  Vec3 normal{};
  int attribute = 0;
  float squared_distance = 0.0f;
};

bool HasMesh(const CollisionMesh& mesh) { return mesh.data != nullptr && mesh.bytes > 0; }

// The nearest polygon the segment crosses front to back.
bool SegmentHit(const CollisionMesh& mesh, const Vec3& from, const Vec3& to, MeshHit* hit) {
  const float far_end[3] = {to.x, to.y, to.z};
  const float origin[3] = {from.x, from.y, from.z};
  if (MeshSegmentQuery(far_end, origin, mesh) == 0) return false;
  // The result is returned by reference, so its fields are copied out before another query runs.
  const MeshHitResult& result = GetMeshHitResult();
  hit->point = {result.point[0], result.point[1], result.point[2]};
  hit->normal = {result.normal[0], result.normal[1], result.normal[2]};
  hit->attribute = result.attribute;
  hit->squared_distance = result.distance_sq;
  return true;
}

bool SphereHit(const CollisionMesh& mesh, const Vec3& centre, float radius, MeshHit* hit) {
  const float c[3] = {centre.x, centre.y, centre.z};
  if (MeshSphereTest(c, radius, mesh) == 0) return false;
  const MeshHitResult& result = GetMeshHitResult();
  hit->point = {result.point[0], result.point[1], result.point[2]};
  hit->normal = {result.normal[0], result.normal[1], result.normal[2]};
  hit->attribute = result.attribute;
  hit->squared_distance = result.distance_sq;
  return true;
}

BulletMarkService g_bullet_marks;

HitEntry* NewEntry() {
  if (g_hit_count >= kHitListSize) return nullptr;  // the hit list is full: later hits are dropped
  // Slots are reused from shot to shot, so the old object, owner and coverage have to be wiped
  // first.
  g_hits[g_hit_count] = HitEntry{};
  return &g_hits[g_hit_count++];
}

// Points are row vectors: the translation sits in row 3 of the matrix. TransformDirection leaves
// that row out, since a direction has no position.
Vec3 Transform(const Matrix4& m, const Vec3& p) {
  return {p.x * m.m[0][0] + p.y * m.m[1][0] + p.z * m.m[2][0] + m.m[3][0],
          p.x * m.m[0][1] + p.y * m.m[1][1] + p.z * m.m[2][1] + m.m[3][1],
          p.x * m.m[0][2] + p.y * m.m[1][2] + p.z * m.m[2][2] + m.m[3][2]};
}

Vec3 TransformDirection(const Matrix4& m, const Vec3& d) {
  return {d.x * m.m[0][0] + d.y * m.m[1][0] + d.z * m.m[2][0],
          d.x * m.m[0][1] + d.y * m.m[1][1] + d.z * m.m[2][1],
          d.x * m.m[0][2] + d.y * m.m[1][2] + d.z * m.m[2][2]};
}

// The five segments of a side's shot, in world space.
struct ShotSegments {
  Vec3 from[kRayCount];
  Vec3 to[kRayCount];
};

ShotSegments CastShot(int side) {
  const SideAimView& aim = GetSideAimView(side);
  ShotSegments shot;
  // The ray frame: the camera's rotation turned by the aim's yaw and pitch.
  Matrix4 frame = GetCameraToWorldMatrix();
  frame.m[3][0] = frame.m[3][1] = frame.m[3][2] = 0.0f;
  for (int ray = 0; ray < kRayCount; ++ray) {
    // Ray 0 is the aim direction itself. The outer rays start as (0, 0, -1), are turned in view
    // space by the aim and a tilt of the half angle, and are then taken to world space by the
    // frame.
    Vec3 direction = aim.world_direction;
    if (ray != 0) {
      KzPushCurrent();
      KzLoadIdentity();
      if (kShotRays[ray].pitch_sign != 0)
        KzRotateX(static_cast<Angle16>(kShotRays[ray].pitch_sign * g_ray_half_angle));
      if (kShotRays[ray].yaw_sign != 0)
        KzRotateY(static_cast<Angle16>(kShotRays[ray].yaw_sign * g_ray_half_angle));
      KzRotateX(static_cast<Angle16>(aim.pitch));
      KzRotateY(static_cast<Angle16>(aim.yaw));
      Vec3 local;
      KzTransformPoint({0.0f, 0.0f, -1.0f}, &local);
      KzPopMatrix();
      direction = TransformDirection(frame, local);
    }
    // The five rays share one origin and spread with distance; surfaces beyond 1000 units are not
    // reached.
    shot.from[ray] = aim.world_origin;
    shot.to[ray] = {aim.world_origin.x + kShotLength * direction.x,
                    aim.world_origin.y + kShotLength * direction.y,
                    aim.world_origin.z + kShotLength * direction.z};
  }
  return shot;
}

// Casts the shot's rays at one mesh (in the space `to_local` leads into);
// the first ray that hits gives the hit, all hitting rays the coverage.
bool CastAtMesh(const CollisionMesh& mesh, const ShotSegments& shot, const Matrix4* to_local, MeshHit* hit,
                std::uint32_t* coverage) {
  bool any = false;
  *coverage = 0;
  for (int ray = 0; ray < kRayCount; ++ray) {
    const Vec3 from = to_local != nullptr ? Transform(*to_local, shot.from[ray]) : shot.from[ray];
    const Vec3 to = to_local != nullptr ? Transform(*to_local, shot.to[ray]) : shot.to[ray];
    MeshHit ray_hit;
    // A ray that reports the pass-through attribute counts as a miss and adds neither a point nor
    // coverage.
    if (!SegmentHit(mesh, from, to, &ray_hit) || ray_hit.attribute == kPassThroughAttribute) continue;
    // The centre ray is tried first, so its point is kept whenever it hits; otherwise the
    // lowest-numbered outer ray gives the point. Coverage still gathers from all hitting rays:
    // rays 0 and 1 give 0x00FF | 0x6060 = 0x60FF.
    if (!any) *hit = ray_hit;
    any = true;
    *coverage |= kShotRays[ray].coverage;
  }
  return any;
}

void FinishMeshEntry(HitEntry& entry, const MeshHit& hit) {
  entry.flags |= kColliOwnMesh;
  entry.point = hit.point;
  entry.normal = hit.normal;
  entry.attribute = hit.attribute;
  // The hit has to be in world space by now, because both the view point and the sort key are
  // derived from it.
  entry.view = CameraViewPoint(hit.point);
  entry.key = DepthKey(entry.view.z);
}

void JudgeMeshTarget(ColliObjTask* object, const ShotSegments& shot) {
  const CollisionMesh mesh = GetCollisionMesh(object->mesh_id);
  if (!HasMesh(mesh)) return;
  Matrix4 to_local = object->world_matrix;
  // The rays are moved into the target's space instead of moving the mesh. A matrix with no
  // inverse, reported as 0, makes the target unhittable for this shot.
  if (KzInvertMatrix(&to_local) == 0.0f) return;
  MeshHit hit;
  std::uint32_t coverage = 0;
  if (!CastAtMesh(mesh, shot, &to_local, &hit, &coverage)) return;
  hit.point = Transform(object->world_matrix, hit.point);
  hit.normal = TransformDirection(object->world_matrix, hit.normal);
  HitEntry* entry = NewEntry();
  if (entry == nullptr) return;
  entry->object = object;
  entry->owner = object;
  // The mesh-hit bit is what lets ApplyEntry tell this entry from a bare stage mesh, as both carry
  // the own-mesh bit.
  entry->flags = object->flags | kColliMeshHit;
  entry->coverage = coverage;
  FinishMeshEntry(*entry, hit);
}

void JudgeSphereTarget(int side, ColliObjTask* object) {
  const Vec3& view = object->view_position;
  const std::int32_t mask =
      GetHitSectorMask(side, view.x, view.y, view.z, object->radius, object->shot_distance);
  // Drops the miss value -1 as well as an empty mask, which would cover nothing.
  if (mask <= 0) return;
  HitEntry* entry = NewEntry();
  if (entry == nullptr) return;
  // Sorting goes by the sphere's near side. With view z -50 and radius 5, d is -45 and the key
  // 450. A sphere reaching past the camera gets key 0 and sorts first. The view z stored in the
  // entry is this scaled, positive depth.
  const float d = view.z + object->radius;
  const float depth = d <= 0.0f ? -10.0f * d : 0.0f;
  entry->view = {view.x, view.y, depth};
  entry->object = object;
  entry->owner = object;
  entry->flags = object->flags;
  entry->coverage = static_cast<std::uint32_t>(mask);
  entry->key = DepthKey(d);
}

void JudgeStageMeshes(const ShotSegments& shot) {
  for (int slot = 0; slot < kStageMeshSlots; ++slot) {
    const CollisionMesh mesh = GetStageMesh(slot);
    if (!HasMesh(mesh)) continue;
    MeshHit hit;
    std::uint32_t coverage = 0;
    // Stage meshes are already in world space, so no matrix is passed. Their entries keep a null
    // object and owner.
    if (!CastAtMesh(mesh, shot, nullptr, &hit, &coverage)) continue;
    HitEntry* entry = NewEntry();
    if (entry == nullptr) return;
    entry->coverage = coverage;
    FinishMeshEntry(*entry, hit);
  }
}

// True when the entry marked a target (a bare stage mesh marks none).
bool ApplyEntry(int side, const HitEntry& entry) {
  // Side 0 sets bit 0x01 and side 1 bit 0x02, each with 0x04: a hit by side 1 sets 0x06.
  const std::uint32_t bits = (1u << side) | kColliHitThisFrame;
  if ((entry.flags & kColliPartEntry) != 0) {
    if (entry.owner == nullptr) return false;
    entry.owner->flags |= bits;
    // Entries arrive near to far, so the first part to be recorded is the nearest one reached;
    // later parts of the same owner do not replace it or flash the light again.
    if (entry.owner->side_hit[side] == 0) {
      entry.owner->side_hit[side] = static_cast<std::uint8_t>(entry.part_index);
      FlashSideLight(side, entry.view.z);
    }
    return true;
  }
  // Sphere targets lack the own-mesh bit and mesh targets have the mesh-hit bit. Only an own-mesh
  // entry without a mesh hit falls through as stage geometry, which may take a bullet mark but
  // returns false.
  const bool object_entry = (entry.flags & kColliMeshHit) != 0 || (entry.flags & kColliOwnMesh) == 0;
  if (object_entry && entry.object != nullptr) {
    entry.object->flags |= bits;
    entry.object->side_hit[side] = 1;
    return true;
  }
  if (!object_entry && entry.object == nullptr && g_bullet_marks.add != nullptr) {
    g_bullet_marks.add(entry.point, entry.normal);
  }
  return false;
}

// The stable counting sort of the keys' two low bytes, low byte first.
void SortByKey(HitEntry* entries, int count, int* order) {
  int scratch[kHitListSize];
  for (int i = 0; i < count; ++i) order[i] = i;
  // Sorting by the high byte second works only because each pass is stable. Keys have to fit in 16
  // bits, which DepthKey ensures.
  for (int shift = 0; shift <= 8; shift += 8) {
    int counts[257] = {};
    // Counts are stored one place up, so that after summing, counts[b] is the first output
    // position for byte b. For bytes 5, 5, 9 the sums give counts[5] = 0 and counts[9] = 2.
    for (int i = 0; i < count; ++i) ++counts[((entries[order[i]].key >> shift) & 0xFF) + 1];
    for (int b = 0; b < 256; ++b) counts[b + 1] += counts[b];
    for (int i = 0; i < count; ++i) scratch[counts[(entries[order[i]].key >> shift) & 0xFF]++] = order[i];
    for (int i = 0; i < count; ++i) order[i] = scratch[i];
  }
}

bool IsQueryable(const RegistryEntry& entry, const ColliObjTask* ignore) {
  // The mask demands the queryable (0x2000), mesh-hit (0x20) and own-mesh (0x08) bits and refuses
  // the not-target bit (0x80).
  return entry.object != ignore && (entry.flags & 0x20A8u) == 0x2028u && entry.object->mesh_id != -1;
}

}  // namespace

int DepthKey(float view_z) {
  const float key = -10.0f * view_z;
  // Written as a negated test so that a NaN also gives 0. A view z of -12.34 gives 123, and -7000
  // is held at 65535.
  if (!(key > 0.0f)) return 0;
  if (key >= 65535.0f) return 65535;
  return static_cast<int>(key);
}

bool ResolveHits(int side, HitEntry* entries, int count) {
  // The order array has a fixed size, so count must not exceed kHitListSize.
  int order[kHitListSize];
  SortByKey(entries, count, order);
  std::uint32_t covered = 0;
  bool reached = false;
  for (int i = 0; i < count && covered != kFullCoverage; ++i) {
    const HitEntry& entry = entries[order[i]];
    const std::uint32_t sectors = entry.coverage & kFullCoverage;
    // An entry whose sectors are all taken is hidden by nearer ones. After 0x00FF is covered,
    // another 0x00FF is skipped, while 0x60FF still counts because it adds 0x6000.
    if ((sectors & ~covered) == 0) continue;
    // ApplyEntry stands on the left so that it runs for every visible entry, even after one has
    // marked a target.
    reached = ApplyEntry(side, entry) || reached;
    covered |= sectors;
  }
  return reached;
}

ColliCtrlTask::ColliCtrlTask() {
  ResetCollisionTables();
  // Read after the reset, which is what computes the angle.
  ray_half_angle = g_ray_half_angle;
  AddState(this, &ColliCtrlTask::judge, 0, "&ColliCtrlTask::judge", this);
}

void ColliCtrlTask::judge() {
  ProcessWordBoxKeys();
  KzPushCurrent();
  for (int side = 0; side < 2; ++side) {
    judged_side = side;
    g_side_judged[side] = 0;
    // Both sides fill the same list, so it is emptied before each; side 1 would otherwise be
    // credited with side 0's hits.
    g_hit_count = 0;
    if (GetSideRecord(side).shot_flag == 0) continue;
    const ShotSegments shot = CastShot(side);
    for (int i = 0; i < g_registry_count; ++i) {
      ColliObjTask* object = g_registry[i].object;
      judged_object = object;
      if ((object->flags & kColliOwnMesh) != 0) {
        JudgeMeshTarget(object, shot);
      } else {
        JudgeSphereTarget(side, object);
      }
    }
    JudgeStageMeshes(shot);
    if (g_hit_count > 0) {
      // The shot was counted as an attempt when it was fired; a shot that
      // reaches a target is the frame's one success. (Typed keys were
      // counted by the typing judge, and the hits they bring count nothing
      // more.)
      if (ResolveHits(side, g_hits.data(), g_hit_count)) ++GetSideRecord(side).correct_keys;
      // Set for any hit entry, including a bare stage mesh, whereas correct_keys rises only when a
      // target was marked.
      g_side_judged[side] = 1;
    }
  }
  judged_object = nullptr;
  KzPopMatrix();
  // Copied after both sides are judged, so queries made until the next judgement see this complete
  // set. Entries past the count are leftovers and must not be read.
  g_previous = g_registry;
  g_previous_count = g_registry_count;
  g_registry_count = 0;
  if (IsTopStateBelow(2)) StepSideFlashLights();
}

void SetBulletMarkService(const BulletMarkService& service) { g_bullet_marks = service; }

void CreateColliCtrlTask(SYSTEM_TASK* list) {
  CreateTask<ColliCtrlTask>(list, list->prev, list);
  if (g_bullet_marks.create != nullptr) g_bullet_marks.create(list);
}

void ResetCollisionTables() {
  g_registry.fill({nullptr, 0});
  g_previous.fill({nullptr, 0});
  g_registry_count = 0;
  g_previous_count = 0;
  g_hit_count = 0;
  // The stage mesh list is emptied as well, so stage meshes have to be listed after this call, and
  // so after the controller is constructed.
  ClearStageMeshList();
  // 7.5 over 100 is an angle of about 4.3 degrees; half of it tilts each outer ray by about 2.1
  // degrees.
  g_ray_half_angle = KzAtan2(7.5f, 100.0f) / 2;
  g_side_judged[0] = g_side_judged[1] = 0;
}

void registerCollisionObject(ColliObjTask* object) {
  if (object == nullptr || GetCurrentScene() == kAttractScene) return;
  if (g_registry_count >= kCollisionRegistrySize) return;
  object->side_hit[0] = object->side_hit[1] = 0;
  if ((object->flags & kColliNotTarget) != 0) return;
  // Only sphere targets are dropped by their position; a mesh can reach in front of the camera
  // while its origin lies behind it.
  if ((object->flags & kColliOwnMesh) == 0 && object->view_position.z > 0.0f) return;
  if ((object->flags & kColliOwnMesh) != 0) {
    // The object left its model-to-view matrix; it becomes model-to-world.
    KzPushCurrent();
    KzLoadMatrixFrom(GetCameraToWorldMatrix());
    // Camera-to-world times model-to-view gives model-to-world, stored over the input. The object
    // therefore needs a fresh model-to-view matrix before each registration, or the camera
    // transform would be applied twice.
    KzMultMatrix(object->world_matrix);
    KzStoreMatrix(&object->world_matrix);
    KzPopMatrix();
  }
  g_registry[g_registry_count++] = {object, object->flags};
}

int GetCollisionRegistryCount() { return g_registry_count; }

void SetShooterOrder(int players_in_play) {
  if (GetCurrentScene() == kTutorialScene) {
    g_shooters[0] = 0;
    g_shooters[1] = -1;
  } else if (players_in_play == 0 || players_in_play == 1) {
    g_shooters[0] = players_in_play;
    g_shooters[1] = -1;
  } else if (players_in_play == 2) {
    // With both sides playing, a coin toss decides who is considered first. A value outside 0 to 2
    // leaves no shooters.
    const bool odd = (NextRandom() & 1) != 0;
    g_shooters[0] = odd ? 0 : 1;
    g_shooters[1] = odd ? 1 : 0;
  } else {
    g_shooters[0] = g_shooters[1] = -1;
  }
}

int GetShooter(int index) { return index == 0 || index == 1 ? g_shooters[index] : -1; }

int GetSideJudged(int side) { return side == 0 || side == 1 ? g_side_judged[side] : 0; }

const MeshQueryResult& GetMeshQueryResult() { return g_query; }

int rayTestObjects(const Vec3& far_end, const Vec3& origin, const ColliObjTask* ignore) {
  g_hit_count = 0;
  // Only the attribute is cleared, so after a miss the point and normal are still those of an
  // earlier query.
  g_query.attribute = 0;
  for (int i = 0; i < g_previous_count; ++i) {
    const RegistryEntry& entry = g_previous[i];
    if (!IsQueryable(entry, ignore)) continue;
    const CollisionMesh mesh = GetCollisionMesh(entry.object->mesh_id);
    if (!HasMesh(mesh)) continue;
    Matrix4 to_local = entry.object->world_matrix;
    if (KzInvertMatrix(&to_local) == 0.0f) continue;
    MeshHit hit;
    if (!SegmentHit(mesh, Transform(to_local, origin), Transform(to_local, far_end), &hit)) continue;
    HitEntry* added = NewEntry();
    if (added == nullptr) break;
    added->object = entry.object;
    added->flags = entry.object->flags | kColliMeshHit | kColliOwnMesh;
    added->point = Transform(entry.object->world_matrix, hit.point);
    added->normal = TransformDirection(entry.object->world_matrix, hit.normal);
    added->attribute = hit.attribute;
    added->squared_distance = hit.squared_distance;
  }
  for (int slot = 0; slot < kStageMeshSlots; ++slot) {
    const CollisionMesh mesh = GetStageMesh(slot);
    MeshHit hit;
    if (!HasMesh(mesh) || !SegmentHit(mesh, origin, far_end, &hit)) continue;
    HitEntry* added = NewEntry();
    if (added == nullptr) break;
    added->flags = kColliOwnMesh;
    added->point = hit.point;
    added->normal = hit.normal;
    added->attribute = hit.attribute;
    added->squared_distance = hit.squared_distance;
  }
  if (g_hit_count == 0) return 0;
  for (int i = 0; i < g_hit_count; ++i) {
    const Vec3 d = {g_hits[i].point.x - origin.x, g_hits[i].point.y - origin.y, g_hits[i].point.z - origin.z};
    // The distance is measured again between world points, because the mesh query worked in the
    // target's own space. It is negated since DepthKey expects negative depths: 20 units away
    // gives key 200.
    g_hits[i].key = DepthKey(-std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z));
  }
  int order[kHitListSize];
  SortByKey(g_hits.data(), g_hit_count, order);
  // The sort is stable, so on equal keys a registered target wins over a stage mesh, having been
  // added first.
  const HitEntry& nearest = g_hits[order[0]];
  g_query = {nearest.point, nearest.normal, nearest.attribute, nearest.squared_distance, 0.0f};
  return nearest.attribute;
}

int sphereTestObjects(const Vec3& centre, float radius, const ColliObjTask* ignore) {
  g_hit_count = 0;
  g_query.attribute = 0;
  bool found = false;
  MeshHit nearest;
  // Tests one mesh in its own space and keeps the closest contact. The radius goes in unscaled and
  // squared distances are compared across meshes, so the world matrices are expected to carry no
  // scale.
  auto consider = [&](const CollisionMesh& mesh, const Matrix4* world) {
    if (!HasMesh(mesh)) return;
    Vec3 local_centre = centre;
    Matrix4 to_local{};
    if (world != nullptr) {
      to_local = *world;
      if (KzInvertMatrix(&to_local) == 0.0f) return;
      local_centre = Transform(to_local, centre);
    }
    MeshHit hit;
    if (!SphereHit(mesh, local_centre, radius, &hit)) return;
    if (world != nullptr) {
      hit.point = Transform(*world, hit.point);
      hit.normal = TransformDirection(*world, hit.normal);
    }
    if (!found || hit.squared_distance < nearest.squared_distance) nearest = hit;
    found = true;
  };
  for (int i = 0; i < g_previous_count; ++i) {
    if (IsQueryable(g_previous[i], ignore)) {
      consider(GetCollisionMesh(g_previous[i].object->mesh_id), &g_previous[i].object->world_matrix);
    }
  }
  for (int slot = 0; slot < kStageMeshSlots; ++slot) consider(GetStageMesh(slot), nullptr);
  if (!found) return 0;
  const float length = std::sqrt(nearest.normal.x * nearest.normal.x + nearest.normal.y * nearest.normal.y +
                                 nearest.normal.z * nearest.normal.z);
  // A zero normal is left as it is, which avoids dividing by zero.
  if (length > 0.0f)
    nearest.normal = {nearest.normal.x / length, nearest.normal.y / length, nearest.normal.z / length};
  // The attribute is a plain 1 for a contact, not the surface's own. The last value is how deep
  // the sphere reaches in: radius 5 and squared distance 9 give 5 - 3 = 2.
  g_query = {nearest.point, nearest.normal, 1, nearest.squared_distance,
             radius - std::sqrt(nearest.squared_distance)};
  return 1;
}

// Stops at the first slot that is hit, which need not be the nearest surface. The origin comes
// first here, while rayTestObjects takes the far end first, and GetMeshQueryResult is left
// unchanged.
int rayTestStage(const Vec3& origin, const Vec3& far_end, Vec3* out) {
  for (int slot = 0; slot < kStageMeshSlots; ++slot) {
    const CollisionMesh mesh = GetStageMesh(slot);
    MeshHit hit;
    if (HasMesh(mesh) && SegmentHit(mesh, origin, far_end, &hit)) {
      if (out != nullptr) *out = hit.point;
      return 1;
    }
  }
  return 0;
}

}  // namespace kwal
