/*
 * Shows the sides' ranks, grades and scores as sprite pages laid out by timed programs. loadwait
 * holds back until the load queue is empty and then hands over to Step, which works out the ranks,
 * advances time and moves phase from starting through rank shown and waiting to closing. disp is a
 * separate state that reads phase and time to choose the programs and their brightness. When time
 * runs out, Step lowers the shared flags, releases the sprite banks and ends the task.
 */
#include "modes/results/prank_disp_task.h"

#include <algorithm>
#include <cmath>

#include "app/input/pads.h"
#include "app/scenes/game_globals.h"
#include "app/shell/region_language.h"
#include "app/sound/sound_streams.h"
#include "engine/frame_scale.h"
#include "engine/load_queue.h"
#include "engine/load_requests.h"
#include "engine/task_state.h"
#include "engine/task_system.h"
#include "modes/results/player_rank.h"
#include "platform/log.h"
#include "render2d/sprite_put.h"
#include "stage/result_flags.h"
#include "stage/side_record.h"
#include "stage/stage_flag_bytes.h"
#include "stage/stage_play_globals.h"

namespace kwal {
namespace {

constexpr int kPlainDuration = 720;
constexpr int kMenuDuration = 1320;
// A duration of 720 gives a skipTime of 690, and 1320 gives 1290.
constexpr int kSkipBeforeEnd = 30;
constexpr float kFinalPageFrame = 360.0f;
constexpr std::int32_t kBanks[] = {11, 29, 27, 26};
constexpr std::int32_t kRankMusic = 21;
constexpr std::uint32_t kDecideButton = 0x400;
constexpr int kSideNotPlaying = 9;
constexpr float kDepth = 0.0002f;

// The digit fonts: sprites of the rank display's bank, digits 0 to 9.
struct DigitFont {
  int first_sprite;
  float width;
};
constexpr DigitFont kDigitFont1 = {776, 12.0f};
constexpr DigitFont kDigitFont2 = {786, 16.0f};
constexpr float kTimeMarkWidth = 16.0f;
constexpr float kTimeGap = 8.0f;

constexpr int kGradeLetters[] = {775, 770, 771, 772, 773, 774, 769};  // S..E, none
constexpr int kRankLetters[kPlayerRankCount] = {768, 959, 952, 953, 954, 955, 957};
constexpr int kRankCaptions[kPlayerRankCount] = {810, 812, 806, 807, 808, 809, 811};
// Rows follow the play type, columns the side.
constexpr int kPlayCaptions[3][2] = {{732, 727}, {731, 730}, {731, 729}};

bool PadDecide(int side) { return IsPlayerButtonPressed(side, kDecideButton); }
// Stays callable, because SetPrankDecideSource turns null back into PadDecide.
PrankDecideSource g_decide = &PadDecide;

bool SidePlays(int side) { return GetSideRecord(side).state != kSideNotPlaying; }

// Clamping keeps a level outside 0 to 255 from spilling into the neighbouring colour channel; 128
// packs to 0xFF808080.
std::uint32_t Grey(int level) {
  const auto g = static_cast<std::uint32_t>(std::clamp(level, 0, 255));
  return 0xFF000000u | g << 16 | g << 8 | g;
}

void Put(int sprite, float x, float y, float scale_x, float scale_y, std::uint16_t flags, int grey,
         float alpha) {
  PutSpriteEx(Grey(grey), 0, sprite, x, y, kDepth, scale_x, scale_y, flags, alpha, 0);
}

// `places` digits, right-aligned, with the leading zeros of the places above
// `shown` left out.
void PutDigits(std::int32_t value, int places, int shown, const DigitFont& font, float x, float y, int grey,
               float alpha) {
  // Ends as the weight of the leftmost place, for example 1000000 for seven places.
  std::int32_t power = 1;
  for (int place = 1; place < places; ++place) power *= 10;
  for (int place = 0; place < places; ++place, power /= 10) {
    const int digit = static_cast<int>(value / power % 10);
    // With 3 places and 2 shown, a value of 5 leaves the hundreds blank and draws 05. A blank
    // place still takes its width, so the digits stay aligned.
    const bool leading = value < power && place < places - shown;
    if (!leading)
      Put(font.first_sprite + digit, x + font.width * static_cast<float>(place), y, 1.0f, 1.0f, 0x4005, grey,
          alpha);
  }
}

void PutPlayTime(std::int32_t frames, float x, float y, int grey, float alpha) {
  const std::int32_t fps = FrameRate > 0 ? FrameRate : 60;
  // The last frame below 100 minutes, which keeps the minutes to two digits: 359999 at 60 frames
  // per second.
  const std::int32_t cap = fps * 6000 - 1;
  const std::int32_t t = std::clamp<std::int32_t>(frames, 0, cap);
  const std::int32_t minutes = t / (fps * 60);
  const std::int32_t seconds = t / fps % 60;
  // At the cap the division alone would give 59 * 100 / 60 = 98, so 99 is forced to make the limit
  // read as 99 minutes, 59 seconds and 99 hundredths.
  const std::int32_t hundredths = t >= cap ? 99 : t % fps * 100 / fps;
  PutDigits(minutes, 3, 2, kDigitFont2, x, y, grey, alpha);
  x += 3 * kDigitFont2.width;
  Put(936, x, y, 1.0f, 1.0f, 0x4005, grey, alpha);
  x += kTimeMarkWidth + kTimeGap;
  PutDigits(seconds, 2, 2, kDigitFont2, x, y, grey, alpha);
  x += 2 * kDigitFont2.width;
  Put(937, x, y, 1.0f, 1.0f, 0x4005, grey, alpha);
  x += kTimeMarkWidth + kTimeGap;
  PutDigits(hundredths, 2, 2, kDigitFont1, x, y + 2.0f, grey, alpha);
}

float Progress(float time, int start, int end) {
  // An empty or reversed range counts as complete, which also avoids dividing by zero.
  if (end <= start) return 1.0f;
  return std::clamp((time - static_cast<float>(start)) / static_cast<float>(end - start), 0.0f, 1.0f);
}

}  // namespace

int PrankDisplayDuration(std::int32_t menu_marker) {
  return menu_marker != 0 ? kMenuDuration : kPlainDuration;
}

// Depends on nothing but its arguments, so a position can be worked out for any time without
// replaying earlier frames. Motions settle on a fixed final value once time reaches end_frame.
PrankPlacement PrankPlace(const PrankEntry& entry, float time, int column) {
  PrankPlacement place;
  place.x = entry.x;
  place.y = entry.y;
  const int start = entry.start_frame;
  const int end = entry.end_frame;
  const float p = entry.parameter;
  const bool running = time < static_cast<float>(end);
  switch (entry.motion) {
    case 0:
      place.flags = 0x4005;
      break;
    case 1: {
      const float offset = column == 0 ? -320.0f : column == 1 ? 320.0f : p;
      if (running && end > start) {
        // The distance shrinks with the square of the frames left. Over 16 frames column 0 starts
        // 320 to the left and is 80 away halfway through; a 32-frame slide starts twice as far
        // out.
        const float left = static_cast<float>(end - static_cast<int>(time));
        place.x += offset * left * left / (static_cast<float>(end - start) * 16.0f);
      }
      place.flags = 0x4005;
      break;
    }
    case 3:
      place.scale_x = running ? p + (1.0f - p) * Progress(time, start, end) : 1.0f;
      place.flags = 0x4006;
      break;
    case 4:
      place.scale_y = running ? p + (1.0f - p) * Progress(time, start, end) : 1.0f;
      place.flags = 0x4009;
      break;
    case 5: {
      // Fades in up to the middle and out after it: from 0 to 60, alpha is 0.5 at both 15 and 45.
      // The guards below cover a span with no length on one side of the middle.
      const float middle = (static_cast<float>(start) + static_cast<float>(end)) / 2.0f;
      if (!running) {
        place.alpha = 0.0f;
      } else if (time < middle) {
        place.alpha = middle > start ? (time - start) / (middle - start) : 1.0f;
      } else {
        place.alpha = end > middle ? (end - time) / (end - middle) : 0.0f;
      }
      place.alpha = std::clamp(place.alpha, 0.0f, 1.0f);
      place.flags = 0x4005;
      break;
    }
    case 6:
      // Repeats a 16-frame run from the entry's y to the parameter. With 31 whole frames left the
      // fraction is 15 / 15, with 16 left it is 0, and with 15 left it jumps back to 1. It comes
      // to rest on the parameter.
      place.y = running ? p + (entry.y - p) * std::fmod(static_cast<float>(end) - time, 16.0f) / 15.0f : p;
      place.flags = 0x4005;
      break;
    case 7:
      place.alpha = running ? Progress(time, start, end) : 1.0f;
      place.flags = 0x4005;
      break;
    case 8:
      place.scale_y = running ? 1.0f + (p - 1.0f) * Progress(time, start, end) : p;
      place.flags = 0x400D;
      break;
    default:
      place.flags = 0x4000;
      break;
  }
  // Entry positions are relative to their column; a column other than 0 or 1 uses them as screen
  // positions.
  place.x += column == 0 ? 56.0f : column == 1 ? 320.0f : 0.0f;
  return place;
}

// The play time and the scores are copied at creation, so later changes to the clock or the side
// records do not alter the figures drawn.
PrankDispTask::PrankDispTask()
    : duration(PrankDisplayDuration(MenuMarker())),
      skipTime(PrankDisplayDuration(MenuMarker()) - kSkipBeforeEnd),
      play_time(GetPlayClock().elapsed) {
  GameFlags |= kStageFlowResultShown;
  GetResultFlags().leave_notice = 0;
  for (int side = 0; side < 2; ++side) {
    if (SidePlays(side)) scores[side] = GetSideRecord(side).score;
  }
  for (std::int32_t bank : kBanks) RequestSprBankLoad(bank);
  AddState(this, &PrankDispTask::loadwait, 1, "&PrankDispTask::loadwait", this);
  AddState(this, &PrankDispTask::disp, 0x10004, "&PrankDispTask::disp", this);
  platform::LogInfo("player rank display: %d frames, play time %d frames", duration, play_time);
}

PrankDispTask::~PrankDispTask() = default;

// Step is what moves phase on from starting, and disp draws nothing in that phase, so no page
// appears before the queued loads are done.
void PrankDispTask::loadwait() {
  if (GetLoadQueuePending() > 0) return;
  SetState(this, &PrankDispTask::Step, this);
}

void PrankDispTask::Step() {
  // Both ranks are stored before phase changes, because disp reads them from the side records as
  // soon as the first page shows.
  if (phase == kPrankStarting) {
    for (int side = 0; side < 2; ++side) {
      PlayerSideRecord& record = GetSideRecord(side);
      record.player_rank = SidePlays(side) ? PlayerRankOf(record) : kPlayerRankNone;
    }
    StartBgm(kRankMusic);
    phase = kPrankRankShown;
  }
  // These phase tests are separate ifs rather than an else chain, so one call can pass through
  // several phases.
  if (phase == kPrankRankShown && time >= kFinalPageFrame) {
    phase = kPrankWaiting;
    GetResultFlags().result_active = 1;
  }
  if (phase == kPrankWaiting) {
    if (static_cast<int>(time) < skipTime) {
      for (int side = 0; side < 2; ++side) {
        // Either playing side can skip. Time jumps to skipTime instead of the end, so the test
        // below starts closing in this same call and the fade still plays.
        if (SidePlays(side) && g_decide(side)) time = static_cast<float>(skipTime);
      }
    }
    if (static_cast<int>(time) >= skipTime) phase = kPrankClosing;
  }
  // A TimeScale of 2 advances time by half a frame per call; zero or less counts as 1 to keep the
  // division valid.
  const float speed = TimeScale > 0.0f ? TimeScale : 1.0f;
  time += 1.0f / speed;
  if (static_cast<int>(time) > duration) {
    GameFlags &= ~kStageFlowResultShown;
    GetResultFlags().leave_notice = 1;
    // The final page raised the result-active flag; left raised, a later
    // stage's mode would take every frame for a result (a mission would never
    // take its losing branch), so it comes down with the display.
    GetResultFlags().result_active = 0;
    // Matches the requests made in the constructor, one release for each bank.
    for (std::int32_t bank : kBanks) RequestSprBankRelease(bank);
    platform::LogInfo("player rank display ends");
    KillSelf();
  }
}

void PrankDispTask::disp() {
  if (phase == kPrankStarting) return;
  if (phase == kPrankRankShown) {
    DrawProgram(PrankHeaderProgram(), kPrankColumnShared, 255);
    for (int side = 0; side < 2; ++side) {
      if (!SidePlays(side)) continue;
      DrawProgram(PrankColumnCaptionProgram(), side, 255);
      DrawProgram(PrankGradeBlockProgram(), side, 255);
      DrawProgram(PrankRankPageProgram(), side, 255);
    }
    return;
  }
  int main = 255;
  // The grade block dims by 8 per frame from 255 at frame 360. At 385 the formula would give 55,
  // the level then held, so there is no visible jump.
  int row = time < 385.0f ? 255 - static_cast<int>((time - kFinalPageFrame) * 8.0f) : 55;
  if (phase == kPrankClosing) {
    // With 30 frames left this starts at 240 and falls by 8 per frame; the clamp covers time
    // running past the duration.
    main = std::clamp((duration - static_cast<int>(time)) * 8, 0, 255);
    // Stays 200 below the main level, starting near 40, so the grade block goes dark before the
    // rest.
    row = std::max(main - 200, 0);
  }
  DrawProgram(PrankHeaderProgram(), kPrankColumnShared, main);
  for (int side = 0; side < 2; ++side) {
    if (!SidePlays(side)) continue;
    DrawProgram(PrankColumnCaptionProgram(), side, main);
    DrawProgram(PrankGradeBlockProgram(), side, row);
    DrawProgram(PrankFinalPageProgram(), side, main);
  }
  if (phase != kPrankWaiting) return;
  const std::uint32_t fps = FrameRate > 0 ? static_cast<std::uint32_t>(FrameRate) : 60u;
  // Blinks the prompt: at 60 frames per second it is drawn for 45 frames and hidden for 15. The
  // global frame count keeps the rhythm independent of this task's own time.
  if (GlobalFrameCount % fps >= (Is50HzMode ? 37u : 45u)) return;
  if (g_language == 1) {
    Put(156, 520.0f, 408.0f, 1.0f, 1.0f, 0x4005, 255, 1.0f);
    Put(157, 352.0f, 408.0f, 1.0f, 1.0f, 0x4005, 255, 1.0f);
    Put(158, 464.0f, 408.0f, 1.0f, 1.0f, 0x4005, 255, 1.0f);
  } else {
    Put(153, g_language == 2 ? 384.0f : 312.0f, 408.0f, 1.0f, 1.0f, 0x4005, 255, 1.0f);
  }
}

void PrankDispTask::DrawProgram(std::span<const PrankEntry> program, int column, int grey) const {
  for (const PrankEntry& entry : program) {
    // A kind of -1 ends the program early. Entries past their end_frame are still drawn, at their
    // settled placement.
    if (entry.kind == -1) break;
    if (time >= static_cast<float>(entry.start_frame)) DrawEntry(entry, column, grey);
  }
}

void PrankDispTask::DrawEntry(const PrankEntry& entry, int column, int grey) const {
  const PrankPlacement at = PrankPlace(entry, time, column);
  // The shared column has no side of its own and falls back to side 0.
  const int side = column == 1 ? 1 : 0;
  const PlayerSideRecord& record = GetSideRecord(side);
  switch (entry.kind) {
    case 0:
      Put(entry.argument, at.x, at.y, at.scale_x, at.scale_y, at.flags, grey, at.alpha);
      break;
    case 1:
      Put(MenuMarker() != 0 ? 817 : 816, at.x, at.y, at.scale_x, at.scale_y, at.flags, grey, at.alpha);
      break;
    case 2:
      PutPlayTime(play_time, at.x, at.y, grey, at.alpha);
      break;
    case 6: {
      const int type = std::clamp(PlayType(), 0, 2);
      Put(kPlayCaptions[type][side], at.x, at.y, at.scale_x, at.scale_y, at.flags, grey, at.alpha);
      break;
    }
    case 7:
      Put(side == 0 ? 923 : 924, at.x, at.y, at.scale_x, at.scale_y, at.flags, grey, at.alpha);
      break;
    case 9: {
      Put(side == 0 ? 821 : 823, at.x, at.y, at.scale_x, at.scale_y, 0x400D, grey, at.alpha);
      const int end_piece = side == 0 ? 820 : 822;
      // The upper end piece follows the stretched bar: at a scale_y of 10 it sits 80 above the
      // lower one, while both keep their own size.
      Put(end_piece, at.x, at.y - 8.0f * at.scale_y, 1.0f, 1.0f, 0x402D, grey, at.alpha);
      Put(end_piece, at.x, at.y, 1.0f, 1.0f, 0x4005, grey, at.alpha);
      break;
    }
    case 10:
      Put(side == 0 ? 913 : 914, at.x, at.y, at.scale_x, at.scale_y, at.flags, grey, at.alpha);
      break;
    case 11: {
      // The clamped row picks both the chapter's grade and its caption sprite, so the two cannot
      // disagree.
      const int row = std::clamp<int>(entry.argument, 0, 5);
      const int grade = ChapterRowGrade(record, GetStagePlayGlobals().chapter_stages, row);
      Put(916, at.x, at.y, 1.0f, 1.0f, at.flags, grey, at.alpha);
      Put(938 + row, at.x + 88.0f, at.y, 1.0f, 1.0f, at.flags, grey, at.alpha);
      Put(kGradeLetters[grade >= 0 && grade <= 6 ? grade : 6], at.x + 136.0f, at.y, 1.0f, 1.0f, at.flags,
          grey, at.alpha);
      break;
    }
    case 12:
      PutDigits(scores[side], 7, 7, kDigitFont2, at.x, at.y, grey, at.alpha);
      break;
    case 14:
      // Clamped because the stored rank indexes a table of seven sprites.
      Put(kRankLetters[std::clamp(record.player_rank, 0, kPlayerRankCount - 1)], at.x, at.y, at.scale_x,
          at.scale_y, at.flags, grey, at.alpha);
      break;
    case 15:
      Put(kRankCaptions[std::clamp(record.player_rank, 0, kPlayerRankCount - 1)], at.x, at.y, at.scale_x,
          at.scale_y, at.flags, grey, at.alpha);
      break;
    default:
      break;
  }
}

void SetPrankDecideSource(PrankDecideSource source) { g_decide = source != nullptr ? source : &PadDecide; }

void CreatePrankDispTask() {
  // When no task can be made, the failure is logged and no display appears; the caller gets no
  // result to test.
  if (SpawnTask<PrankDispTask>() == nullptr)
    platform::LogError("KZ_ERROR: no task heap left for the rank display");
}

}  // namespace kwal
