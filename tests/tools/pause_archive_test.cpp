// The demo pause archive and the pause textures loaded from it: every slot
// gets its picture in its size; a missing archive or member leaves the slot
// empty and its sprite draws nothing.
#include "pause_archive.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/pause/pause_draw_calls.h"
#include "app/pause/pause_textures.h"
#include "dds_writer.h"
#include "engine/unusable_data_files.h"
#include "platform/game_path.h"
#include "texture_pictures.h"
#include "tools/texture_loader_fixture.h"

namespace kwal::datagen {
namespace {

std::vector<std::string> g_puts;

void RecordPutSpriteDef(int, std::uint16_t, const FreeSpriteDef* definition, float, float, float, float,
                        float, float) {
  g_puts.push_back(std::to_string(definition->width) + "x" + std::to_string(definition->height));
}

class PauseArchiveTest : public testing::TextureLoaderTest {
 protected:
  PauseArchiveTest() {
    calls_ = GetPauseDrawCalls();
    calls_.put_sprite_def = RecordPutSpriteDef;
    SetPauseDrawCalls(&calls_);
    g_puts.clear();
  }
  ~PauseArchiveTest() override {
    ReleasePauseTextures();
    SetPauseDrawCalls(nullptr);
  }

  // Puts every pause sprite; the sizes of those drawn.
  std::vector<std::string> PutAll() {
    g_puts.clear();
    for (int definition = 0; definition < kPauseSpriteCount; ++definition) {
      PutPauseSprite(definition, 10, 320.0f, 240.0f, 0.00001f, 0, 1.0f);
    }
    return g_puts;
  }

