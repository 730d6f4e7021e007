/*
 * Times and draws the tip that belongs to the current message level. Ctrl reads the level from the
 * first mode signal byte, restarts index and timer when it rises, and steps to the row without
 * texts once the time has passed. Disp draws whatever row level and index select, so Ctrl should
 * run before it in a frame. The constructor caches the glyphs both lines need, and the destructor
 * releases the same strings.
 */
#include "modes/time_attack/system_message_disp.h"

#include <cstring>

#include "render2d/font_module.h"
#include "render2d/game_sheet.h"
#include "stage/mode_display/mode_signals.h"

namespace kwal {
namespace {

// The literals are split on purpose: a hex escape takes in all hex digits that follow it, so a
// letter such as b or A right after one must begin a new literal.
constexpr char kClearIn180[] =
    "180\x95"
    "b\x88\xc8\x93\xe0\x82\xc9\x83X\x83"
    "e\x81[\x83W\x82\xf0\x83N\x83\x8a\x83"
    "A\x82\xb9\x82\xe6";
constexpr char kDamageCosts5[] =
    "\x83_\x83\x81\x81[\x83W\x82\xf0\x8e\xf3\x82\xaf\x82\xe9\x82\xc6\x81"
    "A\x90\xa7\x8c\xc0\x8e\x9e\x8a\xd4\x82\xaa"
    "5\x95"
    "b\x92Z\x8fk\x82\xb3\x82\xea\x82\xe9";
constexpr char kTypeExactly[] =
    "\x95\\\x8e\xa6\x82\xb3\x82\xea\x82\xbd\x95\xb6\x8e\x9a\x82\xf0\x90\xb3\x8am\x82\xc9\x93\xfc\x97\xcd\x82"
    "\xb9"
    "\x82\xe6";
constexpr char kSpeedRanks[] =
    "\x95\xb6\x8e\x9a\x82\xcc\x93\xfc\x97\xcd\x91\xac\x93x\x82\xc5\x83\x89\x83\x93\x83N\x82\xaa\x95\xcf\x89"
    "\xbb"
    "\x82\xb7\x82\xe9\x82\xbc\x81I";
constexpr char kTypeFast[] =
    "\x82\xb7\x82\xce\x82\xe2\x82\xad\x91\xc5\x82\xc2\x82\xc6\x81"
    "A\x82\xdc\x82\xc6\x82\xdf\x82\xc4\x93|\x82\xb9"
    "\x82\xe9\x82\xbc\x81I";
constexpr char kHiddenItems[] =
    "\x83"
    "A\x83"
    "C\x83"
    "e\x83\x80\x82\xaa\x89"
    "B\x82\xea\x82\xc4\x82\xa2\x82\xe9\x8e\x96\x82\xaa\x82\xa0\x82"
    "\xe9\x82\xbc\x81I";
constexpr char kAimWithEsc[] =
    "\x8f\xc6\x8f\x80\x82\xf0\x95\xcf\x82\xa6\x82\xe9\x82\xc6\x82\xab\x82\xcd\x8d\xb6\x8f\xe3\x82\xcc\x82"
    "d\x82"
    "\x93\x82\x83\x82\xf0\x89\x9f\x82\xb9\x81I";
constexpr char kNearestFirst[] =
    "\x8e\xa9\x95\xaa\x82\xc9\x8b\xdf\x82\xa2\x93G\x82\xa9\x82\xe7\x8dU\x8c\x82\x82\xb9\x82\xe6\x81I";
// Every character of the second lines, cached in font 1 while the display
// lives.
constexpr char kSecondLineGlyphs[] =
    "5\x81"
    "A\x81I\x81[\x82"
    "d\x82\x83\x82\x93\x82\xa0\x82\xa2\x82\xa6\x82\xa9\x82\xaa\x82\xab\x82\xad\x82\xaf"
    "\x82\xb3\x82\xb7\x82\xb9\x82\xbc\x82\xbd\x82\xc2\x82\xc4\x82\xc5\x82\xc6\x82\xc9\x82\xcc\x82\xcd\x82\xce"
    "\x82"
    "\xdc\x82\xdf\x82\xe2\x82\xe6\x82\xe7\x82\xe9\x82\xea\x82\xf0\x83"
    "A\x83"
    "C\x83N\x83W\x83_\x83"
    "e\x83\x80"
    "\x83\x81\x83\x89\x83\x93\x89"
    "B\x89\x9f\x89\xbb\x8am\x8a\xd4\x8b\xdf\x8c\x82\x8c\xc0\x8dU\x8d\xb6\x8e\x96\x8e"
    "\x9a\x8e\x9e\x8e\xa6\x8e\xa9\x8e\xf3\x8fk\x8f\x80\x8f\xc6\x8f\xe3\x90\xa7\x90\xb3\x91\xac\x91\xc5\x92Z"
    "\x93G"
    "\x93x\x93|\x93\xfc\x95\\\x95"
    "b\x95\xaa\x95\xb6\x95\xcf\x97\xcd\x81I";

constexpr SystemMessageRow kNoTexts = {nullptr, nullptr, 0};

// Two rows a level, read at level * 2 + index: level 4 starts at row 8, which stays for 240 frames
// instead of the usual 120.
constexpr SystemMessageRow kRows[kSystemMessageLevels * 2] = {
    {"", "", 0},
    kNoTexts,  // 0
    {kClearIn180, kDamageCosts5, 120},
    kNoTexts,  // 1
    {"", kTypeExactly, 120},
    kNoTexts,  // 2
    {"", kSpeedRanks, 120},
    kNoTexts,  // 3
    {"", kTypeFast, 240},
    kNoTexts,  // 4
    {"", kHiddenItems, 120},
    kNoTexts,  // 5
    {"", kAimWithEsc, 120},
    kNoTexts,  // 6
    {"", kNearestFirst, 120},
    kNoTexts,  // 7
};

constexpr std::uint32_t kShadow = 0xFFFF4040u;
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
constexpr float kDepth = 0.0001f;
// The first line stands below the side's combo counter (x 19 to 111 down to
// y 140): the longest first line (30 bytes) starts at x 80. The second line
// keeps its 50 pixels below it.
constexpr int kFirstLineY = 144;

// Tests the pointers, not the lengths, so a row with an empty string still counts as having texts
// and runs for its time.
bool HasTexts(const SystemMessageRow& row) { return row.first != nullptr || row.second != nullptr; }

void DrawLine(int font, const char* text, int pixels_per_byte, int y) {
  if (text == nullptr || text[0] == '\0') return;
  // Centres the line on a width of 640 by its byte count, not its character count: 20 bytes at 12
  // pixels are 240 wide and start at x 200.
  const int x = (640 - pixels_per_byte * static_cast<int>(std::strlen(text))) / 2;
  FontDrawStringZ(font, x + 2, y, kDepth, text, kShadow);
  FontDrawStringZ(font, x + 2, y + 2, kDepth, text, kShadow);
  FontDrawStringZ(font, x, y + 2, kDepth, text, kShadow);
  // The white text is drawn after its three shadow copies, which share its depth.
  FontDrawStringZ(font, x, y, kDepth, text, kWhite);
}

int StartLevelOf(int mode_variant) {
  switch (mode_variant) {
    case 1:
      return 2;
    case 2:
      return 5;
    default:
      return 0;
  }
}

}  // namespace

const SystemMessageRow& SystemMessageRowAt(int level, int index) {
  // Any level or index outside the table reads as a row without texts, so callers need no range
  // check of their own.
  if (level < 0 || level >= kSystemMessageLevels || index < 0 || index > 1) return kNoTexts;
  return kRows[level * 2 + index];
}

SystemMessageDisp::SystemMessageDisp(int mode_variant) {
  AcquireGameSheet();
  level = StartLevelOf(mode_variant);
  // Sets the byte that Ctrl reads back. A higher value left there from before would otherwise
  // raise the level on the first call.
  ModeSignalBytes()[0] = static_cast<std::uint8_t>(level);
  FontCacheString(0, kClearIn180, false);
  FontCacheString(1, kSecondLineGlyphs, false);
  FontUpdateTexture(0);
  FontUpdateTexture(1);
}

SystemMessageDisp::~SystemMessageDisp() {
  FontReleaseString(1, kSecondLineGlyphs);
  FontReleaseString(0, kClearIn180);
  DropGameSheet();
}

void SystemMessageDisp::SetLevel(int n) {
  // Ctrl passes the same level again and again; returning here lets the running message keep its
  // timer.
  if (n <= level) return;
  level = n;
  index = 0;
  timer = 0;
}

void SystemMessageDisp::Ctrl() {
  SetLevel(ModeSignalBytes()[0]);
  // The comparison is strict: a 120-frame row is still current at timer 120 and is left at 121.
  if (SystemMessageRowAt(level, index).frames < timer) {
    // Stops at a row without texts, so index rests there until SetLevel resets it, although the
    // timer goes on counting.
    while (HasTexts(SystemMessageRowAt(level, index))) {
      ++index;
      const SystemMessageRow& next = SystemMessageRowAt(level, index);
      if (!HasTexts(next) || next.frames >= timer) break;
    }
  }
  ++timer;
}

bool SystemMessageDisp::Showing() const { return HasTexts(SystemMessageRowAt(level, index)); }

void SystemMessageDisp::Disp() {
  const SystemMessageRow& row = SystemMessageRowAt(level, index);
  if (!HasTexts(row)) return;
  DrawLine(0, row.first, 16, kFirstLineY);
  DrawLine(1, row.second, 12, kFirstLineY + 50);
}

}  // namespace kwal
