/*
 * Runs and draws the keyboard guide one step a frame: Ctrl moves the guide's top line, derives the
 * space left for the 3D view, draws, and in stage play works out the marks for the next frame.
 * Marks live in the task as bits per key, while flashes live in a file-wide list that is aged as
 * it is drawn. The top line and view sizes sit in a file-wide viewport, which must be up to date
 * before the squeezed view is set again after drawing. The constructor registers the guide in the
 * tutorial globals, where the free functions find it.
 */
#include "modes/tutorial/keyboard_task.h"

#include <cmath>
#include <numbers>

#include "app/scenes/game_globals.h"
#include "app/scenes/scene_machine.h"
#include "app/scenes/scene_types.h"
#include "engine/task_state.h"
#include "gamestate/clone_slots.h"
#include "gamestate/game_record.h"
#include "gamestate/player_slot.h"
#include "gamestate/stage_number.h"
#include "gamestate/user_data.h"
#include "modes/tutorial/keyboard_tables.h"
#include "modes/tutorial/lesson_input.h"
#include "modes/tutorial/tutorial_globals.h"
#include "render2d/keyboard_sheet.h"
#include "render2d/system_mask.h"
#include "render3d/render_core.h"
#include "render3d/render_core_switches.h"
#include "typing/single_word_box.h"
#include "typing/typing_judge.h"
#include "typing/word_box_commands.h"

