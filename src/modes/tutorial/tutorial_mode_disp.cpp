// The tutorial mode's two banners. Both hold play (a pushed game state) while
// they are up and count their frames while the game is not paused.
#include "app/pause/game_state_stack.h"
#include "app/sound/sound_streams.h"
#include "gamestate/sound_ids.h"
#include "modes/tutorial/tutorial_mode.h"
#include "render2d/game_sheet.h"
#include "stage/event/event_script_state.h"

namespace kwal {
namespace {

constexpr float kZ = 0.0001f;
constexpr int kMissionPhaseFrames[4] = {60, 60, 60, 180};
constexpr int kResultPhaseFrames[2] = {60, 180};
constexpr int kMissionSound = 65;
constexpr std::int32_t kMissionClearSe = 0x1ffff;
constexpr std::int32_t kWonBgm = 21;
constexpr std::int32_t kLostBgm = 40;

// The pictures stand centred across the screen: a banner's words fill the
// middle of its top-left 340 texels, a drill message's of its 512.
constexpr float kScreenCentreX = 320.0f;
constexpr float kBannerX = kScreenCentreX - 170.0f;
constexpr float kMessageHalfWidth = 256.0f;
// The mission's words above its number (centred at y 230), its message
// below it.
constexpr float kMissionBannerY = 70.0f;
constexpr float kMissionNumberY = 230.0f;
constexpr float kMissionMessageY = 300.0f;
// The survival banners a course ends with: "success" when won, "failed"
// when lost. They are the mission's end banners, whose words stand 236
// texels in and 215 down their picture: drawn from here, centred across the
// screen at y 276.
constexpr int kWonBanner = 4;
constexpr int kLostBanner = 2;
constexpr float kResultBannerX = kScreenCentreX - 236.0f;
constexpr float kResultBannerY = 276.0f - 215.0f;

std::uint32_t Alpha(float a) {
  const float clamped = a < 0.0f ? 0.0f : a > 1.0f ? 1.0f : a;
  return static_cast<std::uint32_t>(clamped * 255.0f) << 24 | 0x00FFFFFFu;
}

// The pause menu stops the banners; the other banner does not (two banners
// up at once would otherwise wait for each other).
bool OnlyOwnState() { return IsTopStateBelow(kGameStatePaused); }

}  // namespace

void TurorialMissionDisp::Show(int n) {
  // A banner still up keeps its state; the new one takes it over.
  if (phase == 0) PushGameState(kGameStateInterrupted);
  mission = n;
  phase = 1;
  frames = 0;
  GetEventItemFlags()[kItemMissionShown] = 0;
}

void TurorialMissionDisp::Step() {
  if (phase < 1 || phase > 4) return;
  if (OnlyOwnState()) ++frames;
  if (frames < kMissionPhaseFrames[phase - 1]) return;
  frames = 0;
  if (++phase == 2) PlaySoundId(kMissionSound);
  if (phase <= 4) return;
  PopGameState();
  GetEventItemFlags()[kItemMissionShown] = 1;
  phase = 0;
}

void TurorialMissionDisp::Draw() const {
  if (phase == 0) return;
  const float t = static_cast<float>(frames) / 60.0f;
  const float first = phase == 1 ? t : 1.0f;
  const float second = phase == 1 ? 0.0f : phase == 2 ? t : 1.0f;
  const float third = phase < 3 ? 0.0f : phase == 3 ? t : 1.0f;
  DrawGameSurvivalBanner(0, kBannerX, kMissionBannerY, kZ, 1.0f, Alpha(first));
  if (second > 0.0f) DrawGameCountDigit((mission + 1) % 10, kScreenCentreX, kMissionNumberY, kZ, second);
  // The message grows from the screen's middle.
  if (third > 0.0f)
    DrawGameDrillMessage(0, kScreenCentreX - kMessageHalfWidth * third, kMissionMessageY, kZ, third);
}

void TutorialResultDisp::Show(int new_kind) {
  if (phase == 0) PushGameState(kGameStateInterrupted);
  phase = 1;
  kind = new_kind;
  frames = 0;
  if (kind == 0) StartBgm(kWonBgm);
  if (kind == 1) StartBgm(kLostBgm);
  if (kind == 2) PlaySeByKey(kMissionClearSe);
}

void TutorialResultDisp::Step() {
  if (phase < 1 || phase > 2) return;
  if (OnlyOwnState()) ++frames;
  if (frames < kResultPhaseFrames[phase - 1]) return;
  frames = 0;
  if (++phase <= 2) return;
  PopGameState();
  phase = 0;
}

void TutorialResultDisp::Draw() const {
  if (phase == 0) return;
  if (kind == 0 || kind == 1)
    DrawGameSurvivalBanner(kind == 0 ? kWonBanner : kLostBanner, kResultBannerX, kResultBannerY, kZ, 1.0f,
                           0xFFFFFFFFu);
  else
    DrawGameSprite(10, 320.0f, 200.0f, kZ, 0xFFFFFFFFu, 0);
}

}  // namespace kwal
