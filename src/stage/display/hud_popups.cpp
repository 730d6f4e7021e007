#include "stage/display/hud_popups.h"

#include "engine/angle_math.h"
#include "engine/task_state.h"
#include "gamestate/pulse_values.h"
#include "render2d/game_sheet.h"
#include "render2d/sheet_lerp.h"

namespace kwal {
namespace {

constexpr float kPopupDepth = 0.0001f;
constexpr float kComboY = 124.0f;
constexpr float kMissY = 69.0f;

float SinDegrees(float degrees) { return KzSin(static_cast<Angle16>(static_cast<int>(degrees * 65536.0f / 360.0f))); }

std::uint32_t White(std::uint32_t alpha) { return alpha << 24 | 0xffffffu; }

// The spark's curves from the side's combo counter down the screen's edge.
constexpr CurvePoint kSparkCurves[2][4] = {
    {{150, 55, 0}, {70, 145, 0}, {40, 300, 0}, {140, 400, 0}},
    {{490, 55, 0}, {570, 145, 0}, {600, 300, 0}, {500, 400, 0}},
};

}  // namespace

GameSprDispBaseClass::GameSprDispBaseClass(const HudRequest& served) : request(served) { AcquireGameSheet(); }

GameSprDispBaseClass::~GameSprDispBaseClass() { DropGameSheet(); }

bool GameSprDispBaseClass::Value(std::size_t i, std::int32_t* out) {
  if (i >= request.values.size()) {
    Kill();
    return false;
  }
  *out = request.values[i];
  return true;
}

float GameSprDispBaseClass::SideX() const { return request.side == 1 ? 577.0f : 65.0f; }

GameSprDispComboClass::GameSprDispComboClass(const HudRequest& served) : GameSprDispBaseClass(served) {
  AddState(this, &GameSprDispComboClass::Ctrl, 0, "&GameSprDispComboClass::Ctrl", this);
}

// Swells for 31 frames, then fades out at double size for 13.
void GameSprDispComboClass::Ctrl() {
  std::int32_t combo = 0;
  if (!Value(0, &combo)) return;
  if (phase == 0) {
    DrawGameComboDigits(combo, SideX(), kComboY, kPopupDepth, 1.0f + SinDegrees(static_cast<float>(frames * 3)),
                        White(0xff));
    if (++frames >= 31) SetPhase(1);
  } else {
    const int a = frames * 90 / 12;
    const auto alpha = static_cast<std::uint32_t>((1.0f - SinDegrees(static_cast<float>(a))) * 254.0f);
    DrawGameComboDigits(combo, SideX(), kComboY, kPopupDepth, 2.0f, White(alpha));
    if (++frames >= 13) Kill();
  }
}

GameSprDispComboBreakClass::GameSprDispComboBreakClass(const HudRequest& served) : GameSprDispBaseClass(served) {
  AddState(this, &GameSprDispComboBreakClass::Ctrl, 0, "&GameSprDispComboBreakClass::Ctrl", this);
}

void GameSprDispComboBreakClass::Ctrl() {
  std::int32_t combo = 0;
  if (!Value(0, &combo)) return;
  const auto alpha = static_cast<std::uint32_t>((1.0f - SinDegrees(static_cast<float>(frames * 4))) * 255.0f);
  DrawGameComboDigits(combo, SideX(), kComboY, kPopupDepth, 1.0f, White(alpha));
  if (++frames >= 21) Kill();
}

GameSprDispComboEffectClass::GameSprDispComboEffectClass(const HudRequest& served)
    : GameSprDispBaseClass(served) {
  AddState(this, &GameSprDispComboEffectClass::Ctrl, 0, "&GameSprDispComboEffectClass::Ctrl", this);
}

// Frames 0 to 46 are drawn; the last is a little past the curve's end.
void GameSprDispComboEffectClass::Ctrl() {
  const float t = static_cast<float>(frames) / 45.0f;
  const CurvePoint at = EvalBezier3(kSparkCurves[request.side == 1 ? 1 : 0], t);
  const float scale = t + 0.25f * GetBlinkLevel();
  const auto rotation = static_cast<std::int16_t>(frames * 33 * 65536 / 360);
  const auto alpha = static_cast<std::uint32_t>(127.0f * t + 127.0f);
  DrawGameComboEffect(at.x, at.y, 0.0f, scale, scale, rotation, static_cast<float>(alpha) / 255.0f, White(alpha));
  if (frames > 45) {
    Kill();
    return;
  }
  ++frames;
}

GameSprDispMissClass::GameSprDispMissClass(const HudRequest& served) : GameSprDispBaseClass(served) {
  AddState(this, &GameSprDispMissClass::Ctrl, 0, "&GameSprDispMissClass::Ctrl", this);
}

void GameSprDispMissClass::Ctrl() {
  if (frames % 20 < 10) DrawGameMiss(SideX(), kMissY, kPopupDepth, 1.0f);
  if (++frames >= 61) Kill();
}

StretchLook StretchPopupLook(int phase, int frames) {
  const float f = static_cast<float>(frames) / 15.0f;
  switch (phase) {
    case 0:
      return {static_cast<std::uint32_t>(255.0f * f), 1.0f + 4.0f * (1.0f - f), f};
    case 1:
      return {0xff, 1.0f, 1.0f};
    default:
      return {static_cast<std::uint32_t>(128.0f * (1.0f - f)), 1.0f + 4.0f * f, 1.0f - f};
  }
}

namespace {

// Phases of 16, 31 and 16 frames; false once the last has passed.
bool StepStretch(GameSprDispBaseClass& popup) {
  constexpr int kPhaseFrames[3] = {16, 31, 16};
  if (++popup.frames < kPhaseFrames[popup.phase]) return true;
  if (popup.phase == 2) return false;
  popup.SetPhase(popup.phase + 1);
  return true;
}

}  // namespace

GameSprDispRankClass::GameSprDispRankClass(const HudRequest& served) : GameSprDispBaseClass(served) {
  AddState(this, &GameSprDispRankClass::Ctrl, 0, "&GameSprDispRankClass::Ctrl", this);
}

void GameSprDispRankClass::Ctrl() {
  std::int32_t grade = 0;
  if (!Value(0, &grade)) return;
  if (request.floats.size() < 3) {
    Kill();
    return;
  }
  const StretchLook look = StretchPopupLook(phase, frames);
  DrawGameRank(grade, White(look.alpha), request.floats[0], request.floats[1], request.floats[2],
               look.width_scale, look.height_scale);
  if (!StepStretch(*this)) Kill();
}

GameSprDispSpeedClass::GameSprDispSpeedClass(const HudRequest& served) : GameSprDispBaseClass(served) {
  AddState(this, &GameSprDispSpeedClass::Ctrl, 0, "&GameSprDispSpeedClass::Ctrl", this);
}

void GameSprDispSpeedClass::Ctrl() {
  std::int32_t speed = 0;
  if (!Value(0, &speed)) return;
  if (request.floats.size() < 3) {
    Kill();
    return;
  }
  const StretchLook look = StretchPopupLook(phase, frames);
  DrawGameSpeed(speed, request.floats[0], request.floats[1], request.floats[2], look.width_scale,
                look.height_scale, White(look.alpha));
  if (!StepStretch(*this)) Kill();
}

bool SpawnHudPopup(const HudRequest& request) {
  switch (request.type) {
    case kHudCombo:
      return SpawnTask<GameSprDispComboClass>(request) != nullptr;
    case kHudComboBreak:
      return SpawnTask<GameSprDispComboBreakClass>(request) != nullptr;
    case kHudComboEffect:
      return SpawnTask<GameSprDispComboEffectClass>(request) != nullptr;
    case kHudMiss:
      return SpawnTask<GameSprDispMissClass>(request) != nullptr;
    case kHudRank:
      return SpawnTask<GameSprDispRankClass>(request) != nullptr;
    case kHudSpeed:
      return SpawnTask<GameSprDispSpeedClass>(request) != nullptr;
    default:
      return false;
  }
}

}  // namespace kwal
