// The demo data's archives of the mode, profile, option and tutorial
// sheets, as the build wrote them into the data folder the game reads:
// every row of every sheet is there, drawn at the size its layout draws it,
// and the pictures that carry words carry them.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "modes/tutorial/keyboard_tables.h"
#include "platform/game_path.h"
#include "render2d/chara_icon_sheet.h"
#include "render2d/demo_sheet.h"
#include "render2d/game_sheet.h"
#include "render2d/graph_sheet.h"
#include "render2d/key_info_sheet.h"
#include "render2d/keyboard_sheet.h"
#include "render2d/menu_sheet.h"
#include "render2d/mode_sheet.h"
#include "render2d/option_sheet.h"
#include "render2d/personal_sheet.h"
#include "render2d/player_select_sheet.h"
#include "render2d/quick_sheet.h"
#include "render2d/result_sheet.h"
#include "render2d/status_sheet.h"
#include "render2d/story_sheet.h"
#include "render2d/survival_sheet.h"
#include "render2d/system_sheet.h"
#include "render2d/tutorial_sheet.h"
#include "render3d/texture_archive.h"
#include "tools/texture_loader_fixture.h"

namespace kwal::datagen {
namespace {

class ScreenSheetArchivesTest : public testing::TextureLoaderTest {
 protected:
  // The demo data folder the build wrote: over seven hundred pictures with
  // words, too many to write again for every test.
  ScreenSheetArchivesTest() { platform::SetDataFolder(KWAL_TEST_DATA_DIR); }

