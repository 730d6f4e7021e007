// Word boxes on the real OpenGL device (headless): the stage's manager with
// its text-texture pool, and two boxes over a scene drawn by the manager's
// own frame, compared with a committed golden picture.
// KWAL_UPDATE_GOLDENS=1 rewrites the picture.

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include "app/input/app_input_flags.h"
#include "typing/colli_obj_task.h"
#include "engine/frame_pacer.h"
#include "engine/load_queue.h"
#include "engine/random.h"
#include "gamestate/game_record.h"
#include "render2d/font_module.h"
#include "render2d/font_texture_backend.h"
#include "render2d/game_sheet.h"
#include "render2d/system_mask.h"
#include "render2d/wordbox_sheet.h"
#include "platform/gfx/gl_device.h"
#include "render3d/render_core.h"
#include "render3d/render_core_switches.h"
#include "support/golden_image.h"
#include "support/headless_2d_screen.h"
#include "typing/text_texture_pool.h"
#include "typing/word_box_commands.h"
#include "typing/word_box_fixture.h"
#include "typing/word_box_kinds.h"
#include "typing/word_box_services.h"
#include "typing/word_selection.h"
#include "enemy/word_box_enemy.h"
#include "engine/task_heap.h"
#include "engine/task_runner.h"
#include "engine/task_system.h"
#include "gamestate/stage_number.h"

namespace kwal::testing {
namespace {

// DrawnPixels compares with these colour bytes written out by hand, so the two must be changed
// together.
constexpr std::uint32_t kBackground = 0xff203020;

class TextTexturePool : public ::testing::Test {
 protected:
  // The device has to run before textures can be made on it. A fatal failure inside Start only
  // leaves Start, so it is asked for here before going on.
  void SetUp() override {
    screen_.Start();
    if (HasFatalFailure()) return;
    InitLoadQueue();
    SetUpTextTextures();
  }
  // The textures belong to the device, so they go before the screen stops.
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
  // Nothing is given back while taking, so the first 30 calls empty the pool and the last one has
  // to make a texture.
  for (int i = 0; i < kInitialTextTextures + 1; ++i) taken.push_back(TakeTextTexture());
  EXPECT_NE(taken.back(), nullptr);
  // A set drops duplicates, so equal sizes prove that no texture was handed out twice.
  EXPECT_EQ(std::set<KzTexture*>(taken.begin(), taken.end()).size(), taken.size());
  // The size counts textures that are out as well as free ones: all 31 are taken here.
  EXPECT_EQ(GetTextPoolSize(), static_cast<std::size_t>(kInitialTextTextures) + 1);
  for (KzTexture* texture : taken) GiveBackTextTexture(texture);
  StepTextPool();
  EXPECT_EQ(GetTextPoolSize(), static_cast<std::size_t>(kInitialTextTextures) + 1);
}

TEST_F(TextTexturePool, ATextureGivenBackIsFreeOnlyFromTheNextStep) {
  KzTexture* first = TakeTextTexture();
  GiveBackTextTexture(first);
  EXPECT_EQ(GetTextReleaseCount(), 1u);
  // The texture given back waits in the release list, so this call has to hand out a different
  // one.
  EXPECT_NE(TakeTextTexture(), first) << "not in the frame it was given back";
  StepTextPool();
  EXPECT_EQ(GetTextReleaseCount(), 0u);
  // After the step it is the next one handed out, ahead of the 28 this test has not yet taken.
  EXPECT_EQ(TakeTextTexture(), first);
}

// The manager, its boxes and the fonts on the headless device.
class WordBoxPictures : public WordBoxTest {
 protected:
  // The order matters: the fonts need the device, and the base set-up comes last because the
  // manager it spawns fills its texture pool on that device. The language is a global setting, so
  // its old value is kept for TearDown to put back.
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
  // Undone in reverse: the manager and its boxes go first, then the fonts and sheets they draw
  // with, and the device that holds the textures last.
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
    // Negative z lies in front of the camera. The tests use -15 for a box at full scale, -30 for
    // one at scale 0.7 and 5 for a place behind the camera.
    target.view_position = at;
    return target;
  }

