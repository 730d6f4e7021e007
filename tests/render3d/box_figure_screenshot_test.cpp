// The demo data's box-figure, written as an object image by the data
// generator, read back by the game's reader, posed and drawn lit on its floor
// on the real OpenGL device (headless), compared with a committed golden
// picture. KWAL_UPDATE_GOLDENS=1 rewrites the picture.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "dds_writer.h"
#include "box_figure.h"
#include "demo_models.h"
#include "engine/matrix_stack.h"
#include "engine/projection.h"
#include "platform/gfx/gl_system.h"
#include "render3d/draw_list_model.h"
#include "render3d/model_lifetime.h"
#include "render3d/model_textures.h"
#include "render3d/node_draw.h"
#include "render3d/object_image_reader.h"
#include "render3d/object_image_writer.h"
#include "render3d/render_core.h"
#include "render3d/render_core_lights.h"
#include "render3d/render_core_states.h"
#include "render3d/render_core_transforms.h"
#include "render3d/texture_device.h"
#include "render3d/texture_loaders.h"
#include "support/golden_image.h"
#include "texture_pictures.h"
#include "support/look_at_camera.h"

namespace kwal {
namespace {

using namespace platform;

constexpr uint32_t kWidth = 160;
constexpr uint32_t kHeight = 200;
// Used both to clear the target and to tell covered pixels from empty ones.
constexpr uint32_t kBackground = 0xFF283040;

using kwal::testing::LookAt;

// Textures preloaded under the names the models give them, as a body's
// loader does.
KzTexture* Preload(const std::vector<uint8_t>& dds, const std::string& name) {
  // The loader receives only a pointer and a name, so the size must be put in this global before
  // each call.
  KzTextureImageSize = static_cast<int32_t>(dds.size());
  return KzLoadTextureImage(dds.data(), name);
}

// Only stores the rotation; the matrices follow when Kz3DNodeUpdateMatrices runs after the last
// pose. A missing bone fails the test but returns from this helper alone.
void Pose(Kz3DNode* root, const char* name, Vec3 rotation) {
  Kz3DNode* node = Kz3DNodeFind(root, name);
  ASSERT_NE(node, nullptr) << name;
  node->rotation = rotation;
}

TEST(BoxFigureScreenshotTest, TheBoxFigureLitOnItsFloor) {
  HeadlessDevice headless;
  std::string error;
  ASSERT_TRUE(Succeeded(CreateHeadlessDevice(kWidth, kHeight, &headless, &error))) << error;
  RenderApplication application;
  // Reports the size the headless device was created with, so that the game's graphics code and
  // the captured picture agree.
  application.back_buffer_size = [](uint32_t* width, uint32_t* height) {
    *width = kWidth;
    *height = kHeight;
  };
  KzGraphicsInit(application);
  // The device has to be in place before the state calls, texture loads and draws that follow.
  KzSetDevice(headless.device);
  KzResetStateCache();
  KzEnableStencilClear();
  KzSetMaxSimultaneousTextures(4);
  KzForgetModelState();
  KzClearModelAlpha();
  TextureDevice textures;
  textures.device = headless.device;
  SetTextureDevice(textures);

  const std::vector<std::string> names = {".\\FS\\ktk_zm00.zip/:4,830.dds",
                                          ".\\FS\\ktk_zm00.zip/:844,830.dds",
                                          ".\\FS\\ktk_zm00.zip/:1084,830.dds"};
  const std::vector<std::vector<uint8_t>> files = datagen::BoxFigureTextureFiles();
  std::vector<KzTexture*> preloaded;
  // Pairs file i with name i, so both lists must keep the same order.
  for (size_t i = 0; i < names.size(); ++i) preloaded.push_back(Preload(files[i], names[i]));
  const std::string floor_name = ".\\FS\\tex_stg1.zip/:4,2080.dds";
  preloaded.push_back(
      Preload(*datagen::WriteDds(datagen::CheckerPicture(64, 64, 32, 0xFF807860, 0xFF585048), D3DFMT_DXT1),
              floor_name));
  for (KzTexture* texture : preloaded) ASSERT_NE(texture, nullptr);

  Kz3DNode* written = datagen::BuildBoxFigure(names);
  ASSERT_NE(written, nullptr);
  const std::vector<uint8_t> image = WriteObjectImage(written);
  // From here on only the image bytes carry the figure, so anything the writer or reader loses
  // will show in the picture.
  Kz3DNodeRelease(written);
  Kz3DNode* figure = LoadObjectImage(image);
  ASSERT_NE(figure, nullptr);
  // Looks textures up by the names stored in the models, which is why the preloading has to be
  // finished first.
  ASSERT_TRUE(Kz3DNodeLoadTextures(figure));
  ASSERT_TRUE(Kz3DNodeRestoreTextures(figure));
  Pose(figure, "j_ljowan", {-1.1f, 0, 0.2f});
  Pose(figure, "j_lkawan", {-0.9f, 0, 0});
  Pose(figure, "j_rjowan", {-1.3f, 0, -0.1f});
  Pose(figure, "j_lmomo", {0.45f, 0, 0});
  Pose(figure, "j_lsune", {0.5f, 0, 0});
  Pose(figure, "j_rmomo", {-0.35f, 0, 0});
  Pose(figure, "j_kao", {0.15f, 0.4f, 0});
  // Brings the matrices up to date with the seven poses; without it the figure would be drawn as
  // it was loaded.
  Kz3DNodeUpdateMatrices(figure);

  Kz3DModel* floor = datagen::BuildModel(datagen::FloorModel("floor", 40, 4, floor_name));
  ASSERT_NE(floor, nullptr);
  ASSERT_TRUE(KzModelLoadTextures(floor));

  ASSERT_TRUE(KzBeginScene());
  KzSetViewportRel(0, 0, 1, 1);
  KzSetZEnable(1);
  KzSetZWriteEnable(1);
  KzSetAlphaBlendEnable(1);
  KzSetAlphaTestEnable(1);
  KzSetDefaultTextureAlpha();
  KzSetDefaultLightingStates();
  KzClear(kBackground);
  KzInitMatrixStacks();
  KzLoadIdentity();
  // The perspective is built on the current matrix, hence the identity before it and the copy into
  // the projection after it. The aspect ratio is 160 / 200 = 0.8.
  KzSetPerspective(0x2400, static_cast<float>(kWidth) / kHeight, 3.0f, 300.0f);
  KzSetProjection(*KzGetCurrentMatrix());
  // The eye is about 37 units from its target, well between the near plane at 3 and the far plane
  // at 300.
  KzSetView(LookAt({17, 17, 32}, {0, 9, 0}));
  KzSetAmbient(0xFF404040);
  KzLightClear(0);
  KzLightSetType(0, 3);
  KzLightSetDirection(0, -0.5f, -0.7f, -0.5f);
  KzLightSetDiffuse(0, 0.9f, 0.9f, 0.85f);
  KzLightSetSpecular(0, 0.5f, 0.5f, 0.5f);
  // Light 0 is cleared, described, committed and then enabled; the settings have to be complete
  // before the commit.
  KzLightCommit(0);
  KzLightEnable(0, 1);

  KzLoadIdentity();
  // Places the floor at the origin without any turn, before the figure's own rotation goes onto
  // the stack.
  KzSetWorldMatrix(*KzGetCurrentMatrix());
  KzDrawObject(floor);
  KzLoadIdentity();
  // Turns the whole figure through the current matrix, which is reset first so that nothing from
  // the floor carries over.
  KzRotateYRad(0.3f);
  ASSERT_TRUE(Kz3DModelDraw(figure));
  ASSERT_TRUE(KzEndScene());

  RgbaImage picture;
  ASSERT_TRUE(CaptureBackBuffer(headless.device, &picture));
  // Above the floor's horizon only the figure covers the background.
  int covered = 0;
  // Rows 0 to 99 hold 16000 pixels, so the threshold of 1000 asks for roughly a sixteenth of them.
  // This catches an empty scene even while the golden picture is being rewritten.
  for (uint32_t y = 0; y < kHeight / 2; ++y) {
    for (uint32_t x = 0; x < kWidth; ++x) covered += picture.At(x, y) != kBackground ? 1 : 0;
  }
  EXPECT_GT(covered, 1000) << "the figure stands in the middle";
  testing::ExpectMatchesGolden(picture, "render3d", "box_figure_lit", 4, 8);

  // Textures are given up before the models that refer to them, then the references from
  // preloading, and the device is detached last, after everything that was created on it.
  Kz3DNodeReleaseTextures(figure);
  Kz3DNodeRelease(figure);
  KzModelReleaseTextures(floor);
  Kz3DModelRelease(floor);
  for (KzTexture* texture : preloaded) KzTextureRelease(texture);
  KzResetDrawList();
  SetTextureDevice({});
  KzSetDevice(nullptr);
}

}  // namespace
}  // namespace kwal
