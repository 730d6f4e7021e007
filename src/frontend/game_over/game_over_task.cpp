/*
 * Runs the game over from loading to the change of scene. The GameOverTask constructor notes which
 * sides played, requests the sprites, models, motions and camera paths and starts the timer; prep
 * waits for the load queue and places the characters; loop then runs each frame until the timer
 * reaches 0 and End closes the play. The timer counts down in frames and is shared through
 * GameOverTimer, and the word, the fade and the ending are all derived from its value. The sides
 * bits and the character set select the rows of the tables.
 */
#include "frontend/game_over/game_over_task.h"

#include <cstring>

#include "app/input/pads.h"
#include "app/pause/game_state_stack.h"
#include "app/scenes/game_globals.h"
#include "app/scenes/scene_machine.h"
#include "app/shadows/shadow_manager.h"
#include "app/shadows/shadow_registry.h"
#include "app/shell/region_language.h"
#include "engine/frame_scale.h"
#include "engine/load_queue.h"
#include "engine/load_requests.h"
#include "engine/task_runner.h"
#include "engine/task_state.h"
#include "frontend/scene_child_list.h"
#include "frontend/scene_entries.h"
#include "gamestate/credits.h"
#include "gamestate/game_vars.h"
#include "gamestate/play_kind.h"
#include "gamestate/play_log.h"
#include "gamestate/player_slot.h"
#include "gamestate/sound_ids.h"
#include "gamestate/stage_number.h"
#include "gamestate/typing_commit.h"
#include "platform/log.h"
#include "render2d/sprite_put.h"
#include "render3d/scene_lights.h"
#include "stage/camera/camera_path_eval.h"
#include "stage/camera/camera_task.h"
#include "stage/npc/npc_task.h"
#include "stage/play_end_globals.h"
#include "stage/player/player_task.h"
#include "stage/side_record.h"