  // One frame drawn over the scene and read back.
  platform::RgbaImage DrawnFrame() {
    // The flag is lifted for this one frame and set again at the end, so the plain Frame calls
    // between pictures run suspended.
    GetAppInputFlags().suspended = false;
    Headless2DScreen::BeginPass(kBackground);
    // The scene: two dark figures where the targets stand, drawn first.
    KzOverlayDraw = 1;
    DrawSystemMaskRect(0xff405060, 150, 250, 0.5f, 60, 140);
    DrawSystemMaskRect(0xff504040, 430, 300, 0.5f, 40, 90);
    // Back to 0 before the manager's frame, so the overlay switch covers only the two figures.
    KzOverlayDraw = 0;
    Frame();
    // The scene is ended before the back buffer is read, so the picture holds the finished frame.
    EXPECT_TRUE(KzEndScene());
    platform::RgbaImage image;
    EXPECT_TRUE(CaptureBackBuffer(screen_.device(), &image));
    GetAppInputFlags().suspended = true;
    return image;
  }

  // The framebuffer changes of one frame drawn on a screen already drawn on
  // (as the scene's models are) before the boxes: leaving it would make the
  // driver render that part of the frame apart.
  std::uint64_t FramebufferSwitchesInAFrame() {
    const auto* gl = dynamic_cast<const platform::GlDevice*>(screen_.device());
    // ASSERT macros work only in functions returning void, so the failure is recorded by hand and
    // 0 returned. This comes before BeginPass, so no pass is left open.
    if (gl == nullptr) {
      ADD_FAILURE() << "not the OpenGL device";
      return 0;
    }
    GetAppInputFlags().suspended = false;
    Headless2DScreen::BeginPass(kBackground);
    KzOverlayDraw = 1;
    DrawSystemMaskRect(0xff405060, 150, 250, 0.5f, 60, 140);
    KzOverlayDraw = 0;
    // Read after the scene's figure is drawn and again before the scene ends, so the difference
    // counts only the switches made by the manager's frame.
    const std::uint64_t before = gl->framebuffer_switches();
    Frame();
    const std::uint64_t switches = gl->framebuffer_switches() - before;
    EXPECT_TRUE(KzEndScene());
    GetAppInputFlags().suspended = true;
    return switches;
  }

  Headless2DScreen screen_;
  // The font services hold a pointer to this backend. As a member it outlives FontShutdown in
  // TearDown.
  TextureFontBackend font_backend_;
  std::uint8_t kept_language_ = 0;
};

TEST_F(WordBoxPictures, SpawningTheManagerFillsTheTexturePool) {
  EXPECT_EQ(GetTextPoolSize(), static_cast<std::size_t>(kInitialTextTextures));
  // The box takes its texture from the 30 already made, so the size stays the same.
  ColliObjTask& target = AddTarget("かさ", "かさ");
  EXPECT_NE(BoxOf(target).text_texture, nullptr);
  EXPECT_EQ(GetTextPoolSize(), static_cast<std::size_t>(kInitialTextTextures));
}

TEST_F(WordBoxPictures, ATypedDownBoxEndsInAnEffectOfItsImage) {
  // The flags that choose how a typed-down box ends, the effect expected from them, and how many
  // frames that effect lasts.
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
    // Checked on both sides of the end: with 50 frames the effect is still there after 50 more
    // frames and gone 2 later.
    EXPECT_EQ(Manager().Animes().Count(), 1) << "runs its " << c.frames << " frames";
    Frames(2);
    EXPECT_EQ(Manager().Animes().Count(), 0);
    // The box is removed before the next case, so each round starts with one new box and no
    // effects.
    target.RemoveWordBox();
  }
  // One more frame, because a texture given back becomes free only at the pool's next step.
  Frame();
  // Every box's and every effect's texture is back in the pool.
  for (int i = 0; i < kInitialTextTextures; ++i) TakeTextTexture();
  // The 30 calls above succeed without growing the pool only if all textures came home; a single
  // one still out would make the size 31.
  EXPECT_EQ(GetTextPoolSize(), static_cast<std::size_t>(kInitialTextTextures));
}

