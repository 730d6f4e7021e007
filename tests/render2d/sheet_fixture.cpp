/*
 * Sets up what the sheet tests draw into and read from: a recording device, the test data folder
 * and a backend that writes each sprite down instead of drawing it. The constructor installs these
 * in global state and the destructor removes them, after bringing the sheets and the texture
 * records back to empty, so that one test leaves nothing to the next. In between, a test can
 * switch to its own folder, write small archives there, and compare the recorded sprites in draw
 * order.
 */
#include "render2d/sheet_fixture.h"

#include "dds_writer.h"
#include "platform/game_path.h"
#include "render2d/chara_icon_sheet.h"
#include "render2d/demo_sheet.h"
#include "render2d/game_sheet.h"
#include "render2d/game_sheet_host.h"
#include "render2d/graph_sheet.h"
#include "render2d/key_info_sheet.h"
#include "render2d/keyboard_sheet.h"
#include "render2d/menu_sheet.h"
#include "render2d/mode_sheet.h"
#include "render2d/name_sheet.h"
#include "render2d/option_sheet.h"
#include "render2d/personal_sheet.h"
#include "render2d/player_select_sheet.h"
#include "render2d/quick_sheet.h"
#include "render2d/result_sheet.h"
#include "render2d/sheet_requests.h"
#include "render2d/status_sheet.h"
#include "render2d/story_sheet.h"
#include "render2d/survival_sheet.h"
#include "render2d/system_mask.h"
#include "render2d/system_sheet.h"
#include "render2d/tutorial_sheet.h"
#include "render2d/wordbox_sheet.h"
#include "render3d/texture_device.h"
#include "texture_pictures.h"
#include "zip_writer.h"