namespace kwal {
namespace {

constexpr int kGameOverSpriteBank = 12;
constexpr int kCameraPathBank = 12;
constexpr int kModelBanks[] = {108, 101};
constexpr int kMotionBanks[] = {16, 17};
constexpr int kGameOverMusic = 19;
constexpr int kNoCharactersStage = 7;
constexpr std::uint32_t kDecideButton = 0x0400;
constexpr int kPlayerModeSelectScene = 26;
constexpr int kQuickGameScene = 28;
constexpr std::int32_t kModeSelectEntryVar = 4;
constexpr int kSideStateGameOver = 4;
constexpr int kSideStateGameOverShown = 6;
constexpr int kSideStateNotPlaying = 9;
constexpr int kPlayKindMode = 0;

constexpr int kWordSprite = 163;
constexpr int kAnimatedWordFirst = 170;
constexpr float kWordX = 320.0f;
constexpr float kWordY = 248.0f;
constexpr float kWordDepth = 0.0001f;
constexpr int kFadeSprite = 62;
constexpr float kFadeDepth = 0.00006f;
constexpr std::uint16_t kCentred = 0x000A;
constexpr std::uint16_t kFullScreenAnchor = 0x4005;

// The NPC letter of side 0 and side 1 by character set.
constexpr char kSideLetters[3][2] = {{'3', '7'}, {'1', '4'}, {'1', '5'}};

struct Placement {
  std::uint16_t heading;
  float x, y, z;
};
// Both sides playing: row side + 2 x character set.
constexpr Placement kTwoSidePlacements[6] = {
    {0, -2.62f, 0.0f, 3.03f},     {11832, 4.15f, 0.0f, -2.84f}, {0, -2.54f, 0.0f, 3.17f},
    {32768, 2.47f, 0.0f, -2.78f}, {0, -2.54f, 0.0f, 3.17f},     {32768, 2.47f, 0.0f, -2.78f},
};

struct FlightRecord {
  std::int16_t path;
  std::int16_t length;  // frames
};
// Row (sides - 1) + 3 x character set; the paths of camera-path bank 12.
constexpr FlightRecord kFlights[9] = {
    {194, 200}, {195, 200}, {196, 200}, {194, 200}, {195, 200},
    {197, 200}, {194, 200}, {195, 200}, {197, 200},
};

constexpr std::int16_t kMotionLetterOne = 160;
constexpr std::int16_t kMotionLetterSevenBoth = 166;
constexpr std::int16_t kMotionOther = 165;
constexpr std::int16_t kNoEndPath = -1;
constexpr std::int16_t kHaltJob = 28;

std::int32_t g_timer = 0;
std::uint8_t g_last_play = 0;

// Both ends belong to the range.
bool InRange(int value, int low, int high) { return value >= low && value <= high; }
// The rate that turns seconds into timer frames: if it is 60, the timer starts at 7 x 60 = 420.
int GameOverFrameRate() { return ScaleFrames50Hz(60); }
int CharacterSet() { return GetPlayCharacterSet(); }

// Low byte first: heading 11832 is 0x2E38 and is stored as 0x38, 0x2E.
void PutU16(std::uint8_t* at, std::uint16_t value) {
  at[0] = static_cast<std::uint8_t>(value);
  at[1] = static_cast<std::uint8_t>(value >> 8);
}

// Copies the float's bits into an integer and stores them low byte first, whatever the byte order
// of the host.
void PutFloat(std::uint8_t* at, float value) {
  std::uint32_t word = 0;
  std::memcpy(&word, &value, sizeof(word));
  for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(word >> (8 * i));
}

// The placement template with a character, its motion and its place.
void FillNpcRecord(std::uint8_t* record, char letter, std::int16_t motion, const Placement& place) {
  // Clearing first leaves every byte not written below at zero.
  std::memset(record, 0, kGameOverNpcRecordSize);
  record[0] = 1;  // spawn kind 1, an NPC
  record[1] = static_cast<std::uint8_t>(letter);
  PutU16(record + 4, place.heading);
  PutFloat(record + 8, place.x);
  PutFloat(record + 12, place.y);
  PutFloat(record + 16, place.z);
  // The five words after the 20-byte head fill bytes 20 to 29 of the 32; the last two stay zero.
  // The end path -1 is stored as 0xFFFF.
  std::uint8_t* words = record + kPlacementRecordHeaderSize;
  PutU16(words + 0, static_cast<std::uint16_t>(motion));
  PutU16(words + 2, 0);  // no start frame
  PutU16(words + 4, static_cast<std::uint16_t>(kNoEndPath));
  PutU16(words + 6, 0);
  PutU16(words + 8, static_cast<std::uint16_t>(kHaltJob));
}

void CreateGameOverChildren(SYSTEM_TASK* list) {
  // The registry is reset before the tasks exist; a reset after them would drop anything they had
  // registered.
  ResetShadowRegistry();
  CreateGameCameraTask(list);
  CreatePrePlayerTask(list);
  CreatePlayerTasks(list);
  CreatePostPlayerTask(list);
  CreateShadowManager(list);
}

void CreateGameOverRoot(SYSTEM_TASK* head) { CreateTask<GameOverTask>(head, head->prev, nullptr); }

void SetUpLights() {
  SetLightEnableFlag(0, true);
  SetLightType(0, kLightDirectional);
  // The light's index is the last argument here, but the first in the other setters. Lights 0 and
  // 2 are set, and light 1 is left as it was.
  SetLightDirectionAngles(0x3E00, 0x3A01, 0);
  SetLightDiffuse(0, 0.5f, 0.5f, 0.4f);
  SetLightEnableFlag(2, true);
  SetLightType(2, kLightDirectional);
  SetLightDirectionAngles(0x1100, 0x6100, 2);
  SetLightDiffuse(2, 0.2f, 0.2f, 0.2f);
  ApplySceneLights();
}

}  // namespace

std::int32_t& GameOverTimer() { return g_timer; }
std::uint8_t& LastPlayByte() { return g_last_play; }

// The timer runs down, so the animation goes from sprite 163 up to 170. For languages 1 and 2,
// timer 44 gives f = 7 and sprite 163, timer 42 gives f = 6 and 164, timer 32 gives 169, and from
// 31 down it stays at 170. Other languages keep 163 throughout.
int GameOverSpriteIndex(std::int32_t timer, int language) {
  if (language != 1 && language != 2) return kWordSprite;
  const std::int32_t f = (timer - 30) / 2;
  if (f < 0) return kAnimatedWordFirst;
  if (f <= 6) return kAnimatedWordFirst - f;
  return kWordSprite;
}

// The two closing phases meet without a jump: at timer 22 the scale is 2.1 by 0.05, and at 21 it
// is 1.995 by 0.05. The width reaches 0 at timer 2 and would turn negative below it, so callers
// must stop drawing by then.
void GameOverSpriteScale(std::int32_t timer, float* scale_x, float* scale_y) {
  if (timer >= 30) {
    *scale_x = 1.0f;
    *scale_y = 1.0f;
  } else if (timer >= 22) {
    // The word flattens and widens ...
    *scale_x = static_cast<float>(30 - timer) * 1.1f / 8.0f + 1.0f;
    *scale_y = static_cast<float>(timer - 22) * 0.95f / 8.0f + 0.05f;
  } else {
    // ... and the line shrinks to nothing.
    *scale_x = static_cast<float>(timer - 2) * 2.1f / 20.0f;
    *scale_y = 0.05f;
  }
}

// Stages 0 to 5 and 20 to 35 depend on the game variable: stage 22 gives scene 26 when it is
// present and 28 when it is absent. Stage 7 depends on the saved profile instead, and stages 10 to
// 19 and 36 to 52 give 26 in either case.
int GameOverNextScene(int stage, std::int32_t mode_select_entry, bool saved_profile) {
  const int back_to_menus = mode_select_entry == kGameVarAbsent ? kQuickGameScene : kPlayerModeSelectScene;
  if (InRange(stage, 0, 5) || InRange(stage, 20, 35)) return back_to_menus;
  if (stage == kNoCharactersStage) return saved_profile ? kPlayerModeSelectScene : kQuickGameScene;
  if (InRange(stage, 10, 19) || InRange(stage, 36, 52)) return kPlayerModeSelectScene;
  // Any other stage (6, 8, 9 and 53 on) would leave the screen standing for
  // ever: it goes back to the menus as a story would.
  return back_to_menus;
}

void StepGameOverTimer(std::int32_t& timer, std::int32_t& paused_last_frame, bool paused, bool skip_pressed,
                       int rate) {
  // At rate 60 a press counts while the timer is between 409 and 4. The jump to 3 is followed by
  // the decrement below, so an unpaused skip leaves 2, the value at which loop sets the stop
  // flags. The pause mark is read before it is updated, which makes a press in the first frame
  // after a pause have no effect.
  if (skip_pressed && timer < kGameOverSeconds * rate - 10 && timer > 3 && paused_last_frame == 0) timer = 3;
  if (!paused) {
    --timer;
    paused_last_frame = 0;
  } else {
    paused_last_frame = 1;
  }
}

// At rate 60 the fade covers timer 30 to 1: alpha is 0 at 30, 0.5 at 15 and 29/30 at 1. Outside
// that range, timer 0 included, the result is -1.
float GameOverFadeAlpha(std::int32_t timer, int rate) {
  const int half = rate / 2;
  if (timer < 1 || timer > half) return -1.0f;
  return static_cast<float>(half - timer) / static_cast<float>(half);
}

std::int16_t GameOverCameraPath(int sides, int character_set) {
  // Sides 3 with character set 1 gives row 2 + 3 = 5, path 197. Sides 0 with set 0 gives row -1,
  // which falls back to the first path.
  const int row = (sides - 1) + 3 * character_set;
  if (row < 0 || row >= 9) return kFlights[0].path;
  return kFlights[row].path;
}

SceneFrameFunction InitGameOverScene() { return StartSceneRootList(&CreateGameOverRoot); }

GameOverTask::GameOverTask() {
  children = MakeChildList(&CreateGameOverChildren);
  for (int side = 0; side < 2; ++side) {
    PlayerSideRecord& record = GetSideRecord(side);
    // Moves a side on from the game-over state to the shown state; other states are left alone.
    if (record.state == kSideStateGameOver) record.state = kSideStateGameOverShown;
    if ((record.flags & 1) != 0) sides |= 1 << side;
  }
  GameFlags &= ~kGameFlagJoinAllowed;
  paused_last_frame = 0;
  GameOverTimer() = kGameOverSeconds * GameOverFrameRate();
  RequestSprBankLoad(kGameOverSpriteBank);
  // Stage 7 shows no characters, so it needs no models, motions or camera paths; prep skips
  // SetUpScene for the same stage.
  if (GetStageNumber() != kNoCharactersStage) {
    for (int side = 0; side < 2; ++side) RequestK3DBodyLoad(kSideLetters[CharacterSet()][side]);
    for (int bank : kModelBanks) RequestMdlBankLoad(bank);
    for (int bank : kMotionBanks) RequestMotBankLoad(bank);
    RequestCpBankLoad(kCameraPathBank);
  }
  StartBgmById(kGameOverMusic);
  SetUpLights();
  DrainLoadQueue();
  AddState(this, &GameOverTask::prep, 0, "&GameOverTask::prep", this);
  ++ScenePhase;
  platform::LogInfo("game over: sides %d, stage %d", sides, GetStageNumber());
}

GameOverTask::~GameOverTask() { KillChildList(children); }

void GameOverTask::prep() {
  // The characters are created from the requested banks, so set-up waits until no load is pending.
  if (GetLoadQueuePending() != 0) return;
  if (GetStageNumber() != kNoCharactersStage) SetUpScene();
  SetState(this, &GameOverTask::loop, this);
}

void GameOverTask::SetUpScene() {
  const int set = CharacterSet();
  const bool both = sides == 3;
  for (int side = 0; side < 2; ++side) {
    if ((sides & (1 << side)) == 0) continue;
    const char letter = kSideLetters[set][side];
    // Letter 1 has a motion of its own. Letter 7, which is side 1 of character set 0, gets 166
    // when both sides played and 165 when alone.
    const std::int16_t motion = letter == '1'           ? kMotionLetterOne
                                : letter == '7' && both ? kMotionLetterSevenBoth
                                                        : kMotionOther;
    // A lone character stands at the origin. With both, side 1 of set 1 takes row 1 + 2 = 3, at x
    // 2.47 and z -2.78.
    const Placement place = both ? kTwoSidePlacements[side + 2 * set] : Placement{0, 0.0f, 0.0f, 0.0f};
    FillNpcRecord(npc_records[side].data(), letter, motion, place);
    CreateNpcTask(npc_records[side]);
  }
  // Without a side the row could be -1; returning here also leaves camera_path at 0, which
  // StepCamera takes as no flight.
  if (sides == 0) return;
  const int row = (sides - 1) + 3 * set;
  camera_path = kFlights[row].path;
  path_length = static_cast<float>(kFlights[row].length);
  platform::LogInfo("game over: camera path %d over %g frames", camera_path, path_length);
}

void GameOverTask::StepCamera(bool paused) {
  if (camera_path == 0) return;
  // A pause stops the flight, but the camera is still aimed below. The time is held at the path's
  // length: a 200-frame flight ends long before a 420-frame timer, and the camera then rests on
  // the last point.
  if (!paused) path_time = path_time + 1.0f < path_length ? path_time + 1.0f : path_length;
  CameraTask* camera = GetCameraTask();
  if (camera == nullptr) return;
  CameraSlot& slot = camera->slots[0];
  slot.path_id = camera_path;
  slot.path_time = path_time;
  float position[3];
  float target[3];
  std::int32_t roll = 0;
  float field_of_view = kDefaultFieldOfView;
  // When the path gives no result, the camera keeps the aim it had.
  if (EvalPathTrack(camera_path, path_time, position, target, &roll, &field_of_view)) {
    AimCamera(position, target, roll, field_of_view);
  }
}

void GameOverTask::Draw(std::int32_t timer) const {
  // Stops the word before its width reaches zero or goes negative.
  if (timer <= 2) return;
  float scale_x = 1.0f;
  float scale_y = 1.0f;
  GameOverSpriteScale(timer, &scale_x, &scale_y);
  PutSprite(0, kCentred, GameOverSpriteIndex(timer, g_language), kWordX, kWordY, kWordDepth, scale_x, scale_y,
            1.0f);
}

void GameOverTask::loop() {
  if (children != nullptr) RunTaskList(children);
  std::int32_t& timer = GameOverTimer();
  const int rate = GameOverFrameRate();
  // The word is drawn with the timer value from before this frame's step, while the flags, the
  // fade and the end below use the value after it.
  Draw(timer);
  const bool paused = !IsTopStateBelow(1);
  StepCamera(paused);
  // A button counts just for a side that played.
  const bool side0 = (sides & 1) != 0 && IsPlayerButtonPressed(0, kDecideButton);
  const bool side1 = (sides & 2) != 0 && IsPlayerButtonPressed(1, kDecideButton);
  StepGameOverTimer(timer, paused_last_frame, paused, side0 || side1, rate);
  // The timer passes through 2 both when it runs down and after a skip, so the flags are set
  // either way.
  if (timer == 2) PlayStopFlags() = {1, 1};
  const float alpha = GameOverFadeAlpha(timer, rate);
  if (alpha >= 0.0f) {
    PutSpriteEx(0xFF000000u, 0, kFadeSprite, 0.0f, 0.0f, kFadeDepth, 80.0f, 60.0f, kFullScreenAnchor, alpha,
                0);
  }
  // A pause can hold the timer at 0 for many frames; the ended flag keeps End from running again
  // in each of them.
  if (timer == 0 && !ended) End();
}

void GameOverTask::End() {
  ended = true;
  RequestSprBankRelease(kGameOverSpriteBank);
  for (int bank : kMotionBanks) RequestMotBankRelease(bank);
  RequestCpBankRelease(kCameraPathBank);
  DrainLoadQueue();
  EndStageStatistics();
  // A side in the not-playing state has no play log to close. The side logs are ended before the
  // session log.
  for (int side = 0; side < 2; ++side) {
    if (GetSideRecord(side).state != kSideStateNotPlaying) EndSidePlayLog(side);
  }
  EndSessionLog();
  ClearCredits();
  LastPlayByte() = GetPlayKind() == kPlayKindMode ? 1 : 0;
  const int next =
      GameOverNextScene(GetStageNumber(), GetGameVar(kModeSelectEntryVar), IsSavedSlot(GetPlayerSlot()));
  platform::LogInfo("game over: on to scene %d", next);
  RequestScene(next);
}

}  // namespace kwal