TEST_F(WordBoxPictures, ANearBoxBeingTypedAndAFarBoxDrawnScaled) {
  sides_.states[1] = 9;
  ColliObjTask& near = TargetAt("傘", "かさ", {-1.0f, 0.6f, -15.0f});
  ColliObjTask& far = TargetAt("猫", "ねこ", {2.5f, 0.2f, -30.0f});
  // A box opens over 20 frames, so 40 leave it well past its opening.
  Frames(40);
  ASSERT_EQ(BoxOf(near).scale, 1.0f);
  ASSERT_EQ(BoxOf(far).scale, 0.7f) << "drawn through its text texture";
  // Only かさ begins with k, so the near box is locked on with か typed, and the far box stays
  // untouched.
  Type(0, "ka");
  Frames(2);
  ASSERT_EQ(GetTargetWordBoxId(0), near.word_box_id);

  // The picture covers both ways of drawing at once: the near box at full scale and the far one
  // shrunk through its text texture.
  const platform::RgbaImage image = DrawnFrame();
  ExpectMatchesGolden(image, "typing", "two_word_boxes_over_a_scene", 8, 64);
}

TEST_F(WordBoxPictures, FarBoxesDrawTheirTexturesFirstAndTheScreensTargetIsLeftOnce) {
  sides_.states[1] = 9;
  // All four stand at -30, so each goes through its own texture, and all four readings begin with
  // n.
  const std::vector<ColliObjTask*> far = {&TargetAt("猫", "ねこ", {-6.0f, 2.0f, -30.0f}),
                                          &TargetAt("根", "ね", {6.0f, 2.0f, -30.0f}),
                                          &TargetAt("熱", "ねつ", {-6.0f, -2.0f, -30.0f}),
                                          &TargetAt("葱", "ねぎ", {6.0f, -2.0f, -30.0f})};
  Frames(40);
  for (const ColliObjTask* target : far) ASSERT_EQ(BoxOf(*target).scale, 0.7f);
  const auto* gl = dynamic_cast<const platform::GlDevice*>(screen_.device());
  ASSERT_NE(gl, nullptr);

  // A key every word starts with changes how every box looks.
  Type(0, "n");
  GetAppInputFlags().suspended = false;
  Headless2DScreen::BeginPass(kBackground);
  const std::uint64_t before = gl->framebuffer_switches();
  Frame();
  // Four boxes give 5 switches: four into textures and one back. Drawing each texture just before
  // its box is put on the screen would take 8, in and out for each.
  EXPECT_EQ(gl->framebuffer_switches() - before, far.size() + 1)
      << "into each box's texture in turn, then back to the screen once";
  EXPECT_TRUE(KzEndScene());
  GetAppInputFlags().suspended = true;
}

TEST_F(WordBoxPictures, AFarBoxsTextureIsDrawnAgainOnlyWhenItsLookChanges) {
  sides_.states[1] = 9;
  ColliObjTask& cat = TargetAt("猫", "ねこ", {-6.0f, 2.0f, -30.0f});
  ColliObjTask& umbrella = TargetAt("傘", "かさ", {6.0f, 2.0f, -30.0f});
  Frames(40);
  ASSERT_EQ(BoxOf(cat).scale, 0.7f);
  ASSERT_EQ(BoxOf(umbrella).scale, 0.7f);
  const auto switches_in_a_frame = [&] { return FramebufferSwitchesInAFrame(); };
  // The first drawn frame may still have to fill the textures, so its count is ignored and the
  // next one is measured.
  switches_in_a_frame();
  EXPECT_EQ(switches_in_a_frame(), 0u) << "both boxes look as they did last frame";
  // The n fits only ねこ, so the umbrella's texture must stay as it is: one switch in and one back.
  Type(0, "n");
  EXPECT_EQ(switches_in_a_frame(), 2u) << "the typed box's texture, then back to the screen";
  // The flash changes the typed box's look from frame to frame. These frames are really drawn, so
  // the last look of the flash has been put into the texture before the final count.
  for (int frame = 0; frame < 40; ++frame) switches_in_a_frame();
  EXPECT_EQ(switches_in_a_frame(), 0u) << "its key flash is over";

}

