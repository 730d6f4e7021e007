// Word boxes on the real OpenGL device (headless): the stage's manager with
// its text-texture pool, and two boxes over a scene drawn by the manager's
// own frame, compared with a committed golden picture.
// KWAL_UPDATE_GOLDENS=1 rewrites the picture.

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "app/input/app_input_flags.h"
#include "app/objects/colli_obj_task.h"
#include "engine/frame_pacer.h"
#include "engine/load_queue.h"
#include "engine/random.h"
#include "gamestate/game_record.h"
#include "render2d/font_module.h"
#include "render2d/font_texture_backend.h"
#include "render2d/game_sheet.h"
#include "render2d/system_mask.h"
#include "render2d/wordbox_sheet.h"
#include "render3d/render_core.h"
#include "render3d/render_core_switches.h"
#include "support/golden_image.h"
#include "support/headless_2d_screen.h"
#include "typing/text_texture_pool.h"
#include "typing/word_box_commands.h"
#include "typing/word_box_fixture.h"

namespace kwal::testing {
namespace {

constexpr std::uint32_t kBackground = 0xff203020;

class TextTexturePool : public ::testing::Test {
 protected:
  void SetUp() override {
    screen_.Start();
    if (HasFatalFailure()) return;
    InitLoadQueue();
    SetUpTextTextures();
  }
  void TearDown() override {
    ResetTextTextures();
    screen_.Stop();
  }

  Headless2DScreen screen_;
};

TEST_F(TextTexturePool, ThirtyRenderTexturesWaitBeforePlay) {
  ASSERT_EQ(GetTextPoolSize(), static_cast<std::size_t>(kInitialTextTextures));
  KzTexture* texture = TakeTextTexture();
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(KzTextureGetWidth(texture), kTextTextureWidth);
  EXPECT_EQ(KzTextureGetHeight(texture), kTextTextureHeight);
}

TEST_F(TextTexturePool, The31stTextureIsMadeAndStays) {
  std::vector<KzTexture*> taken;
  for (int i = 0; i < kInitialTextTextures + 1; ++i) taken.push_back(TakeTextTexture());
  EXPECT_NE(taken.back(), nullptr);
  EXPECT_EQ(std::set<KzTexture*>(taken.begin(), taken.end()).size(), taken.size());
  EXPECT_EQ(GetTextPoolSize(), static_cast<std::size_t>(kInitialTextTextures) + 1);
  for (KzTexture* texture : taken) GiveBackTextTexture(texture);
  StepTextPool();
  EXPECT_EQ(GetTextPoolSize(), static_cast<std::size_t>(kInitialTextTextures) + 1);
}

TEST_F(TextTexturePool, ATextureGivenBackIsFreeOnlyFromTheNextStep) {
  KzTexture* first = TakeTextTexture();
  GiveBackTextTexture(first);
  EXPECT_EQ(GetTextReleaseCount(), 1u);
  EXPECT_NE(TakeTextTexture(), first) << "not in the frame it was given back";
  StepTextPool();
  EXPECT_EQ(GetTextReleaseCount(), 0u);
  EXPECT_EQ(TakeTextTexture(), first);
}

// The manager, its boxes and the fonts on the headless device.
class WordBoxPictures : public WordBoxTest {
 protected:
  void SetUp() override {
    screen_.Start();
    if (HasFatalFailure()) return;
    GetFramePacer().set_draw_flag(true);
    kept_language_ = GetUserData().texture_language;
    GetUserData().texture_language = 0;
    SetFontServices({screen_.device(), &font_backend_, "missing.ini"});
    ASSERT_TRUE(ReadFontSettings());
    WordBoxTest::SetUp();
  }
  void TearDown() override {
    WordBoxTest::TearDown();
    FontShutdown();
    UnloadWordboxSheet();
    UnloadGameSheet();
    UnloadSystemMask();
    GetUserData().texture_language = kept_language_;
    screen_.Stop();
  }

  // A target at that place in view space, coloured by its depth.
  ColliObjTask& TargetAt(const char* text, const char* reading, Vec3 at) {
    ColliObjTask& target = AddTarget(text, reading);
    ClearWordBoxFlags(target.word_box_id, kBoxFixedColourClass | kBoxColourClassMask);
    target.view_position = at;
    return target;
  }