  PauseDrawCalls calls_{};
};

TEST_F(PauseArchiveTest, TheDemoArchiveFillsTheThreeSlotsInTheirSizes) {
  ASSERT_TRUE(WritePauseArchive(DataFolder(folder_.path())));
  LoadPauseTexturesFor(2, 2);
  const int sizes[kPauseSpriteCount][2] = {{512, 128}, {512, 128}, {256, 32}};
  for (int definition = 0; definition < kPauseSpriteCount; ++definition) {
    const KzTexture* texture = GetPauseTexture(definition);
    ASSERT_NE(texture, nullptr) << definition;
    EXPECT_EQ(KzTextureGetWidth(texture), sizes[definition][0]) << definition;
    EXPECT_EQ(KzTextureGetHeight(texture), sizes[definition][1]) << definition;
    EXPECT_EQ(GetPauseSpriteDef(definition)->parts[0].texture, texture) << definition;
  }
  EXPECT_EQ(PutAll(), (std::vector<std::string>{"512x128", "512x128", "256x32"}));

  // Every scene change loads again; the slots keep one reference each, so
  // the release at shut-down frees the records.
  LoadPauseTexturesFor(2, 2);
  LoadPauseTexturesFor(2, 2);
  EXPECT_EQ(GetPauseTexture(0)->reference_count, 1);
  ReleasePauseTextures();
  for (int definition = 0; definition < kPauseSpriteCount; ++definition) {
    EXPECT_EQ(GetPauseTexture(definition), nullptr);
    EXPECT_EQ(GetPauseSpriteDef(definition)->parts[0].texture, nullptr);
  }
  EXPECT_TRUE(PutAll().empty());
}

// Texels of text in a band of rows: shown, and neither the panel's fill (the
// colour at the panel's centre) nor its rim (the colour at its top edge).
int InkedTexels(const Picture& picture, uint32_t top, uint32_t bottom) {
  const uint32_t centre_x = picture.width / 3;
  const uint32_t fill = picture.At(centre_x, picture.height - 6);
  const uint32_t rim = picture.At(centre_x, 2);
  int inked = 0;
  for (uint32_t y = top; y < bottom; ++y) {
    for (uint32_t x = 0; x < picture.width; ++x) {
      const uint32_t texel = picture.At(x, y);
      inked += (texel >> 24) != 0 && texel != fill && texel != rim ? 1 : 0;
    }
  }
  return inked;
}

TEST_F(PauseArchiveTest, TheQuestionFramesCarryTextAndStayInsideTheirVisibleTexels) {
  const std::optional<PausePictures> pictures = DrawPausePictures();
  ASSERT_TRUE(pictures.has_value()) << "no Japanese font";
  for (const int definition : {kPauseSpriteConfirmation, kPauseSpriteQuitDialog}) {
    const Picture& frame = (*pictures)[definition];
    ASSERT_EQ(frame.width, 512u);
    int visible = 0;
    for (uint32_t y = 0; y < frame.height; ++y) {
      for (uint32_t x = 0; x < frame.width; ++x) {
        const bool shown = (frame.At(x, y) >> 24) != 0;
        visible += shown ? 1 : 0;
        if (shown) ASSERT_LT(x, static_cast<uint32_t>(PauseFrameVisibleTexels())) << definition << " y " << y;
      }
    }
    EXPECT_GT(visible, 200 * 100) << definition;
    // The question above, the answers below.
    EXPECT_GT(InkedTexels(frame, 6, 54), 600) << definition;
    EXPECT_GT(InkedTexels(frame, 60, 120), 300) << definition;
  }
}

// The pause archive is needed as every sheet archive is: one that is missing
// or damaged is reported as unusable data (which ends the run), once, naming
// it and the members it lacks; the slots it could not fill draw nothing.
TEST_F(PauseArchiveTest, AMissingOrDamagedArchiveIsReportedOnceAndLeavesItsSlotsEmpty) {
  static std::vector<std::string> reported;
  reported.clear();
  ForgetUnusableDataFiles();
  SetUnusableDataFileHandler([](const std::string& message) { reported.push_back(message); });
  const std::string archive = (folder_.path() / "fs2" / "spr_pauseextras.zip").string();

  // No archive at all; every scene change loads again, the report stays one.
  LoadPauseTexturesFor(2, 2);
  LoadPauseTexturesFor(2, 2);
  EXPECT_TRUE(PutAll().empty());
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_NE(reported[0].find("\"" + archive + "\" cannot be used: it cannot be opened"), std::string::npos)
      << reported[0];
  ForgetUnusableDataFiles();
  reported.clear();

  // Only the quit dialog's picture; the confirmation of another language.
  const std::optional<std::vector<uint8_t>> dialog =
      WriteDds(GradientPicture(512, 128, 0), platform::D3DFMT_A8R8G8B8);
  const std::optional<std::vector<uint8_t>> other =
      WriteDds(GradientPicture(512, 128, 9), platform::D3DFMT_A8R8G8B8);
  ASSERT_TRUE(dialog && other);
  WriteArchive("spr_pauseextras.zip", {{"exitframe.dds", *dialog}, {"resetframe_e.dds", *other}});
  LoadPauseTexturesFor(2, 2);
  EXPECT_EQ(GetPauseTexture(kPauseSpriteConfirmation), nullptr);
  EXPECT_NE(GetPauseTexture(kPauseSpriteQuitDialog), nullptr);
  EXPECT_EQ(GetPauseTexture(kPauseSpriteQuitCursor), nullptr);
  EXPECT_EQ(PutAll(), std::vector<std::string>{"512x128"});
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_NE(
      reported[0].find("\"" + archive +
                       "\" cannot be used: its members \"resetframe.dds\", \"paselect.dds\" are missing"),
      std::string::npos)
      << reported[0];
  ForgetUnusableDataFiles();
  reported.clear();

  // A member whose picture is cut short (its header whole) is named with the
  // archive, once, however many scene changes load it again.
  const std::optional<std::vector<uint8_t>> cursor =
      WriteDds(GradientPicture(256, 32, 3), platform::D3DFMT_A8R8G8B8);
  ASSERT_TRUE(cursor);
  std::vector<uint8_t> cut_dialog = *dialog;
  cut_dialog.resize(cut_dialog.size() / 2);
  WriteArchive("spr_pauseextras.zip",
               {{"resetframe.dds", *other}, {"exitframe.dds", cut_dialog}, {"paselect.dds", *cursor}});
  LoadPauseTexturesFor(2, 2);
  LoadPauseTexturesFor(2, 2);
  EXPECT_EQ(GetPauseTexture(kPauseSpriteQuitDialog), nullptr);
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_NE(reported[0].find("\"" + archive + "\" cannot be used: its members \"exitframe.dds\" are missing"),
            std::string::npos)
      << reported[0];
  ForgetUnusableDataFiles();
  reported.clear();

  // An archive cut short is no archive at all.
  ReleasePauseTextures();
  ASSERT_TRUE(WritePauseArchive(DataFolder(folder_.path())));
  std::filesystem::resize_file(archive, std::filesystem::file_size(archive) / 2);
  LoadPauseTexturesFor(2, 2);
  EXPECT_TRUE(PutAll().empty());
  EXPECT_EQ(reported.size(), 1u);
  ForgetUnusableDataFiles();
  reported.clear();

  // Region 1 reads the English archive, which is not there.
  ReleasePauseTextures();
  LoadPauseTexturesFor(1, 2);
  EXPECT_TRUE(PutAll().empty());
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_NE(reported[0].find("spr_pauseextras_e.zip"), std::string::npos) << reported[0];
  SetUnusableDataFileHandler(nullptr);
  ForgetUnusableDataFiles();
}

}  // namespace
}  // namespace kwal::datagen
