/*
 * Runs each side's hit effect from a countdown kept in the side's record. StartDamageEffect copies
 * the pending hit into the effect and plays its sound; DrawDamageEffect, called once a frame,
 * counts down from 60, draws, plays the hurt voice and ends the effect. The same counter selects
 * the flip-book model, so timing and picture can't drift apart.
 */
#include "stage/hud/damage_effect.h"

#include <iterator>

#include "app/pause/game_state_stack.h"
#include "gamestate/sound_ids.h"
#include "gamestate/stage_number.h"
#include "stage/effects/effect_hooks.h"
#include "stage/side_record.h"

namespace kwal {
namespace {

constexpr int kFramesPerSecond = 60;
// The countdown drops before drawing, so the first frame drawn has 59 left and the fifth has 55.
constexpr int kHurtVoiceFrame = 55;
constexpr int kNoEffectStage = 19;
constexpr int kBoundEffectKind = 13;
constexpr float kEffectDepth = -1.02f;
constexpr float kMirrorDepth = -1.05f;

constexpr DamageKindRow kSlash = {566, 0.13f, 0.13f, 15, 0x2E0EA9};
constexpr DamageKindRow kClaw = {566, 0.1f, 0.1f, 27, 0x60EA9};
constexpr DamageKindRow kClawMirrored = {566, -0.1f, -0.1f, 27, 0x60EA9};
constexpr DamageKindRow kBlow = {623, 0.13f, 0.13f, 25, 0x90EA9};
constexpr DamageKindRow kBound = {566, 0.09f, 0.06f, 15, 0x2B0EA9};
constexpr DamageKindRow kHit = {566, 0.13f, 0.13f, 15, 0x90EA9};
constexpr DamageKindRow kSplash = {593, 0.221f, 0.13f, 30, 0x2C0EA9};
constexpr DamageKindRow kSplashSmall = {593, 0.13f, 0.13f, 30, 0x2C0EA9};
constexpr DamageKindRow kFan = {623, 0.13f, 0.13f, 25, 0x2C0EA9};

// Indexed by kind, 0 to 17: the order is the meaning, and the kind numbers tested further down
// depend on it.
constexpr const DamageKindRow* kKinds[] = {
    &kSlash, &kSlash, &kClaw, &kClaw, &kClaw,  &kClawMirrored, &kClawMirrored, &kClawMirrored, &kBlow,
    &kBlow,  &kBlow,  &kBlow, &kBlow, &kBound, &kHit,          &kSplash,       &kSplashSmall,  &kFan,
};

// Hurt voices by player-count mode and side, each list ended by -1.
constexpr std::int32_t kVoicesMode0[2][4] = {{0x100FA9, 0x110FA9, -1}, {0x120FA9, 0x130FA9, -1}};
constexpr std::int32_t kVoicesMode1[2][4] = {{0x140FA9, 0x150FA9, 0x160FA9, -1},
                                             {0x170FA9, 0x180FA9, 0x190FA9, -1}};
constexpr std::int32_t kVoicesMode2Side1[4] = {0x1A0FA9, 0x1B0FA9, 0x1C0FA9, -1};

// Angles are 16-bit, 65536 to a full turn: 0x4000 is a quarter, 5461 about 30 degrees, and 0xEC00
// is 5120 turned the other way.
int KindAngle(int kind) {
  switch (kind) {
    case 9:
    case 12:
      return 5120;
    case 10:
      return 0xEC00;
    case 11:
      return 0x4000;
    case 17:
      return 5461;
    default:
      return 0;
  }
}

// Mode 2 has its own list only for side 1; side 0 then shares the list of mode 1, as does any
// other mode but 0.
const std::int32_t* VoiceList(int side, int mode) {
  if (mode == 0) return kVoicesMode0[side];
  if (mode == 2 && side == 1) return kVoicesMode2Side1;
  return kVoicesMode1[side];
}

int Side(int side) { return side == 1 ? 1 : 0; }

}  // namespace

const DamageKindRow* FindDamageKind(int kind) {
  if (kind < 0 || kind >= static_cast<int>(std::size(kKinds))) return nullptr;
  return kKinds[kind];
}

void StartDamageEffect(int side) {
  side = Side(side);
  SideDamageEffect& effect = GetSideRecord(side).damage_effect;
  // A hit during a running effect neither restarts nor replaces it.
  if (effect.active != 0) return;
  const int sides = GetSideGlobals().sides_in_game;
  effect.frames = kFramesPerSecond;
  effect.active = 1;
  effect.sides_at_hit = sides;
  effect.screen_x = sides == 2 ? (side == 0 ? -0.22f : 0.22f) : 0.0f;
  // The low byte is the kind and the high byte, left in place, is already a 16-bit angle: 0x4003
  // means kind 3 rolled by a quarter turn.
  effect.kind = effect.source & 0xff;
  effect.roll = effect.source & 0xff00;
  effect.penalty = effect.time_penalty;
  if (const DamageKindRow* row = FindDamageKind(effect.kind)) PlaySeByKey(row->sound);
}

void StopDamageEffect(int side) {
  SideDamageEffect& effect = GetSideRecord(Side(side)).damage_effect;
  effect.active = 0;
  effect.frames = 0;
}

std::vector<OverlayModelPlacement> DamageEffectModels(const SideDamageEffect& effect) {
  std::vector<OverlayModelPlacement> models;
  const DamageKindRow* row = FindDamageKind(effect.kind);
  if (effect.active == 0 || row == nullptr || effect.kind == kBoundEffectKind) return models;
  // A row shorter than 60 frames stops drawing early while the countdown goes on. With 15 frames,
  // nothing is drawn once 45 are left.
  if (effect.frames <= kFramesPerSecond - row->frames) return models;
  const float s = effect.sides_at_hit == 2 ? row->scale_two_sides : row->scale_one_side;
  const float m = effect.kind == 2 || effect.kind == 5 ? -1.0f : 1.0f;
  OverlayModelPlacement main;
  // With base 566, 59 frames left gives model 567 and 46 left gives 580.
  main.model = row->model_base + kFramesPerSecond - effect.frames;
  main.x = effect.screen_x;
  main.z = kEffectDepth;
  if (effect.kind >= 5 && effect.kind <= 7) main.y = -0.1f;
  main.rotation_z = KindAngle(effect.kind);
  main.roll = effect.roll;
  main.scale_x = main.scale_z = s * m;
  main.scale_y = s;
  models.push_back(main);

  // A second copy for some kinds. It starts without the main model's turn, roll and y offset; each
  // case sets what it needs.
  OverlayModelPlacement again;
  again.model = main.model;
  again.x = effect.screen_x;
  again.z = kEffectDepth;
  again.scale_x = again.scale_y = again.scale_z = s;
  switch (effect.kind) {
    case 4:
    case 7:
      // The slightly different depth keeps the flipped copy out of the main model's plane.
      again.z = kMirrorDepth;
      again.scale_x = again.scale_z = -s * m;
      models.push_back(again);
      break;
    case 12:
      again.rotation_z = 0xEC00;
      models.push_back(again);
      break;
    case 17:
      for (int copy = 0; copy < 6; ++copy) {
        // Six copies a sixth of a turn apart: 5461, 16383, 27305 and on to 60071.
        again.rotation_z = (5461 + 10922 * copy) & 0xffff;
        models.push_back(again);
      }
      break;
    default:
      break;
  }
  return models;
}

std::int32_t NextHurtVoice(int side, int player_count_mode, std::int32_t* index) {
  const std::int32_t* list = VoiceList(Side(side), player_count_mode);
  // The index may come from a longer list: 2, left by a three-voice list, meets the -1 of a
  // two-voice one and starts again at 0.
  if (*index < 0 || *index > 3 || list[*index] == -1) *index = 0;
  const std::int32_t voice = list[*index];
  ++*index;
  if (list[*index] == -1) *index = 0;
  return voice;
}

void DrawDamageEffect(int side) {
  side = Side(side);
  if (GetStageNumber() == kNoEffectStage) return;
  SideDamageEffect& effect = GetSideRecord(side).damage_effect;
  if (effect.active == 0) return;
  if (IsTopStateBelow(2)) --effect.frames;
  // Also ends when a side has joined since the hit, because position and scale were chosen for
  // fewer sides.
  if (effect.frames <= 0 || GetSideGlobals().sides_in_game > effect.sides_at_hit) {
    StopDamageEffect(side);
    return;
  }
  const bool unpaused = IsTopStateBelow(1);
  if (effect.kind == kBoundEffectKind) {
    // Only the first counted frame creates the effect; later frames of this kind draw nothing
    // here.
    if (effect.frames == kFramesPerSecond - 1 && unpaused) {
      const float scale = effect.sides_at_hit == 2 ? kBound.scale_two_sides : kBound.scale_one_side;
      Effects().CreateFcvFlagEffect(&effect.active, {effect.screen_x, 0.0f, kEffectDepth}, EffectAngles{},
                                    scale);
    }
  } else {
    for (const OverlayModelPlacement& model : DamageEffectModels(effect)) DrawOverlayModel(model);
  }
  if (effect.frames == kHurtVoiceFrame && unpaused) {
    PlaySeByKey(NextHurtVoice(side, GetSideGlobals().player_count_mode, &effect.hurt_voice_index));
  }
}

}  // namespace kwal
