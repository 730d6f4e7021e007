// The quick game menu's drawing: the two films with their labels, the film
// cursor on the highlighted one and the navigator's description.
#include "engine/angle_math.h"
#include "profile/quick_game/quick_game_scene.h"
#include "profile/quick_game/quick_game_texts.h"
#include "render2d/font_module.h"
#include "render2d/key_info_sheet.h"
#include "render2d/menu_sheet.h"
#include "render2d/name_sheet.h"
#include "render2d/quick_sheet.h"
#include "stage/camera/character_model_sets.h"
#include "stage/navi/navi_window_task.h"

namespace kwal {
namespace {

constexpr float kDepth = 0.0001f;
constexpr int kBackdropSet = 6;
constexpr int kBattleFilm = 0;
constexpr int kStoryFilm = 1;
constexpr int kBattleLabel = 0;
constexpr int kStoryLabel = 1;
constexpr int kQuickGameTitle = 0;
constexpr float kCursorSide = 260.0f;
constexpr float kCursorX[2] = {180.0f, 470.0f};
constexpr float kCursorY = 210.0f;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;

// (sin + 1) / 2, a period of 64 frames.
float Pulse(std::int32_t counter) { return (KzSin(static_cast<Angle16>(counter * 1024)) + 1.0f) / 2.0f; }

}  // namespace

void playerQuickGameCtrlTask::DrawMenu() {
  PutCharacterModelSet(kBackdropSet, 0.0f);
  DrawQuickTopFilm(kStoryFilm, 178, 208, kDepth, 1.0f);
  DrawNameQuickItemLabel(kStoryLabel, 100, 257, kDepth, 1.0f);
  DrawQuickTopFilm(kBattleFilm, 468, 208, kDepth, 1.0f);
  DrawNameQuickItemLabel(kBattleLabel, 390, 257, kDepth, 1.0f);
  const int highlighted = item == kQuickBattleItem ? 1 : 0;
  const float side = kCursorSide * (1.0f + 0.05f * Pulse(pulse_counter_));
  DrawMenuFilmCursor(kCursorX[highlighted], kCursorY, side, side, kDepth, 1.0f);
  // The quick story's frame reaches up to y 73, the title plate down to
  // y 88: the plate stands in front, so the frame runs on behind it.
  DrawNameQuickTitlePlate(kQuickGameTitle, 168, 24, kDepth, 1.0f);
  DrawMenuMesG(64, 343, 512, 96, kDepth, 1.0f);
  const auto& lines = kQuickGameLines[UsesSecondNavigator() ? 1 : 0][highlighted];
  FontDrawStringCentered(kWhite, 320, 367, kDepth, 20, 20, lines[0]);
  FontDrawStringCentered(kWhite, 320, 399, kDepth, 20, 20, lines[1]);
  DrawKeyInfoBar(0, 1.0f, 0, 449);
}

}  // namespace kwal
