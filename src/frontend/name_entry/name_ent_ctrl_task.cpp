#include "frontend/name_entry/name_ent_ctrl_task.h"

#include <algorithm>

#include "app/input/keyboard_channels.h"
#include "app/models/model_banks.h"
#include "app/pause/game_state_stack.h"
#include "app/sound/sound_effects.h"
#include "app/sound/sound_streams.h"
#include "engine/load_queue.h"
#include "engine/load_requests.h"
#include "engine/matrix_stack.h"
#include "engine/random.h"
#include "engine/task_state.h"
#include "gamestate/key_sounds.h"
#include "platform/log.h"
#include "render2d/sprite_put.h"
#include "render3d/scene_lights.h"
#include "stage/camera/camera_task.h"
#include "stage/stage_play_globals.h"

namespace kwal {
namespace {

constexpr int kSpriteBanks[] = {24, 27, 36, 11};
constexpr int kModelBanks[] = {4, 3};
constexpr int kNameEntryMusic = 20;
constexpr float kFieldOfView = 42.0f;

constexpr std::int32_t kSpinFrames = 60;
constexpr std::int32_t kSpinSpeed = 8192;  // an eighth of a turn a frame
constexpr std::int32_t kSpinSlowdown = 128;
constexpr std::int32_t kSpinTurns = 4;
constexpr std::int32_t kFullTurn = 65536;

constexpr std::uint16_t kAnchorTopLeft = 5;
constexpr std::uint16_t kAnchorCentre = 10;
constexpr std::uint16_t kFullScreenAnchor = 0x4005;
constexpr float kBackDepth = 100.3f;
constexpr float kTitleDepth = 100.0f;
constexpr float kElementDepth = 0.0001f;
constexpr float kFrontDepth = 0.00002f;

constexpr int kBackgroundSprite = 484;
constexpr int kTitleSprite = 497;
constexpr int kPanelSprites[kNameEntrySides] = {498, 499};
constexpr int kFirstRowNumberSprite = 825;
constexpr int kPlaceMark = 500;
constexpr int kEnteringPlaceMark = 501;
constexpr int kFirstFlashSprite[kNameEntrySides] = {486, 491};
constexpr int kFlashPictures = 5;
constexpr int kFlashFramesEach = 2;
constexpr float kKeyFlashScale = 1.5f;

// The clock stands as time mode's play clock does, its rim round the
// hundredths and right of the seconds (between the two sides' panels): the
// rim and hub, a second mark running round the rim as the hand, and a quarter
// mark for each sector of time left.
constexpr float kClockX = 360.0f;
constexpr float kClockY = 392.0f;
constexpr int kClockFace = 1446;
constexpr int kClockHub = 1450;
constexpr int kClockHand = 1451;
constexpr int kClockSectorMark = 1452;
constexpr int kClockSectors = 5;
constexpr int kFirstSecondsDigit = 1462;
constexpr int kFirstHundredthsDigit = 1485;
constexpr int kHundredthsSeparator = 1495;
constexpr int kFadeSprite = 62;

constexpr std::uint32_t kClockBlue = 0xFF0082FF;
constexpr std::uint32_t kClockYellow = 0xFFFFF000;
constexpr std::uint32_t kClockRed = 0xFFDC1E1E;
constexpr std::uint32_t kClockFlicker = 0xFFFF2020;

std::array<Initials, kNameEntrySides> g_last_initials = {kDefaultInitials, kDefaultInitials};
bool g_finished = false;

float BlinkAlpha(std::int32_t frames) {
  const std::int32_t phase = frames % 60;
  return phase < 30 ? static_cast<float>(phase) / 30.0f : static_cast<float>(60 - phase) / 30.0f;
}

}  // namespace

std::array<Initials, kNameEntrySides>& LastNameEntryInitials() { return g_last_initials; }
bool& NameEntryFinished() { return g_finished; }

std::uint32_t NameClockColour(std::int32_t time_left, std::int32_t frames) {
  if (time_left >= 30 * 60) return kClockBlue;
  if (time_left >= 15 * 60) return kClockYellow;
  return frames % 4 != 0 ? kClockFlicker : kClockRed;
}

void CNameEntChar::StartSpin() {
  spinning = true;
  pressed = true;
  countdown = kSpinFrames;
  speed = kSpinSpeed;
  turns = 0;
}

void CNameEntChar::Step() {
  if (spinning && !pressed) {
    if (--countdown > 0) speed -= kSpinSlowdown;
    angle += speed;
    while (angle >= kFullTurn) {
      angle -= kFullTurn;
      if (++turns >= kSpinTurns) {
        angle = 0;
        spinning = false;
        break;
      }
    }
  }
  scale = spinning ? 1.2f : (lit ? 1.0f : 0.8f);
}

void CNameEntChar::Draw() const {
  KzLoadIdentity();
  KzTranslate(x, y, z);
  KzRotateY(static_cast<Angle16>(angle));
  KzScale(scale, scale, scale);
  DrawModel(model);
}

NameEntCtrlTask::NameEntCtrlTask(std::int32_t row0, std::int32_t row1)
    : board(MakeNameEntryBoard(row0, row1)) {
  for (int entry = 0; entry < kNameLetterCount; ++entry) {
    const NameLetterKey& key = NameLetterKeys()[entry];
    CNameEntChar& letter = letters[entry];
    letter.model = key.model;
    letter.x = key.x;
    letter.y = key.y;
    letter.z = key.z;
    letter.scale = 1.0f;
  }
  ClearTypedKeyQueues();
  for (int bank : kSpriteBanks) RequestSprBankLoad(bank);
  for (int bank : kModelBanks) RequestMdlBankLoad(bank);
  DrainLoadQueue();
  SetLightEnableFlag(0, true);
  SetLightType(0, kLightDirectional);
  SetLightDirectionAngles(0x4000, 0x4000, 0);
  SetLightDiffuse(0, 1.0f, 1.0f, 1.0f);
  SetLightAmbient(0, 0.5f, 0.5f, 0.5f);
  ApplySceneLights();
  StartBgm(kNameEntryMusic);
  platform::LogInfo("name entry: side 0 row %d, side 1 row %d", board.sides[0].row, board.sides[1].row);
  AddState(this, &NameEntCtrlTask::Ctrl, 1, "&NameEntCtrlTask::Ctrl", this);
  AddState(this, &NameEntCtrlTask::Put, 65540, "&NameEntCtrlTask::Put", this);
  AddState(this, &NameEntCtrlTask::PostCtrl, 131073, "&NameEntCtrlTask::PostCtrl", this);
}

NameEntCtrlTask::~NameEntCtrlTask() {
  if (!finished_) {
    for (int bank : kSpriteBanks) RequestSprBankRelease(bank);
  }
}

void NameEntCtrlTask::ReadSide(int side_index) {
  NameEntrySide& side = board.sides[side_index];
  side.last_placed = -1;
  if (side.row < 0 || side.done) return;
  const int letter = NameLetterOfChar(NextTypedChar(side_index));
  if (letter < 0) return;
  side.key_letter = letter;
  CNameEntChar& key = letters[letter];
  key.lit = true;
  key.StartSpin();
  PlaySe(GetKeySoundId(side_index, StdRand() % 3));
  const NameLetterKey& place = NameLetterKeys()[letter];
  SpawnTask<NameFlashTask>(side_index, static_cast<float>(place.flash_x), static_cast<float>(place.flash_y),
                           kElementDepth, kKeyFlashScale, 1.0f);
  ApplyNameLetter(side, letter);
  if (side.last_placed >= 0) {
    SpawnTask<NameFlashTask>(side_index, static_cast<float>(352 * side_index + 112 + 32 * side.last_placed),
                             408.0f, kElementDepth, 1.0f, 1.0f);
  }
  if (side.done) {
    platform::LogInfo("name entry: side %d enters %d %d %d", side_index, side.initials[0], side.initials[1],
                      side.initials[2]);
  }
}

void NameEntCtrlTask::Finish() {
  for (int bank : kSpriteBanks) RequestSprBankRelease(bank);
  for (int side = 0; side < kNameEntrySides; ++side) g_last_initials[side] = board.sides[side].initials;
  g_finished = true;
  finished_ = true;
  platform::LogInfo("name entry: finished");
  KillSelf();
}

void NameEntCtrlTask::Ctrl() {
  float eye[3] = {0.0f, 0.0f, 0.0f};
  float aim[3] = {0.0f, 0.0f, -25.0f};
  AimCamera(eye, aim, 0, kFieldOfView);
  if (board.both_done) {
    --board.end_delay;
    if (board.end_delay == 1) GetStagePlayGlobals().play_time_flag = 0;
    if (board.end_delay <= 0) {
      Finish();
      return;
    }
  } else {
    for (int side = 0; side < kNameEntrySides; ++side) ReadSide(side);
    if (board.sides[0].done && board.sides[1].done) board.both_done = true;
  }
  for (CNameEntChar& letter : letters) letter.Step();
  CloseNameEntryOnTimeOut(board);
  if (board.sides[0].done && board.sides[1].done) board.both_done = true;
}

void NameEntCtrlTask::PostCtrl() {
  for (CNameEntChar& letter : letters) {
    letter.lit = false;
    letter.pressed = false;
  }
  AdvanceNameEntryClock(board, !IsTopStateBelow(1));
}

void NameEntCtrlTask::DrawSide(int side_index) const {
  const NameEntrySide& side = board.sides[side_index];
  if (side.row < 0) return;
  const float side_x = 352.0f * static_cast<float>(side_index);
  PutSprite(0, kAnchorTopLeft, kPanelSprites[side_index], side_index == 0 ? 64.0f : 416.0f, 352.0f,
            kElementDepth, 1.0f, 1.0f, 1.0f);
  PutSprite(0, kAnchorTopLeft, kFirstRowNumberSprite + side.row, side_index == 0 ? 128.0f : 480.0f, 344.0f,
            kElementDepth, 1.0f, 1.0f, 1.0f);
  for (int place = 0; place < kInitialsLength; ++place) {
    const float x = 96.0f + side_x + 34.0f * static_cast<float>(place);
    const int letter_sprite = RankingLetterSprite(side.initials[place]);
    if (letter_sprite >= 0) PutSprite(0, kAnchorTopLeft, letter_sprite, x, 392.0f, kElementDepth, 1, 1, 1);
    const bool entering = !side.done && place == side.place;
    PutSprite(0, kAnchorTopLeft, entering ? kEnteringPlaceMark : kPlaceMark, x + 16.0f, 424.0f, kElementDepth,
              1.0f, 1.0f, entering ? BlinkAlpha(board.frames) : 1.0f);
  }
  if (side.key_letter >= 0) {
    const NameLetterKey& key = NameLetterKeys()[side.key_letter];
    PutSprite(0, kAnchorTopLeft, NameKeyHighlightSprite(side_index, side.key_letter),
              static_cast<float>(key.highlight_x), static_cast<float>(key.highlight_y), kElementDepth, 1, 1,
              1);
  }
}

void NameEntCtrlTask::DrawClock() const {
  const std::int32_t left = std::max(0, board.time_left);
  const std::int32_t seconds = left / 60;
  const std::int32_t hundredths = left % 60 * 100 / 60;
  const std::uint32_t colour = NameClockColour(left, board.frames);
  PutSprite(0, kAnchorCentre, kClockFace, kClockX, kClockY, kElementDepth, 1, 1, 1);
  PutSprite(0, kAnchorCentre, kClockHub, kClockX, kClockY, kElementDepth, 1, 1, 1);
  // The hand turns once a second; a sector mark goes out every 12 seconds.
  const auto hand = static_cast<std::int16_t>(-(left % 60) * kFullTurn / 60);
  PutSpriteEx(0xFFFFFFFF, hand, kClockHand, kClockX, kClockY, kFrontDepth, 1, 1, kAnchorCentre, 1.0f, 0);
  for (int sector = 0; sector < kClockSectors; ++sector) {
    if (seconds > sector * 12) {
      const auto turn = static_cast<std::int16_t>(-sector * kFullTurn / kClockSectors);
      PutSpriteEx(colour, turn, kClockSectorMark, kClockX, kClockY, kFrontDepth, 1, 1, kAnchorCentre, 1.0f, 0);
    }
  }
  const int digits[3] = {seconds / 100 % 10, seconds / 10 % 10, seconds % 10};
  constexpr float kSecondsX[3] = {240.0f, 264.0f, 288.0f};
  for (int i = digits[0] != 0 ? 0 : 1; i < 3; ++i) {
    PutSpriteEx(colour, 0, kFirstSecondsDigit + digits[i], kSecondsX[i], 376.0f, kElementDepth, 1, 1,
                kAnchorTopLeft, 1.0f, 0);
  }
  PutSpriteEx(colour, 0, kHundredthsSeparator, 312.0f, 392.0f, kElementDepth, 1, 1, kAnchorTopLeft, 1.0f, 0);
  PutSpriteEx(colour, 0, kFirstHundredthsDigit + hundredths / 10, 328.0f, 392.0f, kElementDepth, 1, 1,
              kAnchorTopLeft, 1.0f, 0);
  PutSpriteEx(colour, 0, kFirstHundredthsDigit + hundredths % 10, 344.0f, 392.0f, kElementDepth, 1, 1,
              kAnchorTopLeft, 1.0f, 0);
}

void NameEntCtrlTask::Put() {
  PutSprite(0, kAnchorTopLeft, kBackgroundSprite, 0.0f, 0.0f, kBackDepth, 1, 1, 1);
  PutSprite(0, kAnchorTopLeft, kTitleSprite, 192.0f, 32.0f, kTitleDepth, 1, 1, 1);
  PutSprite(0, kAnchorTopLeft, NameEntrySubTitleSprite(GetStagePlayGlobals().play_mode), 160.0f, 56.0f,
            kTitleDepth, 1, 1, 1);
  for (int side = 0; side < kNameEntrySides; ++side) DrawSide(side);
  DrawClock();
  SetLightDirectionAngles(board.frames * 256, 0x4000, 0);
  ApplySceneLights();
  for (const CNameEntChar& letter : letters) letter.Draw();
  if (board.both_done) {
    const float alpha = static_cast<float>(kNameEntryEndDelay - board.end_delay) / kNameEntryEndDelay;
    PutSpriteEx(0xFF000000u, 0, kFadeSprite, 0.0f, 0.0f, 0.00006f, 80.0f, 60.0f, kFullScreenAnchor,
                std::clamp(alpha, 0.0f, 1.0f), 0);
  }
}

NameFlashTask::NameFlashTask(int flash_side, float flash_x, float flash_y, float flash_depth,
                             float flash_scale, float flash_alpha)
    : side(flash_side), x(flash_x), y(flash_y), depth(flash_depth), scale(flash_scale), alpha(flash_alpha) {
  AddState(this, &NameFlashTask::Ctrl, 1, "&NameFlashTask::Ctrl", this);
  AddState(this, &NameFlashTask::Put, 65540, "&NameFlashTask::Put", this);
}

void NameFlashTask::Ctrl() {
  if (frame >= kFlashPictures * kFlashFramesEach) KillSelf();
}

void NameFlashTask::Put() {
  const int sprite = kFirstFlashSprite[side == 0 ? 0 : 1] + frame / kFlashFramesEach;
  PutSprite(0, kAnchorCentre, sprite, x, y, depth, scale, scale, alpha);
  ++frame;
}

}  // namespace kwal