TEST_F(WordBoxPictures, AnUnchangedFarBoxIsNeitherCapturedNorDrawnAgain) {
  sides_.states[1] = 9;
  ColliObjTask& cat = TargetAt("猫", "ねこ", {-6.0f, 2.0f, -30.0f});
  ColliObjTask& umbrella = TargetAt("傘", "かさ", {6.0f, 2.0f, -30.0f});
  Frames(40);
  ASSERT_EQ(BoxOf(cat).scale, 0.7f);
  ASSERT_EQ(BoxOf(umbrella).scale, 0.7f);
  FramebufferSwitchesInAFrame();
  // Captures are counted apart from switches: a box could be captured again, found the same and
  // still cause no switch. Both numbers are needed to show that nothing was done.
  const std::uint64_t captures = BoxOf(cat).text_texture_captures();
  EXPECT_EQ(FramebufferSwitchesInAFrame(), 0u);
  EXPECT_EQ(FramebufferSwitchesInAFrame(), 0u);
  EXPECT_EQ(BoxOf(cat).text_texture_captures(), captures) << "its key is as it was";

  // Its spelling line greyed out: a change the key sees.
  BoxOf(cat).DisableSide(0);
  EXPECT_EQ(FramebufferSwitchesInAFrame(), 2u) << "the box's texture, then back to the screen";
  // Exactly one capture for one change. The next frame takes the new look as the known one and
  // does no work.
  EXPECT_EQ(BoxOf(cat).text_texture_captures(), captures + 1);
  EXPECT_EQ(FramebufferSwitchesInAFrame(), 0u);
  EXPECT_EQ(BoxOf(cat).text_texture_captures(), captures + 1);
}

TEST_F(WordBoxPictures, ATypedDownBoxHalfWayThroughItsShatter) {
  sides_.states[1] = 9;
  ColliObjTask& target = TargetAt("傘", "かさ", {-1.0f, 0.6f, -15.0f});
  Frames(40);
  // Seeded before the word is finished, because the fragments get their speeds when the effect
  // starts. A fixed seed gives the same picture in each run.
  StdSrand(1);  // the fragments' speeds
  Type(0, "kasa");
  // The effect lasts about 50 frames and starts when the typed keys are served, so it is well
  // under way here but not over.
  Frames(20);
  ASSERT_EQ(Manager().Animes().CountKind(kAnimeBroken), 1);

  const platform::RgbaImage image = DrawnFrame();
  ExpectMatchesGolden(image, "typing", "a_word_box_half_way_through_its_shatter", 8, 64);
  target.RemoveWordBox();
}

// Pixels of the frame that differ from the background inside the area.
int DrawnPixels(const platform::RgbaImage& image, int x0, int y0, int x1, int y1) {
  int drawn = 0;
  // The area is cut to the image, since a box's rectangle may reach past the screen. x1 and y1 are
  // not included, and an empty area counts 0.
  for (int y = std::max(y0, 0); y < std::min(y1, static_cast<int>(image.height)); ++y) {
    for (int x = std::max(x0, 0); x < std::min(x1, static_cast<int>(image.width)); ++x) {
      const std::uint8_t* p = &image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4];
      // Alpha is left out. Red and blue of the background are both 0x20, so the test holds
      // whichever of them comes first.
      drawn += (p[0] != 0x20 || p[1] != 0x30 || p[2] != 0x20) ? 1 : 0;
    }
  }
  return drawn;
}

