/*
 * Runs and draws the marathon panel in two passes over shared fields. Ctrl turns the judge's state
 * into scroll_x, speed, distance, runner_frame and the fast and done flags, and Put only reads
 * them to draw. In the shown states Put has DrawShown paint the panel and render the word into
 * text_texture, then lays a scrolled cut of that texture over the panel. Both passes skip a hidden
 * box, a box without an owner and an owner at or past the nearest depth, so the run stands still
 * meanwhile.
 */
#include "typing/dash_word_box.h"

#include "typing/colli_obj_task.h"
#include "platform/text_encoding.h"
#include "render2d/font_module.h"
#include "render2d/sheet_rects.h"
#include "render2d/wordbox_sheet.h"
#include "typing/box_texture_target.h"
#include "typing/text_texture_pool.h"
#include "typing/word_box_commands.h"
#include "typing/word_box_mgr.h"

namespace kwal {
namespace {

constexpr float kDepth = 0.0001f;
constexpr float kNearestProjectedDepth = -1.0f;
constexpr std::uint32_t kOwnerBeingRemoved = 0x80;
constexpr std::uint32_t kShadow = 0xff404040u;
// Texture pixels that the scroll allows for each typed key; it has to match the advance of the
// font that DrawSpelling uses.
constexpr int kKeyAdvance = 12;
// The text window: where it stands in the panel, its size in the texture.
constexpr int kWindowX = 88;
constexpr int kWindowY = 38;
constexpr float kWindowWidth = 180.0f;
constexpr float kWindowHeight = 56.0f;
constexpr int kSpellingY = 32;
constexpr int kRunnerFrames = 8;

float F(int value) { return static_cast<float>(value); }

}  // namespace

DashWordBoxClass::DashWordBoxClass() { type = kBoxDash; }

void DashWordBoxClass::DrawBack(std::uint32_t colour) { DrawWordboxMarathonBox(colour, F(rect.x0), F(rect.y0)); }

void DashWordBoxClass::DrawFrame(std::uint32_t new_colour) {
  if (new_colour != 0) {
    SetColour(new_colour, 15);
    ResetColour();
  }
  DrawWordboxMarathonFrame(tint & colour, F(rect.x0), F(rect.y0));
}

void DashWordBoxClass::DrawWord() {
  // side is 2 until the first Ctrl, so a box drawn before then shows no word and asks for no
  // judge.
  if (side > 1) return;
  const TypingJudge* judge = Judge(side);
  if (judge == nullptr) return;
  FontDrawString(0, 2, 2, judge->text.data(), kShadow);
  FontDrawString(0, 0, 0, judge->text.data(), 0xffffff40u);
}

void DashWordBoxClass::DrawSpelling() {
  if (side > 1) return;
  const TypingJudge* judge = Judge(side);
  if (judge == nullptr) return;
  const JudgeDisplay display = GetJudgeDisplay(*judge);
  int rest = 0;
  const int x = SkipTypedKeys(display, 0, &rest);
  // Shadow and text both start at key offset rest and at the x returned with it; changing one draw
  // alone would pull them apart.
  FontDrawString(1, x + 2, kSpellingY + 2, display.keys.data() + rest, kShadow);
  FontDrawString(1, x, kSpellingY, display.keys.data() + rest, 0xffffffffu);
}

void DashWordBoxClass::DrawShown() {
  DrawBack(0xffffffffu);
  // Zero leaves the current colour alone, so the frame is drawn without starting a new tint.
  DrawFrame(0);
  // The finishing effect's image takes the panel alone.
  if (rendering_to_texture != 0) return;
  BoxTextureTarget target;
  if (!target.Open(text_texture)) return;
  target.Clear();
  // Raised only once the texture is open and lowered again at the end; left raised, it would make
  // the next DrawShown stop after the frame.
  rendering_to_texture = 1;
  if (compact != 0) {
    DrawCompact();
  } else {
    DrawWord();
    DrawSpelling();
  }
  for (int i = 0; i < animes.Count(); ++i) {
    WordBoxAnimeClass* animation = animes.GetAt(i);
    if (animation->kind == kAnimeKeyFlash && IsAnimeDrawnInState(animation->state)) animation->Draw();
  }
  rendering_to_texture = 0;
}

void DashWordBoxClass::Ctrl() {
  if (visible == 0 || owner == nullptr || GetWordBoxMgr() == nullptr) return;
  // View depth grows towards the camera, so an owner at -0.5 is skipped and one at -3 is handled.
  if (owner->view_position.z >= kNearestProjectedDepth) return;
  UpdateColour();
  animes.Update();
  side = 0;
  Layout(nullptr, kDashBoxWidth, kDashBoxHeight);
  const TypingJudge* judge = Judge(side);
  const int typed = judge != nullptr ? GetJudgeDisplay(*judge).typed_length : 0;
  // Scrolls one key less than was typed, which keeps the newest typed key's place in the window: 5
  // keys give 5 * 12 - 12 = 48 pixels, and 0 or 1 key gives 0.
  scroll_x = typed > 0 ? F(typed * kKeyAdvance - kKeyAdvance) : 0.0f;
  CountNewKeys();
  speed = GetWordSpeed(side);
  // Latches: a later drop in speed doesn't clear it.
  if (speed >= kDashFastSpeed) fast = 1;
  // Keys a minute / 100 a frame: at 600 keys a minute the runner takes a
  // step about every 167 frames.
  distance += speed / 100.0f;
  if (distance >= kDashStepDistance) {
    ++runner_frame;
    // Subtracting instead of zeroing carries the overshoot into the next step, so 1004 leaves 4.
    distance -= kDashStepDistance;
  }
  // The finishing character counts only after fast has been set, which is why the speed test comes
  // first.
  if (fast != 0 && GetSideWordBoxValue(side) == kDashDoneChar) done = 1;
  ++frames;
}

void DashWordBoxClass::CountNewKeys() {
  const TypingJudge* judge = Judge(side);
  JudgeKeyLog log;
  // An unchanged count means no new entries, so the log is scanned only on frames with fresh keys.
  if (judge == nullptr || !CopyJudgeKeyLog(*judge, log) || log.count == last_log_count) return;
  // Keys logged in the same millisecond as the key before them do not count.
  for (int i = last_log_count > 0 ? last_log_count : 1; i < log.count && i < kJudgeLogSize; ++i) {
    // Each entry is compared with the one before it, so the loop starts at 1 at the lowest and the
    // log's first key is never counted.
    if (log.entries[static_cast<std::size_t>(i)].time > log.entries[static_cast<std::size_t>(i) - 1].time) {
      ++key_count;
    }
  }
  // Also follows the count downwards: if the log shrinks from 5 to 2, the loop doesn't run and
  // counting resumes from entry 2.
  last_log_count = log.count;
}

void DashWordBoxClass::Put() {
  if (visible == 0 || GetWordBoxMgr() == nullptr || owner == nullptr) return;
  if ((owner->flags & kOwnerBeingRemoved) != 0 || owner->view_position.z >= kNearestProjectedDepth) return;
  switch (state) {
    case kBoxOpening:
      DrawOpening();
      break;
    case kBoxShownFirst:
    case kBoxShown:
      // Has to run before the textured rectangle below, which shows what this call renders into
      // text_texture.
      DrawShown();
      // The typed part scrolls out of the window to the left.
      DrawTextureRectUV(0xffffffffu, text_texture, F(rect.x0 + kWindowX), F(rect.y0 + kWindowY), kDepth,
                        kWindowWidth, kWindowHeight, kAnchorTopLeft, scroll_x / F(kTextTextureWidth), 0.0f,
                        (scroll_x + kWindowWidth) / F(kTextTextureWidth), kWindowHeight / F(kTextTextureHeight));
      // runner_frame keeps growing; the remainder picks one of the eight figures, so step 9 shows
      // figure 1.
      DrawWordboxMarathonZombie(runner_frame % kRunnerFrames, F(rect.x0 + 22), F(rect.y0 + 21));
      DrawWordboxMarathonSpeed(static_cast<int>(speed / 10.0f), F(rect.x0 + 22), F(rect.y0 + 110));
      if (fast != 0) DrawWordboxMarathonOk(F(rect.x0 + 76), F(rect.y0));
      break;
    case kBoxFinishing:
      DrawClosing();
      break;
    default:
      break;
  }
  // The key flashes are drawn inside the text window.
  for (int i = 0; i < animes.Count(); ++i) {
    WordBoxAnimeClass* animation = animes.GetAt(i);
    if (animation->kind != kAnimeKeyFlash && IsAnimeDrawnInState(animation->state)) animation->Draw();
  }
}

}  // namespace kwal