namespace kwal::testing {
namespace {

// Gives every reference back and empties the slots, whatever the counts.
void ResetSheet(ScreenSheet& sheet, void (*release)()) {
  while (sheet.reference_count() > 0) release();
  // A texture drawn without an acquire sits in its slot while the count is zero, so the loop above
  // would not remove it.
  sheet.Unload();
}

}  // namespace

// Corners 0 and 3 are taken as opposite corners, so the size is their difference: (10, 20) and
// (42, 52) give 32 by 32. Only the colour of corner 0 is kept. A null texture is recorded with an
// empty name rather than dropped, so the sprite still counts.
void RecordingSheetBackend::DrawSprite(KzTexture* texture, const SpriteRect& rect, float depth,
                                       uint32_t flags) {
  const SpriteVertex& first = rect.corners[0];
  const SpriteVertex& fourth = rect.corners[3];
  sprites.push_back({texture != nullptr ? texture->name : std::string(), first.x, first.y, fourth.x - first.x,
                     fourth.y - first.y, first.u, first.v, fourth.u, fourth.v, first.argb, depth, flags});
}

void RecordingSheetBackend::Clear() {
  sprites.clear();
  blocks.clear();
  quads.clear();
}

SheetTest::SheetTest() {
  platform::D3DPRESENT_PARAMETERS parameters{};
  parameters.BackBufferWidth = 640;
  parameters.BackBufferHeight = 480;
  parameters.BackBufferFormat = platform::D3DFMT_X8R8G8B8;
  device_ = platform::RecordingDevice::Create(parameters, platform::D3DCAPS8{});
  TextureDevice texture_device;
  texture_device.device = device_;
  SetTextureDevice(texture_device);
  // Read before the next line replaces it, so that the destructor can put it back.
  previous_data_folder_ = platform::GetDataFolder();
  platform::SetDataFolder(KWAL_TEST_DATA_DIR);
  SetSheetDrawBackend(&backend_);
}

SheetTest::~SheetTest() {
  ResetSheet(SystemSheet(), ReleaseSystemSheet);
  ResetSheet(WordboxSheet(), ReleaseWordboxSheet);
  ResetSheet(GameSheet(), DropGameSheet);
  ResetSheet(CharaIconSheet(), ReleaseCharaIconSheet);
  ResetSheet(DemoSheet(), ReleaseDemoSheet);
  ResetSheet(ModeSheet(), ReleaseModeSheet);
  ResetSheet(KeyboardSheet(), ReleaseKeyboardSheet);
  ResetSheet(KeyInfoSheet(), ReleaseKeyInfoSheet);
  ResetSheet(OptionSheet(), ReleaseOptionSheet);
  ResetSheet(PersonalSheet(), ReleasePersonalSheet);
  ResetSheet(QuickSheet(), ReleaseQuickSheet);
  ResetSheet(StatusSheet(), ReleaseStatusSheet);
  ResetSheet(StorySheet(), ReleaseStorySheet);
  ResetSheet(TutorialSheet(), ReleaseTutorialSheet);
  // Releasing this sheet also releases the graph and name sheets, so it comes before them; their
  // own resets then only handle references a test took directly.
  ResetSheet(ResultSheet(), ReleaseResultSheet);
  ResetSheet(GraphSheet(), ReleaseGraphSheet);
  ResetSheet(NameSheet(), ReleaseNameSheet);
  ResetSheet(PlayerSelectSheet(), ReleasePlayerSelectSheet);
  ResetSheet(SurvivalSheet(), ReleaseSurvivalSheet);
  // Their companion, after them.
  ResetSheet(MenuSheet(), ReleaseMenuSheet);
  ForgetKeyInfoPanelPosition();
  while (SystemMaskSheet().reference_count() > 0) ReleaseSystemMask();
  // Comes after the sheets, because their releases give back references on the mask too.
  UnloadSystemMask();
  ClearTextureRequests();
  SetGameSheetHost(nullptr);
  // The backend is a member of this fixture and ends with it, so the global pointer must not
  // outlive it.
  SetSheetDrawBackend(nullptr);
  // Records a test took without a sheet (direct loads) go too.
  for (KzTexture* record : TextureRecords()) {
    record->reference_count = 0;
    KzTextureRelease(record);
  }
  KzNameCacheClear(&TextureNameCache());
  SetTextureDevice({});
  platform::SetDataFolder(previous_data_folder_);
  // The device goes last: the texture records are released and the texture device is cleared while
  // it still exists.
  device_->Release();
}

// Points the game at the folder WriteArchive() writes into. Without this call the archives are
// written, but files are still looked up in the test data folder.
void SheetTest::UseEmptyDataFolder() {
  std::filesystem::create_directories(folder_.path() / "data");
  platform::SetDataFolder(folder_.path() / "data");
}

// Builds a zip of gradient pictures, one for each member, as 32-bit textures with alpha. A failed
// ASSERT leaves only this function, so the calling test goes on and fails at its own checks.
void SheetTest::WriteArchive(const std::string& game_name, const std::vector<Member>& members) {
  datagen::ZipWriter writer;
  for (const Member& member : members) {
    const auto image = datagen::WriteDds(datagen::GradientPicture(member.width, member.height, 0x40),
                                         platform::D3DFMT_A8R8G8B8);
    ASSERT_TRUE(image.has_value());
    ASSERT_TRUE(writer.Add(member.name, *image).has_value());
  }
  const std::vector<uint8_t> bytes = writer.Finish();
  std::string relative = game_name;
  // Game names use backslashes, which are not separators on every platform: fs2\kwal_spr_test.zip
  // becomes fs2/kwal_spr_test.zip below data.
  for (char& c : relative) c = c == '\\' ? '/' : c;
  ASSERT_TRUE(folder_.Write(std::filesystem::path("data") / relative,
                            std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
}

// A name without the prefix keeps it whole, so a sprite from another sheet shows up in a
// comparison instead of being mistaken for one of this sheet's.
std::vector<std::string> SheetTest::Names(std::string_view prefix) const {
  std::vector<std::string> names;
  for (const DrawnSprite& sprite : backend_.sprites) {
    std::string_view name = sprite.texture;
    if (name.starts_with(prefix)) name.remove_prefix(prefix.size());
    if (name.ends_with(".dds")) name.remove_suffix(4);
    names.emplace_back(name);
  }
  return names;
}

// Compares names, positions and sizes in draw order; texture coordinates, colour, depth and flags
// are left to the caller.
void SheetTest::ExpectPlaced(std::string_view prefix, const std::vector<Placed>& expected) const {
  const std::vector<std::string> names = Names(prefix);
  // Stops here on a different count, since the loop indexes both lists by the expected size.
  ASSERT_EQ(names.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    const DrawnSprite& drawn = backend_.sprites[i];
    EXPECT_EQ(names[i], expected[i].name) << i;
    EXPECT_FLOAT_EQ(drawn.x, expected[i].x) << i << " " << expected[i].name;
    EXPECT_FLOAT_EQ(drawn.y, expected[i].y) << i << " " << expected[i].name;
    EXPECT_FLOAT_EQ(drawn.w, expected[i].w) << i << " " << expected[i].name;
    EXPECT_FLOAT_EQ(drawn.h, expected[i].h) << i << " " << expected[i].name;
  }
}

// Matches the end of the full texture name, so the suffix has to include .dds. The result holds
// copies in draw order, which stay valid after the backend is cleared.
std::vector<DrawnSprite> SheetTest::SpritesOf(const std::string& texture_suffix) const {
  std::vector<DrawnSprite> found;
  for (const DrawnSprite& sprite : backend_.sprites) {
    if (sprite.texture.ends_with(texture_suffix)) found.push_back(sprite);
  }
  return found;
}

}  // namespace kwal::testing
