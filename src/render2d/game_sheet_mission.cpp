// The mission panel of the game sheet (with its command lamps and the advice
// of the current command) and the love-mode messages, both at fixed places.
#include <algorithm>
#include <iterator>

#include "gamestate/stage_number.h"
#include "render2d/game_sheet.h"
#include "render2d/game_sheet_host.h"
#include "render2d/sheet_rects.h"

namespace kwal {
namespace {

enum MissionRow {
  kLoveMessages = 83,
  kConfettiRed = 30,
  kConfettiWhite = 31,
  kHeartbroken = 54,
  kLampBack = 172,
  kMiniLamp = 173,
  kMiniLampDigits = 174,
  kOffLamp = 181,
  kOnLamp = 187,
  kLastLampRow = 192,
  kPanelLastRow = 204,
  kMissionCaption = 401,
};

constexpr float kPanelDepth = 0.0001f;

struct AdviceRow {
  int command;
  int row;
};

// The table is not sorted by command, so it is searched from start to end. Command 0 is a real
// entry, with row 203.
constexpr AdviceRow kMissionAdvice[] = {
    {60, 193}, {62, 194}, {63, 195}, {55, 196}, {54, 197}, {52, 198}, {51, 199}, {50, 200}, {47, 201},
    {59, 202}, {0, 203},  {18, 204}, {19, 205}, {20, 206}, {21, 207}, {23, 208}, {25, 209}, {27, 210},
    {69, 211}, {70, 212}, {71, 213}, {72, 214}, {74, 215}, {75, 216}, {77, 217}, {13, 218}, {28, 219},
    {29, 220}, {30, 221}, {32, 222}, {33, 223}, {34, 224}, {78, 225}, {79, 226}, {35, 227},
};

struct LampPlace {
  float x, y;
};

constexpr LampPlace kThreeLamps[] = {{347.5f, 15}, {444, 15}, {540, 15}};
constexpr LampPlace kFiveLamps[] = {{315, 15}, {380, 15}, {444, 15}, {508, 15}, {572, 15}};

// The stage number serves as the mission index in all the host calls below.
int CurrentMission() { return GetStageNumber(); }

}  // namespace

int MissionAdviceRow(int command_id) {
  for (const AdviceRow& advice : kMissionAdvice) {
    if (advice.command == command_id) return advice.row;
  }
  return -1;
}

// Loads the caption, the lamps and only the advice rows that this mission's commands need. Rows
// 179 and 180 lie between the two lamp runs and are left out, as they hold the miss marks.
void PreloadGameMissionRows() {
  ScreenSheet& sheet = GameSheet();
  static_cast<void>(sheet.LoadRow(kMissionCaption));
  for (int row = kLampBack; row <= kMiniLampDigits + 4; ++row) static_cast<void>(sheet.LoadRow(row));
  for (int row = kOffLamp; row <= kLastLampRow; ++row) static_cast<void>(sheet.LoadRow(row));
  GameSheetHost& host = GetGameSheetHost();
  const int mission = CurrentMission();
  const int count = host.GetMissionCommandCount(mission);
  for (int i = 0; i < count; ++i) {
    const int row = MissionAdviceRow(host.GetMissionCommand(mission, i));
    // A command without advice gives -1, which is no row and must not reach the sheet.
    if (row >= 0) static_cast<void>(sheet.LoadRow(row));
  }
}

// Lamps are lit by position: lamp i shows whether the mission's command i is cleared, while
// command_id only chooses the advice strip. A three-command mission uses the wider spacing, and
// with 5 visible commands it would still draw 3 lamps.
void DrawGameMissionPanel(int command_id) {
  ScreenSheet& sheet = GameSheet();
  static_cast<void>(sheet.LoadRow(kMissionCaption));
  // This run takes in the lamps and the advice rows up to 204; advice rows after that are loaded
  // when Row first asks for them.
  for (int row = kLampBack; row <= kPanelLastRow; ++row) static_cast<void>(sheet.LoadRow(row));
  DrawTextureRect(kOpaqueWhite, sheet.Row(kMissionCaption), 315, 7, kPanelDepth, 256, 16, kAnchorTopLeft);
  DrawTextureRect(kOpaqueWhite, sheet.Row(kLampBack), 315, 22, kPanelDepth, 512, 64, kAnchorTopLeft);
  GameSheetHost& host = GetGameSheetHost();
  const int mission = CurrentMission();
  const bool three = host.IsThreeCommandMission(mission);
  const LampPlace* places = three ? kThreeLamps : kFiveLamps;
  const int place_count =
      three ? static_cast<int>(std::size(kThreeLamps)) : static_cast<int>(std::size(kFiveLamps));
  // The layout has room for no more lamps than its places.
  const int lamps = std::min(host.CountVisibleMissionCommands(mission), place_count);
  for (int i = 0; i < lamps; ++i) {
    const int row = host.IsMissionCommandCleared(mission, i) ? kOnLamp : kOffLamp;
    DrawTextureRect(kOpaqueWhite, sheet.Row(row), places[i].x, places[i].y, kPanelDepth, 64, 64,
                    kAnchorTopLeft);
  }
  const int advice = MissionAdviceRow(command_id);
  if (advice >= 0) {
    DrawTextureRect(kOpaqueWhite, sheet.Row(advice), 317, 76, kPanelDepth, 512, 64, kAnchorTopLeft);
  }
  // Drawn after the advice because it lies inside that strip at the same depth; it appears even
  // when the command has no advice.
  DrawTextureRect(kOpaqueWhite, sheet.Row(kMiniLamp), 332, 78, kPanelDepth, 32, 32, kAnchorTopLeft);
}

// Messages 0 to 4 are rows 83 to 87, 5 and 6 the two confetti pictures, and 7 the heartbroken one.
// Other numbers draw nothing, though the rows are still loaded.
void DrawGameLoveMessage(int message, uint32_t argb) {
  ScreenSheet& sheet = GameSheet();
  // All eight pictures are loaded on every call, whichever message is asked for, so that switching
  // to another needs no first load at that moment.
  for (int row = kLoveMessages; row < kLoveMessages + 5; ++row) static_cast<void>(sheet.LoadRow(row));
  static_cast<void>(sheet.LoadRow(kConfettiRed));
  static_cast<void>(sheet.LoadRow(kConfettiWhite));
  static_cast<void>(sheet.LoadRow(kHeartbroken));
  if (message >= 0 && message <= 4) {
    DrawTextureRect(argb, sheet.Row(kLoveMessages + message), 64, 116, kPanelDepth, 512, 64, kAnchorTopLeft);
  } else if (message == 5 || message == 6) {
    DrawTextureRect(argb, sheet.Row(message == 5 ? kConfettiRed : kConfettiWhite), 192, 9, kPanelDepth, 256,
                    64, kAnchorTopLeft);
  } else if (message == 7) {
    DrawTextureRect(argb, sheet.Row(kHeartbroken), 192, 130, kPanelDepth, 256, 256, kAnchorTopLeft);
  }
}

}  // namespace kwal
