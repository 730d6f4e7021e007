/*
 * Places single props that react to shots and runs them as tasks. `PutKomono` reads one record and
 * picks a task by kind: one with four hit spheres, one that only puffs, or a general one driven by
 * a table row. Each task places its collision objects in camera space, tests them for hits on a
 * later frame, and ends when the camera reaches the record's end point. The first two breakable
 * sorts, the general prop and the four-sphere one, drop an item when they break; the puffing one
 * does not.
 */
#include "world/breakables/komono_props.h"

#include <string>

#include "app/models/model_banks.h"
#include "app/sound/sound_effects.h"
#include "engine/random.h"
#include "engine/task_system.h"
#include "platform/log.h"
#include "stage/collision/colli_ctrl_task.h"
#include "stage/event/event_interpreter.h"
#include "world/breakables/bonus_item_drop.h"
#include "world/breakables/komono_services.h"
#include "world/camera_point.h"
#include "world/props/broken_prop_puts.h"
#include "world/put_matrix.h"

namespace kwal {
namespace {

constexpr std::int32_t kBombeKind = 9;
constexpr std::int32_t kHukuroKind = 10;
constexpr std::int32_t kBombeBreakAnimation = 2;
constexpr std::int32_t kHukuroPuffEffect = 12;
constexpr float kBombeRadius = 2.0f;
constexpr float kHukuroRadius = 1.0f;
// Spheres of radius 2 set 4 apart just touch, so together they cover the prop from height 0 to 16.
constexpr float kBombeHeights[4] = {2.0f, 6.0f, 10.0f, 14.0f};

// Indexed by prop kind, so the order of rows matters. Each row holds the model, the hit radius and
// the offset from the prop's position to the centre of its hit sphere.
constexpr KomonoPropRow kRows[8] = {
    {426, 6.0f, {0.0f, 6.5f, 0.0f}},  {426, 6.0f, {0.0f, 6.5f, 0.0f}},  {426, 6.0f, {0.0f, 6.5f, 0.0f}},
    {407, 4.0f, {0.0f, 4.0f, 0.0f}},  {383, 1.2f, {0.0f, 1.2f, 0.0f}},  {490, 3.75f, {0.0f, 3.75f, 0.0f}},
    {3090, 2.5f, {0.0f, 2.5f, 0.0f}}, {3528, 3.0f, {0.0f, 3.3f, 0.0f}},
};

Matrix4 StaticModelMatrix(const KomonoRecord& r) {
  Matrix4 m = kIdentityMatrix;
  MatrixTranslateVec(r.position, &m);
  MatrixRotateZYX(static_cast<Angle16>(r.angle_z), static_cast<Angle16>(r.angle_y), &m,
                  static_cast<Angle16>(r.angle_x));
  MatrixScale(&m, r.scale.x, r.scale.y, r.scale.z);
  return m;
}

Vec3 Raised(const Vec3& p, const Vec3& by) { return {p.x + by.x, p.y + by.y, p.z + by.z}; }

}  // namespace

// Reads at fixed offsets up to +48 without a check of its own; `PutKomono` tests the size first.
// The two bytes at +34 are not read.
KomonoRecord::KomonoRecord(const PutBody& body)
    : kind(body.Int(0)),
      position(body.Position(4)),
      scale(body.Position(16)),
      angle_x(body.Half(28)),
      angle_y(body.Half(30)),
      angle_z(body.Half(32)),
      item(body.Half(36)),
      second_item(body.Half(38)),
      end(body.Point(40)) {}

std::int32_t KomonoRecord::DropType() const { return IsSecondDropPlay() ? second_item : item; }

// Null tells `PutKomono` that a kind has no row. Kinds 9 and 10 have none either, as they have
// tasks of their own.
const KomonoPropRow* GetKomonoPropRow(std::int32_t kind) {
  if (kind < 0 || kind >= 8) return nullptr;
  return &kRows[kind];
}

// The row is used without a null test, so `kind` must be 0 to 7.
TKomonoStatic::TKomonoStatic(const KomonoRecord& r)
    : model_matrix(StaticModelMatrix(r)),
      centre(Raised(r.position, GetKomonoPropRow(r.kind)->offset)),
      colli(GetKomonoPropRow(r.kind)->radius),
      record(r) {
  world = model_matrix;
}

// Breaking takes two calls: the first makes the effect and the item and sets `broken`, the next
// ends the task. The early return also keeps the broken prop from being registered for hits again.
void TKomonoStatic::ctrl() {
  if (IsCameraAtPathPoint(record.end) || broken != 0) {
    KillSelf();
    return;
  }
  if (IsColliObjShot(colli)) {
    platform::LogDebug("breakable prop of kind %d broken", record.kind);
    SpawnPropBreakEffect(record.kind, model_matrix);
    DropBonusItem(record.DropType(), model_matrix);
    broken = 1;
    return;
  }
  // Placing comes first because the word box step uses the view position. The object is placed
  // without being registered, and that is done by hand at the end.
  PlaceInCameraSpace(colli, centre, false);
  // A prop without an item gets no word box, but it can still be shot.
  if (record.item != 0) StepPropWordBox(colli, colli.view_position, &box_placed, false);
  registerCollisionObject(&colli);
}

void TKomonoStatic::disp() { DrawModelAt(GetKomonoPropRow(record.kind)->model, model_matrix); }

TKomonoBombe::TKomonoBombe(const KomonoRecord& r)
    : model_matrix(StaticModelMatrix(r)),
      colli{ColliObjTask(kBombeRadius), ColliObjTask(kBombeRadius), ColliObjTask(kBombeRadius),
            ColliObjTask(kBombeRadius)},
      record(r) {
  for (std::size_t i = 0; i < centres.size(); ++i)
    centres[i] = Raised(r.position, {0.0f, kBombeHeights[i], 0.0f});
  world = model_matrix;
}

// A hit on one of the four spheres breaks the whole prop. As in `TKomonoStatic`, the task ends on
// the call after the break.
void TKomonoBombe::ctrl() {
  if (IsCameraAtPathPoint(record.end) || broken != 0) {
    KillSelf();
    return;
  }
  for (ColliObjTask& sphere : colli) {
    if (!IsColliObjShot(sphere)) continue;
    platform::LogDebug("breakable prop of kind %d broken", record.kind);
    CreateBrokenDynamic(kBombeBreakAnimation, model_matrix);
    PlaySe(kTankCrashSound);
    DropBonusItem(record.DropType(), model_matrix);
    broken = 1;
    // Stops at the first sphere hit, so two hits in one frame still give one break and one item.
    break;
  }
  for (std::size_t i = 0; i < colli.size(); ++i) PlaceInCameraSpace(colli[i], centres[i]);
}

void TKomonoBombe::disp() { DrawModelAt(kBombeModel, model_matrix); }

TKomonoHukuro::TKomonoHukuro(const KomonoRecord& r) : colli(kHukuroRadius), record(r) {
  model_matrix = kIdentityMatrix;
  MatrixTranslateVec(r.position, &model_matrix);
  MatrixRotateYXZ(r.angle_y, r.angle_x, r.angle_z, &model_matrix);
  MatrixScale(&model_matrix, r.scale.x, r.scale.y, r.scale.z);
  world = model_matrix;
}

// Shots never remove this prop; each accepted one makes a puff, and only the end point ends the
// task.
void TKomonoHukuro::ctrl() {
  if (IsCameraAtPathPoint(record.end)) {
    KillSelf();
    return;
  }
  // The gap limits how often puffs come: after one, `frames` has to climb past `kHukuroPuffGap`
  // again.
  if (frames > kHukuroPuffGap && IsColliObjShot(colli)) {
    Matrix4 puff = model_matrix;
    // Maps a random value r to 2r - 1, so 0.75 shifts the puff by 0.5 along that axis.
    const float dx = 2.0f * NextRandomFloat() - 1.0f;
    const float dy = 2.0f * NextRandomFloat() - 1.0f;
    const float dz = 2.0f * NextRandomFloat() - 1.0f;
    MatrixTranslateVec({dx, dy, dz}, &puff);
    MatrixScale(&puff, 0.4f, 0.4f, 0.4f);
    CreateBrokenEffect(kHukuroPuffEffect, puff);
    PlaySe(kBulletSound);
    // The hit mark is cleared by hand because the prop lives on; left set, it would count as a new
    // shot after the gap.
    colli.flags &= ~kColliHitWaits;
    frames = 0;
    return;
  }
  PlaceInCameraSpace(colli, record.position);
  ++frames;
}

void TKomonoHukuro::disp() { DrawModelAt(kHukuroModel, model_matrix); }

// The two special kinds are tested before the table, which has no row for them. Kind 8 has neither
// a task nor a row, so it is reported and nothing is placed.
void PutKomono(const PutBody& body) {
  if (!body.Holds(kKomonoBodySize)) {
    ReportEventFileDamage("a breakable prop's put record is shorter than 48 bytes");
    return;
  }
  const KomonoRecord record(body);
  if (record.kind == kBombeKind) {
    SpawnTask<TKomonoBombe>(record);
  } else if (record.kind == kHukuroKind) {
    SpawnTask<TKomonoHukuro>(record);
  } else if (GetKomonoPropRow(record.kind) != nullptr) {
    SpawnTask<TKomonoStatic>(record);
  } else {
    ReportEventFileDamage("a breakable prop of kind " + std::to_string(record.kind) +
                          " has no prop row; nothing placed");
  }
}

}  // namespace kwal
