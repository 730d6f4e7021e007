// The options screen's drawing: the page's title, entry labels and buttons,
// the highlight bar, each setting's value between two pulsing arrows (the
// volumes as bars), the description panel and, on the top page, the fade.
#include "engine/angle_math.h"
#include "frontend/options/option_task.h"
#include "frontend/options/option_texts.h"
#include "render2d/font_module.h"
#include "render2d/menu_sheet.h"
#include "render2d/option_sheet.h"
#include "render2d/sprite_put.h"
#include "render2d/system_sheet.h"

namespace kwal {
namespace {

// The page lies between its background and the pop-ups it opens (their
// panels at depth 8, the question's shade at 9), so that a question covers
// the page instead of the page's labels showing through it.
constexpr float kDepth = 50.0f;
constexpr int kBackgroundSprite = 360;
constexpr float kBackgroundDepth = 100.0f;
constexpr float kEntryX = 83.0f;
constexpr float kEntryTop = 82.0f;
constexpr float kEntryStep = 39.0f;
constexpr float kValueX = 492.0f;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr int kButtonBack = 0;
constexpr int kButtonExit = 1;
constexpr int kButtonDefault = 2;
constexpr int kArrowLeft = 0;
constexpr int kArrowRight = 2;
// The arrows sit beside the value, level with the row: their left edge at
// the given x, their middle on the row's middle.
constexpr std::uint32_t kArrowAnchor = 9;
constexpr float kFadeStep = 0.05f;

float EntryY(int entry) { return kEntryTop + kEntryStep * static_cast<float>(entry); }

float Pulse(std::int32_t counter) { return (KzSin(static_cast<Angle16>(counter * 1024)) + 1.0f) / 2.0f; }

// The settings (labels) and buttons of each page.
int SettingCount(std::int32_t page) {
  switch (page) {
    case kOptionGeneralPage:
    case kOptionSoundPage:
      return 3;
    case kOptionRulesPage:
    case kOptionGraphicsPage:
      return 4;
    default:
      return 4;
  }
}

void DrawEntryLabel(std::int32_t page, int entry) {
  const float y = EntryY(entry);
  switch (page) {
    case kOptionTopPage: {
      // The sheet keeps the pages' pictures as general, graphics, sound,
      // story.
      constexpr int kTopPictures[4] = {0, 3, 2, 1};
      DrawOptionMainItem(kTopPictures[entry], kEntryX, y, kDepth);
      break;
    }
    case kOptionGeneralPage:
      DrawOptionGeneralItem(entry, kEntryX, y, kDepth);
      break;
    case kOptionRulesPage:
      // The support switch shares the general page's picture.
      if (entry < 3) {
        DrawOptionStoryItem(entry, kEntryX, y, kDepth);
      } else {
        DrawOptionGeneralItem(3, kEntryX, y, kDepth);
      }
      break;
    case kOptionSoundPage:
      DrawOptionSoundItem(entry, kEntryX, y, kDepth);
      break;
    case kOptionGraphicsPage:
      DrawOptionGraphicItem(entry, kEntryX, y, kDepth);
      break;
    default:
      break;
  }
}

const char* Pick(const char* const* texts, int count, int value) {
  return value >= 0 && value < count ? texts[value] : nullptr;
}

}  // namespace

const char* OptionCtrlTask::ValueText(std::int32_t entry) const {
  switch (page) {
    case kOptionGeneralPage: {
      if (entry == 0) return Pick(kInputMethodTexts, 3, general.input_method);
      if (entry == 1) return Pick(kLevelTexts, 5, general.distance);
      if (entry == 2) return Pick(kLayoutTexts, 2, general.layout);
      return nullptr;
    }
    case kOptionRulesPage: {
      if (entry == 0) return Pick(kDifficultyTexts, 5, rules.difficulty);
      if (entry == 1) return Pick(kLivesTexts, 3, rules.lives);
      if (entry == 2) return Pick(kCreditsTexts, 5, rules.credits);
      if (entry == 3) return Pick(kOnOffTexts, 2, rules.support);
      return nullptr;
    }
    case kOptionGraphicsPage: {
      if (entry == 0) return Pick(kResolutionTexts, 5, graphics.resolution);
      if (entry == 1) return Pick(kScreenModeTexts, 2, graphics.screen_mode);
      if (entry == 2) return Pick(kTextureTexts, 3, graphics.texture);
      if (entry == 3) return Pick(kAntialiasingTexts, 4, graphics.antialiasing);
      return nullptr;
    }
    default:
      return nullptr;
  }
}

const char* OptionCtrlTask::Description() const {
  const std::int32_t entry = highlighted[page];
  const int settings = SettingCount(page);
  switch (page) {
    case kOptionTopPage:
      return entry >= 0 && entry < 5 ? kTopDescriptions[entry] : nullptr;
    case kOptionGeneralPage:
      if (entry < settings) return kGeneralDescriptions[entry];
      break;
    case kOptionRulesPage:
      if (entry < settings) return kRuleDescriptions[entry];
      break;
    case kOptionSoundPage:
      if (entry < settings) return kSoundDescriptions[entry];
      break;
    case kOptionGraphicsPage:
      if (entry < settings) return kGraphicsDescriptions[entry];
      break;
    default:
      return nullptr;
  }
  return entry == settings ? kResetDescription : kBackDescription;
}

void OptionCtrlTask::Put() {
  ++blink_[0];
  PutSprite(0, 0, kBackgroundSprite, 0.0f, 0.0f, kBackgroundDepth, 1.0f, 1.0f, 1.0f);
  const bool question_open = page == kOptionGraphicsPage && graphics_question != 0;
  if (!question_open) DrawPage();
  if (page != kOptionTopPage) return;
  if (fade_in != 0) {
    fade_level = fade_level > kFadeStep ? fade_level - kFadeStep : 0.0f;
  } else {
    fade_level = fade_level < 1.0f - kFadeStep ? fade_level + kFadeStep : 1.0f;
  }
  DrawSystemShadeRect(0, 0, 0.00002f, 640, 480, fade_level);
}

void OptionCtrlTask::DrawPage() {
  DrawOptionLabel(page, 196, 30, kDepth);
  const int settings = SettingCount(page);
  if (page == kOptionTopPage) {
    for (int entry = 0; entry < 4; ++entry) DrawEntryLabel(page, entry);
    DrawOptionButton(kButtonExit, kEntryX, EntryY(4), kDepth);
  } else {
    for (int entry = 0; entry < settings; ++entry) DrawEntryLabel(page, entry);
    DrawOptionButton(kButtonDefault, kEntryX, EntryY(settings), kDepth);
    // The graphics page's last button applies; the others' go back.
    DrawOptionButton(page == kOptionGraphicsPage ? kButtonExit : kButtonBack, kEntryX, EntryY(settings + 1),
                     kDepth);
  }
  const std::int32_t entry = highlighted[page];
  DrawMenuSelectCursor(64, 78 + kEntryStep * static_cast<float>(entry), 512, kDepth, 0.4f);
  DrawMenuMesG(64, 364, 512, 96, kDepth, 1.0f);
  if (const char* line = Description()) {
    const bool two_lines = page == kOptionGraphicsPage && entry == 3;
    FontDrawStringCentered(kWhite, 320, two_lines ? 387 : 402, kDepth, 20, 20, line);
    if (two_lines) FontDrawStringCentered(kWhite, 320, 417, kDepth, 20, 20, kRestartNote);
  }
  if (page == kOptionTopPage) return;
  const float pulse = Pulse(blink_[0]);
  for (int i = 0; i < settings; ++i) {
    const float y = EntryY(i) + 16.0f;
    if (page == kOptionSoundPage) {
      const int volumes[] = {sound.bgm, sound.effects, sound.voice};
      DrawOptionVolume(static_cast<std::uint8_t>(volumes[i]), 260, EntryY(i), kDepth);
    } else if (const char* text = ValueText(i)) {
      FontDrawStringCentered(kWhite, static_cast<int>(kValueX), static_cast<int>(y) - 8, kDepth, 16, 16,
                             text);
    }
  }
  if (entry < settings) {
    const float y = EntryY(entry) + 16.0f;
    const bool sound_page = page == kOptionSoundPage;
    DrawMenuCursorArrow(kArrowLeft, sound_page ? 228.0f : 416.0f, y, pulse, kDepth, kArrowAnchor);
    DrawMenuCursorArrow(kArrowRight, sound_page ? 530.0f : 534.0f, y, pulse, kDepth, kArrowAnchor);
  }
}

}  // namespace kwal