  // One frame drawn over the scene and read back.
  platform::RgbaImage DrawnFrame() {
    GetAppInputFlags().suspended = false;
    Headless2DScreen::BeginPass(kBackground);
    // The scene: two dark figures where the targets stand, drawn first.
    KzOverlayDraw = 1;
    DrawSystemMaskRect(0xff405060, 150, 250, 0.5f, 60, 140);
    DrawSystemMaskRect(0xff504040, 430, 300, 0.5f, 40, 90);
    KzOverlayDraw = 0;
    Frame();
    EXPECT_TRUE(KzEndScene());
    platform::RgbaImage image;
    EXPECT_TRUE(CaptureBackBuffer(screen_.device(), &image));
    GetAppInputFlags().suspended = true;
    return image;
  }

  Headless2DScreen screen_;
  TextureFontBackend font_backend_;
  std::uint8_t kept_language_ = 0;
};

TEST_F(WordBoxPictures, SpawningTheManagerFillsTheTexturePool) {
  EXPECT_EQ(GetTextPoolSize(), static_cast<std::size_t>(kInitialTextTextures));
  ColliObjTask& target = AddTarget("かさ", "かさ");
  EXPECT_NE(BoxOf(target).text_texture, nullptr);
  EXPECT_EQ(GetTextPoolSize(), static_cast<std::size_t>(kInitialTextTextures));
}

TEST_F(WordBoxPictures, ATypedDownBoxEndsInAnEffectOfItsImage) {
  struct Case {
    std::uint32_t flags;
    int kind;
    int frames;
  };
  for (const Case& c : {Case{0, kAnimeBroken, 50}, Case{kBoxFinishBlink, kAnimeBlinkOrFade, 60},
                        Case{kBoxFinishFadeOut, kAnimeBlinkOrFade, 60}}) {
    ColliObjTask& target = AddTarget("かさ", "かさ", c.flags);
    OpenBoxes();
    TypeWordOf(0, target);
    Frame();
    EXPECT_EQ(BoxOf(target).state, kBoxFinished) << c.flags;
    EXPECT_EQ(Manager().Animes().CountKind(c.kind), 1) << c.flags;
    Frames(c.frames);
    EXPECT_EQ(Manager().Animes().Count(), 1) << "runs its " << c.frames << " frames";
    Frames(2);
    EXPECT_EQ(Manager().Animes().Count(), 0);
    target.RemoveWordBox();
  }
  Frame();
  // Every box's and every effect's texture is back in the pool.
  for (int i = 0; i < kInitialTextTextures; ++i) TakeTextTexture();
  EXPECT_EQ(GetTextPoolSize(), static_cast<std::size_t>(kInitialTextTextures));
}

TEST_F(WordBoxPictures, ANearBoxBeingTypedAndAFarBoxDrawnScaled) {
  sides_.states[1] = 9;
  ColliObjTask& near = TargetAt("傘", "かさ", {-1.0f, 0.6f, -15.0f});
  ColliObjTask& far = TargetAt("猫", "ねこ", {2.5f, 0.2f, -30.0f});
  Frames(40);
  ASSERT_EQ(BoxOf(near).scale, 1.0f);
  ASSERT_EQ(BoxOf(far).scale, 0.7f) << "drawn through its text texture";
  Type(0, "ka");
  Frames(2);
  ASSERT_EQ(GetTargetWordBoxId(0), near.word_box_id);

  const platform::RgbaImage image = DrawnFrame();
  ExpectMatchesGolden(image, "typing", "two_word_boxes_over_a_scene", 8, 64);
}

TEST_F(WordBoxPictures, ATypedDownBoxHalfWayThroughItsShatter) {
  sides_.states[1] = 9;
  ColliObjTask& target = TargetAt("傘", "かさ", {-1.0f, 0.6f, -15.0f});
  Frames(40);
  StdSrand(1);  // the fragments' speeds
  Type(0, "kasa");
  Frames(20);
  ASSERT_EQ(Manager().Animes().CountKind(kAnimeBroken), 1);

  const platform::RgbaImage image = DrawnFrame();
  ExpectMatchesGolden(image, "typing", "a_word_box_half_way_through_its_shatter", 8, 64);
  target.RemoveWordBox();
}

}  // namespace
}  // namespace kwal::testing
