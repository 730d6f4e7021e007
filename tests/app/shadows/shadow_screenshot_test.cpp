// The box-figure of the demo data on its floor, lit by the scene lights, with
// the stencil shadow of its boxes (the demo shadow shapes) darkening the
// floor; and the same scene under a spot light alone. Drawn on the real
// OpenGL device (headless) and compared with committed golden pictures;
// KWAL_UPDATE_GOLDENS=1 rewrites them.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/shadows/shadow_manager.h"
#include "app/shadows/shadow_volumes.h"
#include "app/shadows/svi_shape.h"
#include "box_figure.h"
#include "dds_writer.h"
#include "demo_models.h"
#include "engine/matrix_stack.h"
#include "engine/projection.h"
#include "model_source.h"
#include "platform/gfx/gl_device.h"
#include "platform/gfx/gl_system.h"
#include "render3d/draw_list_model.h"
#include "render3d/model_lifetime.h"
#include "render3d/model_textures.h"
#include "render3d/node_draw.h"
#include "render3d/render_core.h"
#include "render3d/render_core_states.h"
#include "render3d/render_core_transforms.h"
#include "render3d/scene_lights.h"
#include "render3d/shared_quad_indices.h"
#include "render3d/texture_device.h"
#include "render3d/texture_loaders.h"
#include "shadow_archive.h"
#include "support/golden_image.h"
#include "support/look_at_camera.h"
#include "texture_pictures.h"

namespace kwal {
namespace {

using namespace platform;

constexpr uint32_t kWidth = 160;
constexpr uint32_t kHeight = 200;
constexpr uint32_t kBackground = 0xFF283040;
const Vec3 kEye = {17, 17, 32};

using kwal::testing::LookAt;

Matrix4 Multiply(const Matrix4& a, const Matrix4& b) {
  Matrix4 out{};
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      for (int k = 0; k < 4; ++k) out.m[r][c] += a.m[r][k] * b.m[k][c];
    }
  }
  return out;
}

// Every node's world matrix by name: its local matrix under its parent's.
void CollectWorlds(const Kz3DNode* node, const Matrix4& parent, std::map<std::string, Matrix4>* worlds) {
  for (; node != nullptr; node = node->sibling) {
    const Matrix4 world = Multiply(node->local, parent);
    if (node->name != nullptr) (*worlds)[node->name] = world;
    CollectWorlds(node->child, world, worlds);
  }
}

KzTexture* Preload(const std::vector<uint8_t>& dds, const std::string& name) {
  KzTextureImageSize = static_cast<int32_t>(dds.size());
  return KzLoadTextureImage(dds.data(), name);
}

void Pose(Kz3DNode* root, const char* name, Vec3 rotation) {
  Kz3DNode* node = Kz3DNodeFind(root, name);
  ASSERT_NE(node, nullptr) << name;
  node->rotation = rotation;
}

class ShadowScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(Succeeded(CreateHeadlessDevice(kWidth, kHeight, &headless_, &error))) << error;
    RenderApplication application;
    application.back_buffer_size = [](uint32_t* width, uint32_t* height) {
      *width = kWidth;
      *height = kHeight;
    };
    KzGraphicsInit(application);
    KzSetDevice(headless_.device);
    KzResetStateCache();
    KzEnableStencilClear();
    KzSetMaxSimultaneousTextures(4);
    KzForgetModelState();
    KzClearModelAlpha();
    ASSERT_TRUE(Succeeded(CreateSharedQuadIndexBuffer(headless_.device)));
    TextureDevice textures;
    textures.device = headless_.device;
    SetTextureDevice(textures);

    const std::vector<std::vector<uint8_t>> files = datagen::BoxFigureTextureFiles();
    for (size_t i = 0; i < names_.size(); ++i) preloaded_.push_back(Preload(files[i], names_[i]));
    preloaded_.push_back(
        Preload(*datagen::WriteDds(datagen::CheckerPicture(64, 64, 32, 0xFF807860, 0xFF585048), D3DFMT_DXT1),
                floor_name_));
    for (KzTexture* texture : preloaded_) ASSERT_NE(texture, nullptr);

    figure_ = datagen::BuildBoxFigure(names_);
    ASSERT_NE(figure_, nullptr);
    ASSERT_TRUE(Kz3DNodeLoadTextures(figure_));
    ASSERT_TRUE(Kz3DNodeRestoreTextures(figure_));
    Pose(figure_, "j_ljowan", {-1.1f, 0, 0.2f});
    Pose(figure_, "j_lkawan", {-0.9f, 0, 0});
    Pose(figure_, "j_rjowan", {-1.3f, 0, -0.1f});
    Pose(figure_, "j_lmomo", {0.45f, 0, 0});
    Pose(figure_, "j_lsune", {0.5f, 0, 0});
    Pose(figure_, "j_rmomo", {-0.35f, 0, 0});
    Kz3DNodeUpdateMatrices(figure_);
    floor_ = datagen::BuildModel(datagen::FloorModel("floor", 40, 4, floor_name_));
    ASSERT_NE(floor_, nullptr);
    ASSERT_TRUE(KzModelLoadTextures(floor_));
  }

  void TearDown() override {
    if (figure_ != nullptr) {
      Kz3DNodeReleaseTextures(figure_);
      Kz3DNodeRelease(figure_);
    }
    if (floor_ != nullptr) {
      KzModelReleaseTextures(floor_);
      Kz3DModelRelease(floor_);
    }
    for (KzTexture* texture : preloaded_) KzTextureRelease(texture);
    KzShadowQuadRelease();
    ReleaseSharedQuadIndexBuffer();
    KzResetDrawList();
    SetTextureDevice({});
    KzSetDevice(nullptr);
  }

  // The floor and the figure (turned 0.3 about y) under the scene lights.
  void DrawScene() {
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
    KzSetPerspective(0x2400, static_cast<float>(kWidth) / kHeight, 3.0f, 300.0f);
    KzSetProjection(*KzGetCurrentMatrix());
    KzSetView(LookAt(kEye, {0, 9, 0}));
    ApplySceneLights();
    KzLoadIdentity();
    KzSetWorldMatrix(*KzGetCurrentMatrix());
    KzDrawObject(floor_);
    KzLoadIdentity();
    KzRotateYRad(0.3f);
    ASSERT_TRUE(Kz3DModelDraw(figure_));
  }

  // The back buffer as the game's X8R8G8B8 format shows it: without alpha.
  platform::RgbaImage Capture() {
    platform::RgbaImage picture;
    EXPECT_TRUE(CaptureBackBuffer(headless_.device, &picture));
    for (std::size_t i = 3; i < picture.pixels.size(); i += 4) picture.pixels[i] = 0xFF;
    return picture;
  }

  // The lit figure over the floor with the shadow of its demo shapes, the
  // volumes drawn one by one or held back and drawn together.
  RgbaImage FigureWithItsShadow(bool together) {
    InitSceneLights();
    SetAmbientColour(0.25f, 0.25f, 0.25f);
    SetLightDirectionAngles(0x2800, 0x2000, 0);  // from behind the figure's left, 45 degrees down
    SetLightDiffuse(0, 0.9f, 0.9f, 0.85f);
    DrawScene();

    // The demo shadow shapes: one box per kind, each under its bone.
    std::map<std::string, Matrix4> worlds;
    KzLoadIdentity();
    KzRotateYRad(0.3f);
    CollectWorlds(figure_, *KzGetCurrentMatrix(), &worlds);
    std::vector<std::vector<uint8_t>> blocks;
    std::vector<std::unique_ptr<ShadowShape>> shapes;
    for (int kind = 0; kind < datagen::kFigureShadowKindCount; ++kind) {
      blocks.push_back(datagen::ShadowShapeBlock(kind));
      shapes.push_back(ParseSviBlock(blocks.back()));
      EXPECT_NE(shapes.back(), nullptr);
      if (shapes.back() == nullptr) return {};
      AttachShadowVolumes(shapes.back().get());
    }
    EXPECT_TRUE(KzShadowQuadInit());
    std::int32_t y_angle = 0;
    std::int32_t x_angle = 0;
    GetLightDirectionAngles(0, &y_angle, &x_angle);
    GetShadowSettings().light_position = ShadowLightPosition(kEye, x_angle, y_angle);
    KzClearShadowStencil();
    const uint64_t gl_draws = static_cast<GlDevice*>(headless_.device)->gl_draw_calls();
    if (together) BeginShadowVolumePasses();
    for (int kind = 0; kind < datagen::kFigureShadowKindCount; ++kind) {
      KzSetWorldMatrix(worlds.at(datagen::kFigureBones[datagen::kFigureShadowBones[kind]].name));
      EXPECT_TRUE(KzDrawShadowVolumes(shapes[static_cast<size_t>(kind)].get()));
    }
    if (together) EndShadowVolumePasses();
    DarkenShadowedPixels();
    shadow_gl_draws_ = static_cast<GlDevice*>(headless_.device)->gl_draw_calls() - gl_draws;
    EXPECT_TRUE(KzEndScene());
    const RgbaImage picture = Capture();
    for (auto& shape : shapes) DetachShadowVolumes(shape.get());
    return picture;
  }

  HeadlessDevice headless_;
  uint64_t shadow_gl_draws_ = 0;  // OpenGL draws of the last shadow's volumes and darkening
  const std::vector<std::string> names_ = {".\\FS\\ktk_zm00.zip/:4,830.dds",
                                           ".\\FS\\ktk_zm00.zip/:844,830.dds",
                                           ".\\FS\\ktk_zm00.zip/:1084,830.dds"};
  const std::string floor_name_ = ".\\FS\\tex_stg1.zip/:4,2080.dds";
  std::vector<KzTexture*> preloaded_;
  Kz3DNode* figure_ = nullptr;
  Kz3DModel* floor_ = nullptr;
};

