/*
 * Credits shots to a side, places collision objects, steps word boxes and spawns break effects,
 * keeping no state of its own between calls. What lasts lives in the caller's collision object:
 * its positions, its flag word and its word box id. The screen test takes a camera-space point, so
 * a prop's view position must be current before its word box is stepped.
 */
#include "world/breakables/komono_services.h"

#include <array>

#include "app/sound/sound_effects.h"
#include "engine/task_system.h"
#include "gamestate/play_kind.h"
#include "render3d/render_core.h"
#include "stage/camera/camera_task.h"
#include "stage/collision/colli_ctrl_task.h"
#include "stage/side_record.h"
#include "typing/colli_obj_task.h"
#include "typing/word_box_commands.h"
#include "typing/word_box_mgr.h"
#include "typing/word_list_slots.h"
#include "world/components/komono_cube.h"
#include "world/props/broken_prop_puts.h"
#include "world/put_matrix.h"

namespace kwal {
namespace {

struct PropBreakRow {
  std::int32_t dynamic;
  std::int32_t fcv;
  std::int32_t sound;
};

// Indexed by prop kind, so the order of the rows matters: kind 3 spawns dynamic 4 and plays the
// cardboard sound, with no fcv effect.
constexpr std::array<PropBreakRow, 8> kPropBreaks = {{
    {15, 5, 7409321},  // drums: "media\drum_crash.aif"
    {15, 5, 7409321},
    {15, 5, 7409321},
    {4, kNoPropEffect, kCardboardSound},
    {1, kNoPropEffect, 7343785},  // "media\baketu.aif"
    {5, kNoPropEffect, kCardboardSound},
    {6, kNoPropEffect, 2890665},  // "media\monitor.aif"
    {30, 5, kTankCrashSound},
}};

struct FragmentRow {
  Vec3 offset;
  Vec3 size;
  std::int32_t turn_x, turn_y;
  std::int32_t model;
};

constexpr Vec3 kSmallPiece = {1.2f, 1.2f, 0.5f};
constexpr Vec3 kLargePiece = {2.5f, 2.5f, 2.5f};
constexpr std::array<FragmentRow, 8> kFragments = {{
    {{2.1913f, 0.3211f, 3.5415f}, kSmallPiece, 0, 0, 498},
    {{-0.5725f, -0.0929f, 3.531f}, kSmallPiece, 0, 0, 497},
    {{-2.6343f, -2.528f, -2.758f}, kLargePiece, 0, 0x8000, 494},
    {{3.5387f, -0.0705f, -2.3883f}, kSmallPiece, 0, -0x4000, 495},
    {{2.1919f, 3.5331f, 0.3186f}, kSmallPiece, 0x4000, 0, 498},
    {{2.9113f, -2.8304f, -2.8064f}, kLargePiece, 0, 0x8000, 493},
    {{2.4592f, 2.7778f, 2.4883f}, kLargePiece, 0, 0, 492},
    {{-2.8027f, 2.6476f, 2.6877f}, kLargePiece, 0, 0, 491},
}};

}  // namespace

// The hit flag is left set, so a second call for the same hit credits the side again. Returning at
// the first match gives one credit even when both sides have their bit set.
bool IsColliObjShot(ColliObjTask& object) {
  if ((object.flags & kColliHitWaits) == 0) return false;
  const WordBoxMgrClass* manager = GetWordBoxMgr();
  const std::array<int, 2> sides = manager != nullptr ? manager->serve_order : std::array<int, 2>{0, 1};
  for (const int side : sides) {
    // The side serves as a shift count and a record index, so other values are passed over.
    if (side != 0 && side != 1) continue;
    if ((object.flags & (1u << side)) == 0) continue;
    ++GetSideRecord(side).hits_this_frame;
    return true;
  }
  return false;
}

void PlaceInCameraSpace(ColliObjTask& object, const Vec3& centre, bool register_it) {
  object.position = centre;
  object.view_position = CameraViewPoint(centre);
  if (register_it) registerCollisionObject(&object);
}

bool IsOnPropScreen(const Vec3& view) {
  if (!(view.z < 0.0f)) return false;
  const auto w = static_cast<float>(KzGetVirtualScreenWidth());
  const auto h = static_cast<float>(KzGetVirtualScreenHeight());
  // z is negative here, so a positive x moves right and a positive y moves up. At 640 by 480 the
  // point (1, 1, -4) lands at (480, 80), while x = 2 gives 640, just off screen.
  const float sx = w / 2.0f - w * view.x / view.z;
  const float sy = w * view.y / view.z + h / 2.0f;
  return sx >= 0.0f && sx < w && sy >= 0.0f && sy < h;
}

void StepPropWordBox(ColliObjTask& object, const Vec3& view, std::uint8_t* placed, bool hidden) {
  const bool on_screen = IsOnPropScreen(view);
  if (object.word_box_id == -1) {
    if (!on_screen) return;
    object.AttachWordBox(kPropWordListKind);
    *placed = 1;
    // The byte is already set even if no box was given; the id is then still -1 and the next
    // on-screen call tries again.
    if (object.word_box_id == -1) return;
    SetWordBoxFlags(object.word_box_id, kPropWordBoxFlags);
    if (hidden) ShowWordBox(object.word_box_id, false);
    return;
  }
  ShowWordBox(object.word_box_id, on_screen && GetWordDisplayFlag() != 0);
}

bool IsSecondDropPlay() { return GetPlayKind() != 0; }

void SpawnPropBreakEffect(std::int32_t prop_kind, const Matrix4& matrix) {
  if (prop_kind < 0 || prop_kind >= static_cast<std::int32_t>(kPropBreaks.size())) return;
  const PropBreakRow& row = kPropBreaks[static_cast<std::size_t>(prop_kind)];
  if (row.dynamic != kNoPropEffect) CreateBrokenDynamic(row.dynamic, matrix);
  if (row.fcv != kNoPropEffect) {
    Matrix4 scaled = matrix;
    MatrixScale(&scaled, 1.0f, 1.0f, 1.0f);
    CreateBrokenEffect(row.fcv, scaled);
  }
  if (row.sound != kNoPropEffect) PlaySe(row.sound);
}

void SpawnBoxFragments(const Vec4& centre, const Vec4& velocity, std::int32_t angle_x, std::int32_t angle_y,
                       std::int32_t angle_z) {
  for (const FragmentRow& piece : kFragments) {
    // The offsets are added along the world axes; the box's angles turn each piece only about
    // itself.
    const Vec3 at = {centre.x + piece.offset.x, centre.y + piece.offset.y, centre.z + piece.offset.z};
    SpawnTask<TKomonoCube>(piece.size.x, piece.size.y, piece.size.z, at, angle_x + piece.turn_x,
                           angle_y + piece.turn_y, angle_z, velocity, piece.model);
  }
  PlaySe(kCardboardSound);
}

}  // namespace kwal
