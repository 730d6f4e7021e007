/*
 * Runs a car that drives in on its own animation, then stands still while its doors open. Camera
 * points move door_state from 0 (driving) to 1 and 2, the two door animations. ctrl advances the
 * animations, and disp turns the state into matrices with PlaceParts before drawing. The shadows
 * work from those same matrices, so they follow the drawn car.
 */
#include "world/props/kuruma.h"

#include "app/models/model_banks.h"
#include "app/shadows/shadow_manager.h"
#include "app/shadows/shadow_registry.h"
#include "engine/task_system.h"
#include "engine/vector_math.h"
#include "platform/log.h"
#include "render3d/render_core_transforms.h"
#include "world/camera_point.h"
#include "world/props/prop_support.h"
#include "world/put_cancel.h"

namespace kwal {
namespace {

constexpr CameraPoint kDoorsOpening{26, 0.0f};
constexpr CameraPoint kDoorsOpen{27, 0.0f};
constexpr CameraPoint kCarGone{18, 120.0f};
constexpr Vec3 kRightDoorOffset{8.599236f, -3.333914f, -8.887898f};
constexpr Vec3 kLeftDoorOffset{-8.599238f, -3.333914f, -8.887902f};
constexpr Vec3 kParkedBody{3.188643f, 11.478062f, 89.13309f};
constexpr Vec3 kParkedWheels[4] = {{-4.76598f, 3.811762f, 101.82379f},
                                   {-4.756377f, 3.811762f, 72.5574f},
                                   {11.117475f, 3.811762f, 72.557396f},
                                   {11.117292f, 3.811762f, 101.82379f}};
constexpr int kBodyShadowKind = 15;
constexpr int kWheelShadowKind = 16;
constexpr std::int32_t kBodyPart = 4;

}  // namespace

TKuruma::TKuruma(const PutBody& record) : DynamicClass(record.Int(0)) {
  PlaceParts();
  // The shadow is given the address of the matrix, not a copy, so body and wheels must stay in
  // place while it is registered.
  shadows[0] = AddShadowObject(kBodyShadowKind, &body);
  for (std::size_t i = 0; i < wheels.size(); ++i)
    shadows[i + 1] = AddShadowObject(kWheelShadowKind, &wheels[i]);
  RegisterShadowPutter(this);
}

TKuruma::~TKuruma() {
  // The shadows refer to matrices inside this object, so they are removed before those go away. An
  // entry may be null.
  for (CShadowObject* shadow : shadows) {
    if (shadow != nullptr) RemoveShadowObject(shadow);
  }
  UnregisterShadowPutter(this);
}

void TKuruma::ctrl() {
  if (IsCameraAtPathPoint(kDoorsOpening) && door_state != 1) {
    door_state = 1;
    platform::LogDebug("car: doors opening, its drive %s", IsAtEnd() ? "over" : "not over");
  }
  // Tested after the first door point, so state 2 wins if both hold in one step.
  if (IsCameraAtPathPoint(kDoorsOpen) && door_state != 2) {
    door_state = 2;
    platform::LogDebug("car: doors in their second animation");
  }
  if (IsCameraAtPathPoint(kCarGone)) {
    platform::LogDebug("car: end point reached, its doors %s",
                       second_door.IsAtEnd() ? "open" : "still opening");
    KillSelf();
    return;
  }
  AdvanceTime(1.0f);
  // The second door animation does not advance until state 2, so it starts from its own beginning.
  if (door_state == 2) second_door.AdvanceTime(1.0f);
  if (door_state == 1) first_door.AdvanceTime(1.0f);
}

// In state 0 the car's animation gives the wheels as parts 0 to 3 and the body as part 4, and the
// doors hang at fixed offsets from the body. In the other states body and wheels take fixed parked
// places, and the doors come from the current door animation.
void TKuruma::PlaceParts() {
  if (door_state == 0) {
    for (std::size_t i = 0; i < wheels.size(); ++i) {
      wheels[i] = kIdentityMatrix;
      EvalPartMatrix(&wheels[i], static_cast<std::int32_t>(i));
    }
    body = kIdentityMatrix;
    EvalPartMatrix(&body, kBodyPart);
    doors[0] = body;
    // Starts from a copy of the body matrix, so the offset runs along the car's own axes and the
    // door turns with it.
    MatrixTranslate(&doors[0], kRightDoorOffset.x, kRightDoorOffset.y, kRightDoorOffset.z);
    doors[1] = body;
    MatrixTranslate(&doors[1], kLeftDoorOffset.x, kLeftDoorOffset.y, kLeftDoorOffset.z);
    return;
  }
  body = TranslationTo(kParkedBody);
  const CKurumaDoor& door = door_state == 1 ? first_door : second_door;
  for (std::size_t i = 0; i < doors.size(); ++i) {
    doors[i] = kIdentityMatrix;
    door.EvalPartMatrix(&doors[i], static_cast<std::int32_t>(i));
  }
  for (std::size_t i = 0; i < wheels.size(); ++i) {
    wheels[i] = TranslationTo(kParkedWheels[i]);
    // Wheels 2 and 3 stand on the other side of the car, so they get a half turn.
    if (i >= 2) MatrixRotateY(0x8000, &wheels[i]);
  }
}

void TKuruma::disp() {
  // Set before PlaceParts, so a cancelled event already shows the parked car in this frame.
  if (IsEventCancelFrame()) door_state = 2;
  PlaceParts();
  for (const Matrix4& wheel : wheels) DrawModelAt(kKurumaWheelModel, wheel);
  DrawModelAt(kKurumaBodyModel, body);
  if (door_state == 0) {
    DrawModelAt(kKurumaRightDoorModel, doors[0]);
    DrawModelAt(kKurumaLeftDoorModel, doors[1]);
  } else if (door_state == 1) {
    // The first door animation keeps its doors the other way round.
    DrawModelAt(kKurumaLeftDoorModel, doors[1]);
    DrawModelAt(kKurumaRightDoorModel, doors[0]);
  } else {
    DrawModelAt(kKurumaLeftDoorModel, doors[0]);
    DrawModelAt(kKurumaRightDoorModel, doors[1]);
  }
}

void TKuruma::PutShadow() {
  for (CShadowObject* shadow : shadows) {
    if (shadow == nullptr) continue;
    // Each shadow needs its own caster's matrix as the world matrix before it is drawn.
    KzSetWorldMatrix(*static_cast<const Matrix4*>(shadow->caster_data()));
    shadow->Draw();
  }
}

}  // namespace kwal