TEST_F(ShadowScreenshotTest, TheLitBoxFigureCastsItsStencilShadowOnTheFloor) {
  const RgbaImage picture = FigureWithItsShadow(false);
  testing::ExpectMatchesGolden(picture, "app", "box_figure_stencil_shadow", 4, 8);
}

// The shadow manager holds the counting passes back and draws them all
// together: the very same picture. The volumes differ only in their world
// matrices, so each pass reaches the renderer as one OpenGL draw; one by one,
// every volume's two passes are draws of their own.
TEST_F(ShadowScreenshotTest, VolumesDrawnTogetherGiveTheSamePicture) {
  const RgbaImage one_by_one = FigureWithItsShadow(false);
  EXPECT_EQ(shadow_gl_draws_, 2u * datagen::kFigureShadowKindCount + 1);
  const RgbaImage together = FigureWithItsShadow(true);
  EXPECT_EQ(shadow_gl_draws_, 2u + 1) << "front faces, back faces, then the darkening";
  EXPECT_EQ(together.pixels, one_by_one.pixels);
}

TEST_F(ShadowScreenshotTest, ASpotLightLightsACircleOfTheFloor) {
  InitSceneLights();
  SetAmbientColour(0.1f, 0.1f, 0.1f);
  SetLightEnableFlag(0, false);
  SetLightType(3, kLightSpot);
  SetLightEnableFlag(3, true);
  SetLightPosition(3, 0.0f, 30.0f, 0.0f);
  SetLightDirectionAngles(0, 0x4000, 3);  // straight down
  SetLightRange(3, 100.0f, 1.0f, 0.0f, 0.0f);
  SetLightSpot(3, 150.0f, 300.0f);
  SetLightDiffuse(3, 1.0f, 0.95f, 0.8f);
  DrawScene();
  ASSERT_TRUE(KzEndScene());
  const RgbaImage picture = Capture();
  testing::ExpectMatchesGolden(picture, "app", "spot_light_on_the_floor", 4, 8);
}

}  // namespace
}  // namespace kwal