TEST_F(WordBoxPictures, AZoomBoxGoesWithItsOwnerBehindTheCameraAndAPlainBoxStays) {
  sides_.states[1] = 9;
  ColliObjTask& plain = TargetAt("傘", "かさ", {-6.0f, 0.0f, -30.0f});
  // The mode acts on boxes made from now on, so the first target keeps its plain box.
  SetZoomWordMode();
  ColliObjTask& zoom = TargetAt("猫", "ねこ", {6.0f, 0.0f, -30.0f});
  ASSERT_EQ(BoxOf(zoom).type, kBoxZoom);
  Frames(30);
  // Copies taken while both boxes are in view. They keep the old places for the second picture,
  // whatever the boxes' own rectangles do later.
  const WordBoxRect plain_rect = BoxOf(plain).rect;
  const WordBoxRect zoom_rect = BoxOf(zoom).rect;
  const platform::RgbaImage in_front = DrawnFrame();
  // Something must be drawn here first; otherwise finding 0 pixels later would prove nothing.
  ASSERT_GT(DrawnPixels(in_front, zoom_rect.x0, zoom_rect.y0, zoom_rect.x1, zoom_rect.y1), 0);

  plain.view_position.z = 5.0f;
  zoom.view_position.z = 5.0f;
  const platform::RgbaImage behind = DrawnFrame();
  EXPECT_EQ(DrawnPixels(behind, zoom_rect.x0, zoom_rect.y0, zoom_rect.x1, zoom_rect.y1), 0);
  EXPECT_GT(DrawnPixels(behind, plain_rect.x0, plain_rect.y0, plain_rect.x1, plain_rect.y1), 0)
      << "the plain box keeps its place";
}

TEST_F(WordBoxPictures, AnInputBoxShowsItsQuestionMarkUntilTheAnswerIsTyped) {
  sides_.states[1] = 9;
  ColliObjTask& input = AddWordTarget("傘", "かさ", kWordQuizAnswer, kWordQuizInput);
  input.view_position = {0.0f, 0.0f, -30.0f};
  // Kept on the screen once typed.
  ClearWordBoxFlags(input.word_box_id, kBoxHitKindMask);
  EnableWordBox(input.word_box_id, true);
  OpenBoxes();
  // The same rectangle serves both pictures, so the pixels compared lie in the same place before
  // and after typing.
  const WordBoxRect box = BoxOf(input).rect;
  const int cx = (box.x0 + box.x1) / 2;
  const platform::RgbaImage hidden = DrawnFrame();
  Type(0, "kasa");
  Frame();
  ASSERT_TRUE(IsBoxWordComplete(BoxOf(input)));
  const platform::RgbaImage shown = DrawnFrame();
  // The mark's place, where the one-character word comes.
  int changed = 0;
  // A square of 32 by 32 pixels, 1024 in all, centred across the box. Keeping to it leaves out
  // changes elsewhere in the box, and asking for more than 100 keeps a few stray pixels from
  // passing.
  for (int y = box.y0 + 20; y < box.y0 + 52; ++y) {
    for (int x = cx - 16; x < cx + 16; ++x) {
      const std::size_t at = (static_cast<std::size_t>(y) * hidden.width + x) * 4;
      // Three of the four bytes are compared, which leaves alpha out.
      changed += std::memcmp(&hidden.pixels[at], &shown.pixels[at], 3) != 0 ? 1 : 0;
    }
  }
  EXPECT_GT(changed, 100) << "the mark gives way to the word";
}

// Staff-roll names on the drift stage's word-box enemies: the game's own
// enemies place the boxes and tell their depth and circling.
class StaffRollPictures : public WordBoxPictures {
 protected:
  void SetUp() override {
    WordBoxPictures::SetUp();
    if (HasFatalFailure()) return;
    // The enemies run in a task list of their own, whose head must be set up before a task can be
    // linked to it.
    enemies_ = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
    ASSERT_NE(enemies_, nullptr);
    TaskListHeadInit(enemies_, nullptr);
    InstallWordBoxServices(nullptr);
    SetStaffRollOwnerQuery(&ReadStaffRollOwner);
    SetStageNumber(7);
    // Set before any enemy is made, because the boxes are made with their enemies and take their
    // kind from the mode.
    SetStaffRollWordMode();
  }
  void TearDown() override {
    // The enemies go while the manager and the owner query are still there. The pointer is null if
    // SetUp stopped early.
    if (enemies_ != nullptr) KillTaskList(enemies_);
    SetStaffRollOwnerQuery(nullptr);
    WordBoxPictures::TearDown();
  }
  // A word-box enemy of the staff roll with a word of the first fixed list.
  WordBoxEnemy* NewEnemy(float x, float y) {
    // The record is built byte by byte: 44 zeroed bytes with the position as three floats at
    // offset 8, then three 32-bit words at offsets 44, 48 and 52. memcpy is used because a byte
    // buffer may not be aligned for these types.
    std::vector<std::uint8_t> record(20 + 24, 0);
    record[0] = 22;
    const float position[3] = {x, y, -60.0f};
    std::memcpy(&record[8], position, sizeof position);
    for (const std::int32_t word : {48, kFirstFixedWordSlot, -1}) {
      std::uint8_t bytes[4];
      std::memcpy(bytes, &word, 4);
      record.insert(record.end(), bytes, bytes + 4);
    }
    // The span points into the local vector, so it is valid only during this call.
    return CreateTask<WordBoxEnemy>(enemies_, enemies_->prev, nullptr, std::span<const std::uint8_t>(record));
  }
  void EnemyFrames(int count) {
    for (int i = 0; i < count; ++i) {
      // The enemies move first, so the manager's frame places the boxes by this frame's positions
      // and not the last one's.
      RunTaskList(enemies_);
      Frame();
    }
  }

