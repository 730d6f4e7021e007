/*
 * Keeps a fixed table of model sets, each naming a camera path bank, model banks and view
 * settings. LoadCharacterModelSet requests the banks, PutCharacterModelSet then aims the camera
 * and sets the background once the path bank is there, and ReleaseCharacterModelSet asks for the
 * path bank's release. A set number outside the table makes all three do nothing.
 */
#include "stage/camera/character_model_sets.h"

#include "engine/load_requests.h"
#include "gamestate/stage_number.h"
#include "stage/background/bg_state.h"
#include "stage/camera/camera_aim.h"
#include "stage/camera/camera_paths.h"
#include "stage/camera/camera_task.h"

namespace kwal {

namespace {

// A set's number is its position here, counted from 0. Each model bank list must end in -1, where
// loading stops.
constexpr CharacterModelSet kSets[kCharacterModelSetCount] = {
    // clang-format off
    {11, 193, {57, 66, 7, -1},          -1, 0, 6,  {0, 0}, 3000.0f},
    {24, 322, {34, -1},                  5, 1, 1,  {1, 6}, 10000.0f},
    {6,  139, {58, 60, -1},             -1, 5, 18, {0, 0}, 3000.0f},
    {6,  146, {57, -1},                 -1, 5, 3,  {0, 0}, 3000.0f},
    {2,  23,  {35, 38, 37, 67, 65, -1}, -1, 1, 16, {1, 1}, 10000.0f},
    {3,  58,  {69, 40, 43, -1},         -1, 2, 29, {0, 0}, 3000.0f},
    {2,  24,  {39, -1},                 -1, 1, 19, {0, 0}, 3000.0f},
    {6,  140, {60, -1},                 -1, 5, 19, {0, 0}, 3000.0f},
    // The tutorial's backdrops: the demo corridor's models seen along the
    // corridor's rail (1), around its circle (2) or from its still pose (3).
    // Set 11 shares set 9's, 10's and 12's banks and differs only in its
    // path, so it needs no load of its own.
    {1,  2,   {57, 66, 7, -1},          -1, 0, 6,  {0, 0}, 3000.0f},
    {1,  1,   {57, -1},                 -1, 0, 6,  {0, 0}, 3000.0f},
    {1,  2,   {57, -1},                 -1, 0, 6,  {0, 0}, 3000.0f},
    {1,  3,   {57, -1},                 -1, 0, 6,  {0, 0}, 3000.0f},
    {1,  2,   {57, -1},                 -1, 0, 6,  {0, 0}, 3000.0f},
    {1,  1,   {57, 66, -1},             -1, 0, 6,  {0, 0}, 3000.0f},
    {1,  2,   {57, 66, -1},             -1, 0, 6,  {0, 0}, 3000.0f},
    // clang-format on
};

}  // namespace

const CharacterModelSet* GetCharacterModelSet(int32_t n) {
  return n >= 0 && n < kCharacterModelSetCount ? &kSets[n] : nullptr;
}

void LoadCharacterModelSet(int32_t n) {
  const CharacterModelSet* set = GetCharacterModelSet(n);
  if (set == nullptr) return;
  RequestCpBankLoad(set->path_bank);
  for (int32_t bank : set->model_banks) {
    if (bank < 0) break;
    RequestMdlBankLoad(bank);
  }
  // Takes effect at once, ahead of the requested banks, and the value is global: the set loaded
  // last decides it.
  SetCameraFarClip(set->far_clip);
}

void ReleaseCharacterModelSet(int32_t n) {
  // Only the path bank is given back; the model banks and the far clip stay as they are. Several
  // sets name the same path bank, so check that none of them is still in use.
  if (const CharacterModelSet* set = GetCharacterModelSet(n)) RequestCpBankRelease(set->path_bank);
}

void PutCharacterModelSet(int32_t n, float time) {
  const CharacterModelSet* set = GetCharacterModelSet(n);
  if (set == nullptr) return;
  const int16_t stage = GetStageNumber();
  // The set's stage number stands in only while the calls below run, and the real one returns at
  // the end; an early return in between would leave the wrong stage set. The background area
  // written next is not put back.
  SetStageNumber(set->stage_value);
  BackgroundArea() = {set->camera_values[0], set->camera_values[1]};
  // Until the bank has loaded, camera and background stay as they were, so the call has to be
  // repeated.
  if (IsCameraPathBankLoaded(set->path_bank)) {
    AimCameraAlongPath(set->path_track, time);
    // Set again here because loading another set may have changed the global far clip since.
    SetCameraFarClip(set->far_clip);
    if (set->background_area == -1) {
      SetDefaultBGParts();
    } else {
      SetBGArea(set->background_area);
    }
  }
  SetStageNumber(stage);
}

}  // namespace kwal