namespace kwal {
namespace {

// While one of these bits is set the top line jumps to 480 at once, without a slide.
constexpr std::uint32_t kFlagGuideDrop = 0x04 | 0x40;
constexpr std::uint32_t kFlagGuideOff = 0x08;
constexpr std::uint32_t kFlagsFullView = 0x04 | 0x08 | 0x40 | 0x80;
// The top line is a whole number and the cast truncates, so a frame moves it 3 up (480 - 2.13 =
// 477.87, kept as 477) but 2 down (352 + 2.13 = 354.13, kept as 354). The 128 pixels take 43
// frames in and 64 out.
constexpr float kTopStep = 2.1333333f;
constexpr std::int32_t kLeftShift = 0x2A;
constexpr std::int32_t kRightShift = 0x36;
constexpr int kMarkSet = 0;
constexpr int kBlue = 0;
constexpr int kRed = 1;
constexpr int kYellow = 2;
constexpr std::uint32_t kOpaqueBlack = 0xFF000000u;
constexpr std::uint8_t kKanaInputLayout = 1;

KeyboardViewport g_viewport;
std::vector<KeyFlash> g_flashes;

KeyboardTask* Guide() { return GetTutorialGlobals().keyboard; }

// The gap from 0xA0 to 0xDF matters: Shift-JIS keeps its half-width katakana there as single
// bytes, which must not swallow the byte after them.
bool IsSjisLead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

void AddFlash(std::uint8_t red, std::int32_t code, std::uint8_t by_key_code) {
  g_flashes.push_back(KeyFlash{red, code, kFlashFrames, 0, by_key_code});
}

void MarkKey(KeyboardTask& guide, std::int32_t code) {
  if (code >= 0 && code < 256) guide.key_states[static_cast<std::size_t>(code)] |= kKeyMarked;
}

void MarkNextKeys(KeyboardTask& guide, const SingleWordBoxClass* box) {
  // A box that is off, unseen or taking quiz input gives no hint.
  if (box == nullptr || box->enabled == 0 || box->visible == 0 || box->state == kBoxQuizInput) return;
  const TypingJudge* judge = box->Judge(0);
  if (judge == nullptr) return;
  const JudgeDisplay display = GetJudgeDisplay(*judge);
  const std::int32_t character =
      NextTextCharacter(display.keys.data(), static_cast<std::size_t>(display.total_length),
                        static_cast<std::size_t>(display.typed_length));
  const std::optional<KeysForChar> keys = CharToKey(character);
  if (!keys) return;
  MarkKey(guide, keys->key);
  if (keys->second_key < 0) return;
  MarkKey(guide, keys->second_key);
  // Either SHIFT types the character, so the right one is lit along with the left.
  if (keys->second_key == kLeftShift) MarkKey(guide, kRightShift);
}

}  // namespace

KeyboardViewport& GetKeyboardViewport() { return g_viewport; }

std::vector<KeyFlash>& GetKeyFlashList() { return g_flashes; }

// Example: the bytes 0x82 0xA0 give 130 x 256 + 160 = 33440. The casts to unsigned keep bytes
// above 0x7F from turning negative. A null text, a position at or past the length and a zero byte
// give -1; a lead byte cut off by the length is returned alone.
std::int32_t NextTextCharacter(const char* text, std::size_t length, std::size_t position) {
  if (text == nullptr || position >= length) return -1;
  const auto lead = static_cast<unsigned char>(text[position]);
  if (lead == 0) return -1;
  if (IsSjisLead(lead) && position + 1 < length) {
    const auto trail = static_cast<unsigned char>(text[position + 1]);
    return lead * 256 + trail;
  }
  return lead;
}

KeyboardTask::KeyboardTask() {
  // Starts from the full 640 x 480 view, whatever the last guide left behind.
  g_viewport = KeyboardViewport{};
  GetTutorialGlobals().keyboard = this;
  AcquireKeyboardSheet();
  if (GetCurrentScene() != kSceneLessons) {
    if (!IsCloneEnabled() && GetUserData().support != 0) {
      GameFlags |= kGameFlagKeyboardGuide;
      hidden = 1;
    }
    // This test has the last word: without a saved slot and a story stage the flag goes off, even
    // if the lines above have just set it. In the lessons scene neither test runs and the flag
    // stays as it was.
    if (!(IsSavedSlot(GetPlayerSlot()) && IsStoryStage())) GameFlags &= ~kGameFlagKeyboardGuide;
  }
  AddState(this, &KeyboardTask::Ctrl, 0, "&KeyboardTask::Ctrl", this);
}

KeyboardTask::~KeyboardTask() {
  GameFlags &= ~kGameFlagKeyboardGuide;
  // A newer guide may have registered itself in the meantime, and its pointer must stay.
  if (GetTutorialGlobals().keyboard == this) GetTutorialGlobals().keyboard = nullptr;
  SetKeyboardViewport(1);
  ReleaseKeyboardSheet();
}

// Groups add up: the bit is ORed into the keys and earlier marks stay, so a caller that wants one
// group alone clears the keys first. Draw lights both bits the same way.
void KeyboardTask::SetKeyGroup(int group) {
  switch (group) {
    case 0:
      key_states.fill(0);
      return;
    case 1:
      for (std::int32_t code : {0x21, 0x24}) key_states[static_cast<std::size_t>(code)] |= kKeyMarked;
      return;
    case 2:
      for (std::int32_t code : {0x1E, 0x1F, 0x20, 0x21, 0x24, 0x25, 0x26, 0x27})
        key_states[static_cast<std::size_t>(code)] |= kKeyMarked;
      return;
    default:
      for (std::uint8_t code : FingerGroupKeys(group)) key_states[code] |= kKeyFingerGroup;
      return;
  }
}

void KeyboardTask::MoveTopLine() {
  std::int32_t& top = g_viewport.top;
  if ((GameFlags & kFlagGuideDrop) != 0) {
    top = kGuideTopOut;
  } else if (hidden == 0 && top >= kGuideTopIn) {
    top = std::max(static_cast<std::int32_t>(static_cast<float>(top) - kTopStep), kGuideTopIn);
  } else if (hidden != 0 && top < kGuideTopOut) {
    top = std::min(static_cast<std::int32_t>(static_cast<float>(top) + kTopStep), kGuideTopOut);
  }
}

// The marks are rebuilt from nothing, so a key goes dark once its character is typed. With a
// target word box that box alone counts; with none, the next keys of the eligible boxes are marked
// together.
void KeyboardTask::MarkTypingKeys() {
  key_states.fill(0);
  const int target = GetTargetWordBoxId(0);
  if (target >= 0) {
    MarkNextKeys(*this, FindOwnedWordBox(target));
    return;
  }
  const int count = GetWordBoxCount();
  for (int n = 0; n < count; ++n) MarkNextKeys(*this, GetWordBoxAt(n));
}

void KeyboardTask::Ctrl() {
  // A nonzero value means out, the starting 0xFF included, so the first F12 press gives 0 and
  // brings the guide in.
  if ((GameFlags & kGameFlagKeyboardGuide) != 0 && GetLessonDevices().key_pressed(kF12Key))
    hidden = hidden == 0 ? 1 : 0;
  MoveTopLine();
  const bool lessons = GetCurrentScene() == kSceneLessons;
  // In play the guide rides on the sliding line; in the lessons it stays where the tutorial put
  // it.
  if (!lessons) y = static_cast<float>(g_viewport.top);
  g_viewport.width = g_viewport.base_width - g_viewport.offset_x;
  g_viewport.height = g_viewport.top - g_viewport.offset_y;
  if (visible == 1) {
    if ((GameFlags & kFlagGuideOff) != 0) return;
    // In play a guide that has slid all the way out would still leave the
    // top of its mask as a line along the screen's bottom edge.
    if (lessons || g_viewport.top < kGuideTopOut) Draw();
  }
  // Drawing came first, so these marks show from the next frame. In the lessons this step would
  // wipe the marks a lesson has set.
  if (GetCurrentScene() == kSceneStagePlay) MarkTypingKeys();
  ++frames;
}

// A flash starts at 60 frames and is drawn 59 times: t runs from 59/60 down to 1/60 while 2 - t
// grows from 61/60 to 119/60, and the entry is erased on the call that finds 1 left. During a
// lesson's pause flashes are neither drawn nor aged. A flash whose key has no position still runs
// down unseen.
void KeyboardTask::DrawFlashes() {
  if (IsLessonPaused()) return;
  for (auto it = g_flashes.begin(); it != g_flashes.end();) {
    if (it->frames_left == 1) {
      it = g_flashes.erase(it);
      continue;
    }
    --it->frames_left;
    ++it->age;
    const float t = static_cast<float>(it->frames_left) / static_cast<float>(kFlashFrames);
    std::int32_t key = it->code;
    if (it->by_key_code == 0) {
      const std::optional<KeysForChar> keys = CharToKey(it->code);
      key = keys ? keys->key : -1;
    }
    if (const KeyPosition* row = FindKeyPosition(key)) {
      DrawKeyboardKeyMark(kMarkSet, it->red != 0 ? kRed : kBlue, x + static_cast<float>(row->x),
                          y + static_cast<float>(row->y), z, t, 2.0f - t);
    }
    ++it;
  }
}

void KeyboardTask::Draw() {
  // In play the frame flushes the queued 2D under the squeezed view, which
  // ends where the guide begins: the guide's pictures go to the screen at
  // once, while the whole screen is the viewport.
  const bool in_play = (GameFlags & kGameFlagKeyboardGuide) != 0;
  if (in_play) {
    SetKeyboardViewport(1);
    KzOverlayDraw = 1;
  }
  // Half a sine wave over 36 frames: 5 degrees a frame from 0 to 175, so the yellow marks rise
  // from 0 to full at 90 degrees and sink again.
  const float degrees = static_cast<float>((frames * 5) % 180);
  const float pulse = std::sin(degrees * std::numbers::pi_v<float> / 180.0f);
  DrawSystemMaskRect(kOpaqueBlack, 0.0f, y - 2.0f, z, 640.0f, 130.0f);
  DrawKeyboardBase(x, y, z, 1.0f);
  const LessonDevices& devices = GetLessonDevices();
  const int shift = devices.key_held(kLeftShift) || devices.key_held(kRightShift) ? 1 : 0;
  if (GetUserData().input_method == kKanaInputLayout)
    DrawKeyboardKana(x, y, z, 1.0f, shift);
  else
    DrawKeyboardRomaji(x, y, z, 1.0f, shift);
  for (int code = 0; code < 256; ++code) {
    if ((key_states[static_cast<std::size_t>(code)] & (kKeyMarked | kKeyFingerGroup)) == 0) continue;
    if (const KeyPosition* row = FindKeyPosition(code)) {
      DrawKeyboardKeyMark(kMarkSet, kYellow, x + static_cast<float>(row->x), y + static_cast<float>(row->y),
                          z, pulse, 1.0f);
    }
  }
  DrawFlashes();
  if (in_play) {
    KzOverlayDraw = 0;
    SetKeyboardViewport(0);
  }
}

KeyboardTask* CreateKeyboardTask(SYSTEM_TASK* list) {
  // The list outlives the guide, so leftover flashes would otherwise show up on the new one.
  g_flashes.clear();
  return CreateTask<KeyboardTask>(list, list->prev, nullptr);
}

void CreateStageKeyboardGuide(SYSTEM_TASK* list) { CreateKeyboardTask(list); }

void SetKeyboardViewport(int full) {
  std::uint32_t back_width = 640;
  std::uint32_t back_height = 480;
  KzGetBackBufferSize(&back_width, &back_height);
  if (full == 1 || (GameFlags & kFlagsFullView) != 0) {
    KzSetScreenOffset(0.0f, 0.0f);
    KzSetVirtualScreenSize(640, 480);
    KzSetViewport(0, 0, static_cast<std::int32_t>(back_width), static_cast<std::int32_t>(back_height));
    return;
  }
  // Sizes are kept in 640 x 480 units and scaled to the back buffer, multiplying before dividing
  // to keep the precision. With a 1280 x 960 buffer and the guide fully in, the viewport is 1280 x
  // 704 (352 x 960 / 480) and the virtual screen 640 x 352.
  const KeyboardViewport& vp = g_viewport;
  const std::int32_t left = vp.offset_x * static_cast<std::int32_t>(back_width) / 640;
  const std::int32_t top = vp.offset_y * static_cast<std::int32_t>(back_height) / 480;
  KzSetScreenOffset(static_cast<float>(left), static_cast<float>(top));
  KzSetVirtualScreenSize(vp.width, vp.height);
  KzSetViewport(left, top, vp.width * static_cast<std::int32_t>(back_width) / 640,
                vp.height * static_cast<std::int32_t>(back_height) / 480);
}

bool IsOnScreenKeyboardOn() { return (GameFlags & kGameFlagKeyboardGuide) != 0; }

void ResetOnScreenKeyboard() {
  if (KeyboardTask* guide = Guide()) guide->key_states.fill(0);
}

void MarkOnScreenKey(std::int32_t code) {
  if (KeyboardTask* guide = Guide()) MarkKey(*guide, code);
}

void FlashOnScreenKey(std::int32_t character) {
  if (Guide() != nullptr) AddFlash(1, character, 0);
}

void FlashTypedKey(std::int32_t character) {
  if (Guide() != nullptr) AddFlash(0, character, 0);
}

void FlashOnScreenKeyCode(std::int32_t code) { AddFlash(1, code, 1); }

}  // namespace kwal