  static std::vector<ScreenSheet*> Sheets() {
    return {&CharaIconSheet(), &DemoSheet(),         &ModeSheet(),    &StorySheet(),    &QuickSheet(),
            &OptionSheet(),    &PersonalSheet(),     &StatusSheet(),  &KeyboardSheet(), &KeyInfoSheet(),
            &TutorialSheet(),  &PlayerSelectSheet(), &SurvivalSheet(),
            &ResultSheet(),    &GraphSheet()};
  }
  static std::optional<std::string> ReadArchive(std::string_view game_name) {
    std::string file(game_name);
    for (char& c : file) c = c == '\\' ? '/' : c;
    std::ifstream in(std::filesystem::path(KWAL_TEST_DATA_DIR) / file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  static KzTexture* Load(ScreenSheet& sheet, int row) {
    KzTexture* texture = sheet.Row(row);
    EXPECT_NE(texture, nullptr) << sheet.row_names(row).texture;
    return texture;
  }
};

TEST_F(ScreenSheetArchivesTest, EveryRowOfEverySheetIsADdsMemberOfItsArchive) {
  for (ScreenSheet* sheet : Sheets()) {
    const std::optional<std::string> bytes = ReadArchive(sheet->row_names(0).archive);
    ASSERT_TRUE(bytes.has_value()) << sheet->row_names(0).archive;
    const std::span<const uint8_t> image(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size());
    for (int row = 0; row < sheet->row_count(); ++row) {
      std::vector<uint8_t> member;
      ASSERT_TRUE(KzReadArchiveMember(image, sheet->row_names(row).texture, &member))
          << sheet->row_names(row).texture;
      ASSERT_GE(member.size(), 128u);
      EXPECT_EQ(std::string(member.begin(), member.begin() + 4), "DDS ");
    }
  }
}

TEST_F(ScreenSheetArchivesTest, RowsAreDrawnAtTheSizesTheLayoutsUse) {
  const struct {
    ScreenSheet* sheet;
    int row;
    int32_t width, height;
  } cases[] = {
      {&CharaIconSheet(), 0, 64, 64},     {&ModeSheet(), 0, 64, 64},         // icons, cursor
      {&ModeSheet(), 2, 256, 256},        {&ModeSheet(), 14, 128, 128},      // films: 200 and 100 texels used
      {&ModeSheet(), 33, 128, 64},        {&StorySheet(), 1, 256, 256},      // caption, chapter name
      {&QuickSheet(), 2, 256, 256},       {&OptionSheet(), 5, 512, 32},      // battle film, menu item
      {&OptionSheet(), 31, 8, 16},        {&PersonalSheet(), 35, 512, 64},   // volume segment, main panel
      {&PersonalSheet(), 48, 8, 32},      {&PersonalSheet(), 61, 32, 32},    // record bar cap, arrowhead
      {&StatusSheet(), 16, 128, 32},      {&StatusSheet(), 152, 512, 128},   // chart label, interval plate
      {&StatusSheet(), 221, 32, 32},      {&KeyboardSheet(), 0, 512, 128},   // total digit, keyboard
      {&KeyboardSheet(), 5, 64, 64},      {&KeyInfoSheet(), 0, 1024, 32},    // key mark, guide strip
      {&KeyInfoSheet(), 40, 256, 64},     {&KeyInfoSheet(), 41, 256, 32},    // short base, caption
      {&TutorialSheet(), 87, 64, 64},     {&TutorialSheet(), 133, 64, 64},   // key caps: 42 texels used
      {&TutorialSheet(), 34, 8, 8},       {&TutorialSheet(), 193, 8, 32},    // panel corner, meter cap
      {&TutorialSheet(), 223, 128, 128},                                     // sand tile
      {&PlayerSelectSheet(), 3, 16, 128}, {&PlayerSelectSheet(), 17, 8, 32},    // frame middle, input box
      {&PlayerSelectSheet(), 20, 32, 64}, {&PlayerSelectSheet(), 30, 128, 16},  // score digit and bar
      {&SurvivalSheet(), 1, 256, 256},    {&SurvivalSheet(), 106, 512, 512},    // area film, stage map
      {&SurvivalSheet(), 103, 512, 256},  {&SurvivalSheet(), 151, 16, 64},      // sandstorm, gauge label
      {&SurvivalSheet(), 153, 16, 16},    {&SurvivalSheet(), 154, 64, 256},     // pip, gauge plate
      {&ResultSheet(), 232, 128, 128},    {&ResultSheet(), 194, 16, 32},     // chapter film, large digit
      {&GraphSheet(), 52, 32, 64},        {&GraphSheet(), 21, 16, 16},       // deviation digit, frame tile
  };
  for (const auto& c : cases) {
    KzTexture* texture = Load(*c.sheet, c.row);
    if (texture == nullptr) continue;
    EXPECT_EQ(KzTextureGetWidth(texture), c.width) << c.sheet->row_names(c.row).texture;
    EXPECT_EQ(KzTextureGetHeight(texture), c.height) << c.sheet->row_names(c.row).texture;
  }
  for (ScreenSheet* sheet : Sheets()) sheet->Unload();
}

TEST_F(ScreenSheetArchivesTest, PicturesBesideOthersKeepToTheTexelsTheirLayoutsLeaveThem) {
  // Each picture is drawn where another picture, a text or the screen's edge
  // is close: nothing of it lies outside its free rectangle [x0, x1) x
  // [y0, y1), and it shows something inside.
  struct Case {
    ScreenSheet* sheet;
    int row;
    uint32_t x0, y0, x1, y1;
    const char* why;
  };
  const Case cases[] = {
      {&StatusSheet(), 21, 0, 0, 128, 26, "a chart label: its value starts 10 pixels below its centre"},
      {&StatusSheet(), 78, 0, 0, 128, 26, "a genre label, likewise"},
      {&StatusSheet(), 187, 0, 0, 110, 32, "the middle right bracket ends 68 pixels from the screen's edge"},
      {&StatusSheet(), 188, 0, 24, 128, 32, "the upper bracket runs under its value"},
      {&StatusSheet(), 209, 0, 8, 128, 45, "the ability picture stands 30 pixels above the grade"},
      {&StatusSheet(), 92, 0, 2, 128, 31, "the grade picture, 30 pixels below it, in a 96-high panel"},
      {&StatusSheet(), 220, 0, 0, 256, 50, "the total caption stands 54 pixels above its panel's foot"},
      {&PlayerSelectSheet(), 30, 0, 0, 80, 16, "the score bar stands 280 pixels into a 368-wide card"},
      {&PlayerSelectSheet(), 25, 0, 0, 32, 34, "a score digit stands 34 or 36 pixels above the bar"},
      {&PersonalSheet(), 28, 0, 0, 160, 16, "the function heading stands 14 pixels into a 186-wide box"},
      {&PersonalSheet(), 30, 0, 0, 96, 18, "a list row's kind plate stands 118 pixels into a 232-wide list"},
      {&MenuSheet(), 181, 0, 0, 64, 80, "the navigator box's left piece: the window is 80 high"},
      {&MenuSheet(), 182, 0, 0, 16, 80, "its middle piece"},
      {&MenuSheet(), 183, 0, 0, 16, 80, "its right piece"},
      {&SystemSheet(), 3, 0, 21, 32, 38, "the offline icon, 20 to 24 above the entry it marks"},
      {&TutorialSheet(), 170, 0, 0, 512, 40, "the sub-lesson plate covers the lesson title's plate"},
      {&GameSheet(), 330, 32, 12, 96, 32, "the recall quiz's pass keeps below and right of the answer gauge's dial"},
  };
  for (const Case& c : cases) {
    KzTexture* texture = Load(*c.sheet, c.row);
    if (texture == nullptr) continue;
    const uint32_t width = KzTextureGetWidth(texture);
    const std::vector<uint32_t> texels = TopLevelTexels(texture);
    ASSERT_EQ(texels.size(), width * KzTextureGetHeight(texture));
    int inside = 0;
    int outside = 0;
    for (uint32_t i = 0; i < texels.size(); ++i) {
      const uint32_t x = i % width;
      const uint32_t y = i / width;
      if ((texels[i] >> 24) == 0) continue;
      const bool free = x >= c.x0 && x < c.x1 && y >= c.y0 && y < c.y1;
      (free ? inside : outside) += 1;
    }
    EXPECT_GT(inside, 0) << c.sheet->row_names(c.row).texture << ": " << c.why;
    EXPECT_EQ(outside, 0) << c.sheet->row_names(c.row).texture << ": " << c.why;
  }
  for (ScreenSheet* sheet : Sheets()) sheet->Unload();
  MenuSheet().Unload();
  SystemSheet().Unload();
  GameSheet().Unload();
}

TEST_F(ScreenSheetArchivesTest, KeyCapsCarryTheirLegendInsideTheirUsedCorner) {
  // The Latin F and the kana は: dark legend texels on the key, and nothing
  // outside the top-left 42 x 42 texels that the caps show.
  for (int row : {87, 133}) {
    KzTexture* texture = Load(TutorialSheet(), row);
    ASSERT_NE(texture, nullptr);
    const std::vector<uint32_t> texels = TopLevelTexels(texture);
    ASSERT_EQ(texels.size(), 64u * 64u);
    int legend = 0;
    int outside = 0;
    for (uint32_t y = 0; y < 64; ++y) {
      for (uint32_t x = 0; x < 64; ++x) {
        const uint32_t texel = texels[y * 64 + x];
        if (x >= 42 || y >= 42) {
          outside += (texel >> 24) != 0 ? 1 : 0;
        } else if ((texel >> 24) == 0xFF && (texel & 0xFF) < 0x80) {
          ++legend;
        }
      }
    }
    EXPECT_GT(legend, 20) << row;
    EXPECT_EQ(outside, 0) << row;
  }
  TutorialSheet().Unload();
}

TEST_F(ScreenSheetArchivesTest, EveryKeyOfTheKeyboardIsNamedUnderEveryLegendLayer) {
  // The keys that type no character carry their names on the base (space
  // excepted); the guide shows the base with one legend layer over it, the
  // shifted one alone while SHIFT is held, so each layer names every
  // character key itself.
  const std::int32_t named_on_base[] = {0x94, 0x0F, 0x3A, 0x2A, 0x36, 0x1D, 0x9D, 0x0E, 0x1C, 0x38, 0xB8, 0x70};
  constexpr std::int32_t kSpace = 0x39;
  constexpr int kHalfWidth = 12;
  constexpr int kHalfHeight = 8;
  auto texels_in_key = [](const std::vector<uint32_t>& texels, const KeyPosition& key, auto&& counts) {
    int found = 0;
    for (int y = key.y - kHalfHeight; y <= key.y + kHalfHeight; ++y) {
      for (int x = key.x - kHalfWidth; x <= key.x + kHalfWidth; ++x) {
        if (x >= 0 && x < 512 && y >= 0 && y < 128 && counts(texels[static_cast<std::size_t>(y * 512 + x)])) {
          ++found;
        }
      }
    }
    return found;
  };
  std::vector<std::vector<uint32_t>> rows;
  for (int row = 0; row <= 4; ++row) {
    KzTexture* texture = Load(KeyboardSheet(), row);
    ASSERT_NE(texture, nullptr);
    rows.push_back(TopLevelTexels(texture));
    ASSERT_EQ(rows.back().size(), 512u * 128u) << row;
  }
  int character_keys = 0;
  for (const KeyPosition& key : KeyPositionTable()) {
    if (key.code == kSpace) continue;
    const bool on_base = std::find(std::begin(named_on_base), std::end(named_on_base), key.code) !=
                         std::end(named_on_base);
    if (on_base) {
      // Ink brighter than the key's own fill.
      EXPECT_GT(texels_in_key(rows[0], key, [](uint32_t t) { return ((t >> 16) & 0xFF) > 0x60; }), 5)
          << "base, key 0x" << std::hex << key.code;
      for (int layer = 1; layer <= 4; ++layer) {
        EXPECT_EQ(texels_in_key(rows[static_cast<std::size_t>(layer)], key, [](uint32_t t) { return (t >> 24) != 0; }),
                  0)
            << "layer " << layer << ", key 0x" << std::hex << key.code;
      }
      continue;
    }
    ++character_keys;
    for (int layer = 1; layer <= 4; ++layer) {
      EXPECT_GT(texels_in_key(rows[static_cast<std::size_t>(layer)], key, [](uint32_t t) { return (t >> 24) > 0x80; }),
                0)
          << "layer " << layer << ", key 0x" << std::hex << key.code;
    }
  }
  EXPECT_EQ(character_keys, 48);
  KeyboardSheet().Unload();
}

}  // namespace
}  // namespace kwal::datagen
