// The demo data's screen-sheet archives: every row of the sheets loads from
// them, at the size its layout draws it.
#include "sheet_archives.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "dds_writer.h"
#include "drill_sheet_pictures.h"
#include "platform/game_path.h"
#include "render2d/game_sheet.h"
#include "render2d/menu_sheet.h"
#include "render2d/name_sheet.h"
#include "render2d/system_mask.h"
#include "render2d/system_sheet.h"
#include "render2d/title_menu_sheet.h"
#include "render2d/wordbox_sheet.h"
#include "render3d/texture_archive.h"
#include "support/temp_folder.h"
#include "tools/texture_loader_fixture.h"

namespace kwal::datagen {
namespace {

class SheetArchivesTest : public testing::TextureLoaderTest {
 protected:
  // The build's demo data folder holds the archives the generator wrote: the
  // game sheet alone has 450 pictures, too many to write again in every test.
  SheetArchivesTest() { platform::SetDataFolder(KWAL_TEST_DATA_DIR); }

  static std::optional<std::string> ReadDemoFile(const std::string& relative) {
    std::ifstream in(std::filesystem::path(KWAL_TEST_DATA_DIR) / relative, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  // Every row's member is in the archive and is a DDS image. The members
  // are read from the archive in memory: opening the file once per row
  // takes long for the 450 rows of the game sheet.
  static void ExpectEveryRowIsInTheArchive(const ScreenSheet& sheet) {
    const std::optional<std::string> bytes = ReadDemoFile(ArchiveFile(sheet.row_names(0).archive));
    ASSERT_TRUE(bytes.has_value());
    const std::span<const uint8_t> image(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size());
    for (int row = 0; row < sheet.row_count(); ++row) {
      std::vector<uint8_t> member;
      ASSERT_TRUE(KzReadArchiveMember(image, sheet.row_names(row).texture, &member)) << row;
      ASSERT_GE(member.size(), 128u) << row;
      EXPECT_EQ(std::string(member.begin(), member.begin() + 4), "DDS ") << row;
    }
  }
  static std::string ArchiveFile(std::string_view game_name) {
    std::string file(game_name);
    for (char& c : file) c = c == '\\' ? '/' : c;
    return file;
  }
  static void ExpectSize(ScreenSheet& sheet, int row, int32_t width, int32_t height) {
    KzTexture* texture = sheet.Row(row);
    ASSERT_NE(texture, nullptr) << row;
    EXPECT_EQ(KzTextureGetWidth(texture), width) << row;
    EXPECT_EQ(KzTextureGetHeight(texture), height) << row;
  }
};

TEST_F(SheetArchivesTest, EveryRowOfEverySheetAndTheMaskIsThere) {
  ASSERT_TRUE(LoadSystemMask());
  UnloadSystemMask();
  ExpectEveryRowIsInTheArchive(SystemSheet());
  ExpectEveryRowIsInTheArchive(WordboxSheet());
  ExpectEveryRowIsInTheArchive(GameSheet());
  ExpectEveryRowIsInTheArchive(MenuSheet());
  ExpectEveryRowIsInTheArchive(NameSheet());
  ExpectEveryRowIsInTheArchive(TitleMenuSheet());
  // The system and word-box sheets are small enough to load whole.
  for (ScreenSheet* sheet : {&SystemSheet(), &WordboxSheet()}) {
    for (int row = 0; row < sheet->row_count(); ++row) EXPECT_NE(sheet->Row(row), nullptr) << row;
    EXPECT_EQ(sheet->loaded_count(), sheet->row_count());
    sheet->Unload();
  }
}

TEST_F(SheetArchivesTest, RowsAreDrawnAtTheSizesTheLayoutsUse) {
  ExpectSize(SystemSheet(), 9, 512, 128);
  ExpectSize(SystemSheet(), 7, 32, 16);
  ExpectSize(WordboxSheet(), 0, 8, 8);
  ExpectSize(WordboxSheet(), 26, 512, 128);
  ExpectSize(WordboxSheet(), 48, 64, 64);
  ExpectSize(WordboxSheet(), 57, 64, 64);
  ExpectSize(GameSheet(), 32, 128, 128);   // countdown digit, 66 x 82 used
  ExpectSize(GameSheet(), 180, 128, 64);   // "missl", 112 x 40 used
  ExpectSize(GameSheet(), 270, 64, 32);    // drawn at its own size
  ExpectSize(GameSheet(), 318, 32, 32);    // cropped 32 x 32
  ExpectSize(GameSheet(), 378, 512, 256);  // survival banner
  ExpectSize(MenuSheet(), 0, 32, 32);       // arrow
  ExpectSize(MenuSheet(), 112, 16, 16);     // nine-slice piece
  ExpectSize(MenuSheet(), 123, 32, 32);     // glow piece
  ExpectSize(MenuSheet(), 197, 128, 32);    // "yes", 82 x 17 used
  ExpectSize(MenuSheet(), 214, 256, 64);    // mode name
  ExpectSize(NameSheet(), 0, 256, 32);      // area label
  ExpectSize(NameSheet(), 106, 512, 64);    // mode label
  ExpectSize(NameSheet(), 141, 128, 64);    // green title label
  ExpectSize(TitleMenuSheet(), 0, 64, 64);  // film
  ExpectSize(TitleMenuSheet(), 4, 256, 64);  // message
  ExpectSize(TitleMenuSheet(), 14, 128, 256);  // third background tile
  for (ScreenSheet* sheet : {&SystemSheet(), &WordboxSheet(), &GameSheet(), &MenuSheet(), &NameSheet(),
                             &TitleMenuSheet()}) {
    sheet->Unload();
  }
}

// The rows only the drills draw hold the drills' own pictures (the bomb's
// advice, the meter's messages, the grid's shutters and wall, the marathon's
// scenery, plates and band), not the sheet's labelled panels, at the sizes
// the drills draw them.
TEST_F(SheetArchivesTest, TheDrillsRowsHoldTheDrillsOwnPictures) {
  struct DrillRows {
    int first;
    int last;
    int32_t width;
    int32_t height;
  };
  const DrillRows kRows[] = {
      {2, 2, 512, 64},        // bomb advice
      {88, 105, 256, 256},    // marathon scenery, one per area
      {106, 106, 128, 128},   // deadline
      {121, 156, 256, 64},    // leg plates, off and on
      {157, 157, 512, 64},    // start, drawn 512 x 64
      {158, 158, 128, 128},   // starting line
      {159, 159, 256, 128},   // word band
      {365, 365, 256, 64},    // criminal marker
      {366, 373, 512, 128},   // endurance meter messages
      {374, 374, 512, 64},    // bomb defused
      {375, 376, 128, 128},   // grid cells, open and closed
      {449, 449, 256, 128},   // grid wall
  };
  const std::optional<std::string> bytes = ReadDemoFile(ArchiveFile(GameSheet().row_names(0).archive));
  ASSERT_TRUE(bytes.has_value());
  const std::span<const uint8_t> image(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size());
  for (const DrillRows& rows : kRows) {
    for (int row = rows.first; row <= rows.last; ++row) {
      const std::optional<Picture> picture = DrillSheetPicture(row);
      ASSERT_TRUE(picture.has_value()) << row;
      const std::optional<std::vector<uint8_t>> dds = WriteDds(*picture, platform::D3DFMT_A8R8G8B8);
      ASSERT_TRUE(dds.has_value()) << row;
      std::vector<uint8_t> member;
      ASSERT_TRUE(KzReadArchiveMember(image, GameSheet().row_names(row).texture, &member)) << row;
      EXPECT_EQ(member, *dds) << row;
      ExpectSize(GameSheet(), row, rows.width, rows.height);
    }
  }
  // The rows of the other modes keep the sheet's common art.
  EXPECT_FALSE(DrillSheetPicture(18).has_value());
  GameSheet().Unload();
}

// Written again, the archives are those of the build's own run.
TEST_F(SheetArchivesTest, TheSameSourcesGiveTheSameBytes) {
  const TempFolder again;
  ASSERT_TRUE(WriteSheetArchives(DataFolder(again.path())));
  for (const char* name : {"fs2/kwal_spr_system.zip", "fs2/kwal_spr_wordbox.zip", "fs2/kwal_spr_game.zip",
                           "fs2/kwal_spr_menu.zip", "fs2/kwal_spr_name.zip", "fs2/kwal_spr_titlemenu.zip",
                           "fs2/spr_logo.zip", "fs2/spr_titleextras.zip", "fs2/spr_menuextras.zip"}) {
    const std::optional<std::string> demo = ReadDemoFile(name);
    ASSERT_TRUE(demo.has_value()) << name;
    EXPECT_EQ(demo, again.Read(name)) << name;
  }
}

}  // namespace
}  // namespace kwal::datagen