  SYSTEM_TASK* enemies_ = nullptr;
};

TEST_F(StaffRollPictures, NamesTurnEdgeOnAndShrinkAsTheirEnemiesCircleDown) {
  sides_.states[1] = 9;
  StdSrand(3);
  WordBoxEnemy* turning = NewEnemy(320.0f, 40.0f);
  // A name is edge-on at y = 50 pi, about 157.1. This enemy starts 12 short of it, at about 145.1,
  // so that it has come down to that height when the picture is drawn.
  WordBoxEnemy* edge_on = NewEnemy(320.0f, 50.0f * 3.14159265f - 12.0f);
  WordBoxEnemy* facing = NewEnemy(320.0f, 280.0f);
  for (WordBoxEnemy* enemy : {turning, edge_on, facing}) {
    ASSERT_NE(enemy, nullptr);
    ASSERT_NE(dynamic_cast<StaffRollWordBoxClass*>(FindWordBox(enemy->word_box_id)), nullptr);
  }
  EnemyFrames(30);
  const auto* facing_box = dynamic_cast<StaffRollWordBoxClass*>(FindWordBox(facing->word_box_id));
  ASSERT_NE(facing_box, nullptr);
  ASSERT_EQ(facing_box->state, kBoxShown);
  // The scale is checked against the enemy's own depth at this moment, so the test does not depend
  // on where exactly its circle has brought it.
  EXPECT_FLOAT_EQ(facing_box->GetScale(), StaffRollScaleAtDepth(facing->box.z));
  EXPECT_LT(facing_box->GetScale(), 1.0f) << "the enemy circles behind -15";

  const platform::RgbaImage image = DrawnFrame();
  ExpectMatchesGolden(image, "typing", "staff_roll_names_circling", 8, 64);
  const WordBoxRect edge = FindWordBox(edge_on->word_box_id)->rect;
  // Only the left half is looked at, stopping 4 pixels before the middle, where a name seen
  // edge-on may still leave a thin line.
  EXPECT_EQ(DrawnPixels(image, edge.x0, edge.y0, (edge.x0 + edge.x1) / 2 - 4, edge.y1), 0)
      << "edge-on at y = 50 pi: no width";
}

TEST_F(StaffRollPictures, ANameFinishesWhenItsEnemysTimeRunsOut) {
  WordBoxEnemy* enemy = NewEnemy(320.0f, 40.0f);
  ASSERT_NE(enemy, nullptr);
  // Kept so that the box can be looked up after the last frame without reading the enemy again.
  const int id = enemy->word_box_id;
  EnemyFrames(30);
  ASSERT_EQ(FindWordBox(id)->state, kBoxShown);
  // With 2 left, the single frame below is enough for the time to run out. The box was seen in
  // kBoxShown just before, so its end comes from the countdown.
  enemy->countdown = 2;
  EnemyFrames(1);
  EXPECT_EQ(FindWordBox(id)->state, kBoxFinished);
}

}  // namespace
}  // namespace kwal::testing
