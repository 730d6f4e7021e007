// The word-box animations on a stage's manager, with what they draw
// recorded at the sheets' drawing seam: the shatter's fragments, the key
// flash's brightness, the lock-on brackets of one and of both players, the
// blink, and the multi-word box's time bar and trail.

#include "typing/word_box_animes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/input/app_input_flags.h"
#include "gamestate/record_services_host.h"
#include "render2d/game_sheet.h"
#include "render2d/wordbox_sheet.h"
#include "render3d/render_core_switches.h"
#include "support/sheet_draw_recorder.h"
#include "typing/word_box_fixture.h"
#include "typing/word_box_kinds.h"

namespace kwal::testing {
namespace {

class WordBoxAnimes : public WordBoxTest {
 protected:
  void SetUp() override {
    draws_.Start();
    WordBoxTest::SetUp();
    // The sheets the boxes keep while they live; the mask comes with the
    // game sheet.
    AcquireGameSheet();
    AcquireWordboxSheet();
  }
  void TearDown() override {
    WordBoxTest::TearDown();
    draws_.Stop();
  }

  // Steps the list `frames` times, drawing after each step; the draws of
  // the last frame stay recorded.
  void RunFrames(WordBoxAnimeMgrClass& list, int frames) {
    for (int i = 0; i < frames; ++i) {
      draws_.Clear();
      list.Update();
      list.Draw();
    }
  }

  // Any loaded picture, standing in for a box's image in a text texture.
  KzTexture* SomePicture() { return WordboxSheet().Row(0); }

  SheetDrawRecorder draws_;
};

TEST_F(WordBoxAnimes, AShatteredBoxOf100By84Is7By6FragmentsThatFadeOutIn50Frames) {
  WordBoxAnimeMgrClass list;
  auto shatter = std::make_unique<BrokenAnimeClass>(SomePicture(), WordBoxRect{10, 20, 110, 104});
  BrokenAnimeClass& fragments = *shatter;
  list.Add(std::move(shatter));
  ASSERT_EQ(fragments.fragments.size(), 42u) << "a partial last column and row count";
  std::set<std::pair<int, int>> cells;
  for (const BrokenAnimeClass::Fragment& f : fragments.fragments) cells.insert({f.column, f.row});
  EXPECT_EQ(cells.size(), 42u);
  EXPECT_EQ(cells.rbegin()->first, 6);
  EXPECT_EQ(fragments.fragments.front().x, 10.0f);
  EXPECT_EQ(fragments.fragments.front().y, 20.0f);

  RunFrames(list, 1);
  ASSERT_EQ(draws_.sprites.size(), 42u);
  // The last fragment is cut from the last column and row of the picture.
  const RecordedSprite& last = draws_.sprites.back();
  EXPECT_FLOAT_EQ(last.u0, 96.0f / 1024);
  EXPECT_FLOAT_EQ(last.v0, 80.0f / 128);
  EXPECT_FLOAT_EQ(last.u1, 112.0f / 1024);
  EXPECT_FLOAT_EQ(last.v1, 96.0f / 128);
  EXPECT_EQ(last.w, 16.0f);

  RunFrames(list, 49);
  for (const BrokenAnimeClass::Fragment& f : fragments.fragments) EXPECT_LT(f.alpha, 0.5f);
  EXPECT_EQ(list.Count(), 1);
  RunFrames(list, 3);
  EXPECT_EQ(list.Count(), 0);
}

TEST_F(WordBoxAnimes, AKeyFlashIsBrighterOnDashAndZoomBoxes) {
  struct Case {
    int type;
    std::uint32_t alpha;
  };
  for (const Case& c : {Case{kBoxSingle, 162}, Case{kBoxMulti, 162}, Case{kBoxDash, 223}, Case{kBoxZoom, 223},
                        Case{kBoxSequential, 162}}) {
    SingleWordBoxClass box;
    box.type = c.type;
    FontAnimeClass flash(&box, 0, "A", 0, 0, 0xff8080);
    flash.Step();
    EXPECT_EQ(flash.alpha, c.alpha) << c.type;
    for (int i = 0; i < 15; ++i) flash.Step();
    EXPECT_EQ(flash.alpha, c.alpha - 15 * c.alpha / 30) << c.type;
  }
}

TEST_F(WordBoxAnimes, AMissFlashesTheSpellingLineOfItsBoxKind) {
  struct Case {
    int type;
    RecordedSprite band;  // x, y, w, h
    bool drawn;
  };
  const Case cases[] = {
      {kBoxSingle, {"", 108, 246, 284, 24}, true},
      {kBoxZoom, {"", 108, 246, 284, 24}, true},
      {kBoxDash, {"", 188, 270, 180, 24}, true},
      {kBoxSequential, {}, false},
  };
  for (const Case& c : cases) {
    SingleWordBoxClass box;
    box.type = c.type;
    box.rect = {100, 200, 400, 296};
    box.React(kReactMiss, 0);
    RunFrames(box.animes, 1);
    ASSERT_EQ(draws_.sprites.size(), c.drawn ? 1u : 0u) << c.type;
    if (!c.drawn) continue;
    const RecordedSprite& band = draws_.sprites[0];
    EXPECT_EQ(band.x, c.band.x) << c.type;
    EXPECT_EQ(band.y, c.band.y) << c.type;
    EXPECT_EQ(band.w, c.band.w) << c.type;
    EXPECT_EQ(band.h, c.band.h) << c.type;
    EXPECT_EQ(band.argb & 0xffffff, 0xff0000u) << "side 0 is red";
  }
}

TEST_F(WordBoxAnimes, AWordLockedByOnePlayerGetsTheWholeBracketInThatPlayersColour) {
  ColliObjTask& target = AddTarget("かさ", "かさ");
  OpenBoxes();
  SingleWordBoxClass& box = BoxOf(target);
  box.React(kReactTarget, 0);
  RunFrames(box.animes, 12);  // opened
  std::vector<RecordedSprite> red = draws_.SpritesOf("_target_r00.dds");
  for (const char* corner : {"_target_r01.dds", "_target_r02.dds", "_target_r03.dds"}) {
    const std::vector<RecordedSprite> more = draws_.SpritesOf(corner);
    red.insert(red.end(), more.begin(), more.end());
  }
  EXPECT_EQ(red.size(), 4u);
  EXPECT_TRUE(draws_.SpritesOf("_target_b00.dds").empty());
  // The steady top-left corner: two thirds of a bracket out from the box
  // (grown about its centre to the box's drawn scale).
  const auto* brackets = dynamic_cast<TargetAnimeClass*>(box.animes.GetAt(0));
  ASSERT_NE(brackets, nullptr);
  EXPECT_EQ(brackets->scale, box.GetScale());
  const RecordedSprite top_left = draws_.SpritesOf("_target_r00.dds").at(0);
  EXPECT_FLOAT_EQ(top_left.x, static_cast<float>(brackets->box_rect.x0) - 28.0f * brackets->scale);
  EXPECT_FLOAT_EQ(top_left.w, 42.0f * brackets->scale);
  EXPECT_EQ(top_left.argb, 0xffffffffu);
}

// The manager's drawing as the game frame runs it: a box taken by a key
// and the large miss mark of the manager's own list are drawn unfiltered,
// and the switch is clear again afterwards.
TEST_F(WordBoxAnimes, TheManagerDrawsBoxesAndTheirAnimationsPointSampled) {
  GetAppInputFlags().suspended = false;
  ColliObjTask& target = AddTarget("かさ", "かさ");
  OpenBoxes();
  Type(0, "k");
  Frames(12);
  Manager().Animes().Add(std::make_unique<MissAnime2Class>(WordBoxRect{10, 20, 110, 104}));
  draws_.Clear();
  Frame();
  EXPECT_FALSE(draws_.SpritesOf("_wordbox00.dds").empty());
  EXPECT_EQ(draws_.SpritesOf("_missl.dds").size(), 1u);
  for (const RecordedSprite& sprite : draws_.sprites) EXPECT_TRUE(sprite.point_sampled) << sprite.texture;
  EXPECT_EQ(KzPointSample2D, 0);
  EXPECT_NE(BoxOf(target).state, kBoxFinished);
}

// A result page opens right after the last word: the shatter that word
// left, and any other effect of the manager's list, is not drawn over it or
// over the pause, yet keeps stepping and ends on time.
TEST_F(WordBoxAnimes, EffectsLeftRunningAreNotDrawnOverAResultPageOrThePause) {
  struct StackTop : RecordServicesHost {
    int top = 0;
    bool IsTopStateBelow(int level) override { return top < level; }
  } host;
  SetRecordServicesHost(&host);
  Manager().Animes().Add(std::make_unique<BrokenAnimeClass>(SomePicture(), WordBoxRect{10, 20, 42, 36}));
  Manager().Animes().Add(std::make_unique<MissAnime2Class>(WordBoxRect{10, 20, 110, 104}));
  const auto drawn = [&] {
    draws_.Clear();
    Frame();
    return draws_.sprites.size();
  };
  EXPECT_EQ(drawn(), 2u + 1u) << "two fragments and the miss mark";
  struct Case {
    int top;
    bool shown;
  };
  for (const Case& c : {Case{1, true}, Case{2, false}, Case{3, false}, Case{0, true}}) {
    host.top = c.top;
    EXPECT_EQ(drawn() > 0, c.shown) << "game-state top " << c.top;
  }
  host.top = 2;
  for (int frame = 0; frame < 60; ++frame) drawn();
  EXPECT_EQ(Manager().Animes().Count(), 0) << "the hidden shatter ended after its 50 frames";
  SetRecordServicesHost(nullptr);
}

TEST_F(WordBoxAnimes, AWordLockedByBothPlayersGetsARedLeftAndABlueRightPair) {
  ColliObjTask& target = AddTarget("かさ", "かさ");
  OpenBoxes();
  SingleWordBoxClass& box = BoxOf(target);
  box.Judge(0)->locked = 1;
  box.Judge(1)->locked = 1;
  box.React(kReactTarget, 0);
  box.React(kReactTarget, 1);
  RunFrames(box.animes, 12);
  std::vector<std::string> drawn;
  for (const RecordedSprite& sprite : draws_.sprites) drawn.push_back(sprite.texture.substr(sprite.texture.size() - 7));
  EXPECT_EQ(drawn, (std::vector<std::string>{"r00.dds", "r01.dds", "b02.dds", "b03.dds"}));
}

TEST_F(WordBoxAnimes, TheBracketsCloseInFromOutsideWhileTheyFadeIn) {
  ColliObjTask& target = AddTarget("かさ", "かさ");
  OpenBoxes();
  SingleWordBoxClass& box = BoxOf(target);
  box.React(kReactTarget, 0);
  RunFrames(box.animes, 1);
  const RecordedSprite first = draws_.SpritesOf("_target_r00.dds").at(0);
  RunFrames(box.animes, 12);
  const RecordedSprite steady = draws_.SpritesOf("_target_r00.dds").at(0);
  EXPECT_LT(first.x, steady.x);
  EXPECT_LT(first.y, steady.y);
  EXPECT_LT(first.argb >> 24, 0xffu);
}

TEST_F(WordBoxAnimes, ABlinkShowsTheImageOnFiveFramesOfEveryTenUpToFrame60) {
  WordBoxAnimeMgrClass list;
  auto blink = std::make_unique<BlinkAnimeClass>(SomePicture(), WordBoxRect{100, 100, 200, 164}, 1.0f);
  BlinkAnimeClass& image = *blink;
  list.Add(std::move(blink));
  std::string shown;
  // Drawn after each step, with the frame count the step left: 1 to 61.
  while (list.Count() > 0 && image.state != kAnimeFinished) {
    RunFrames(list, 1);
    if (image.state == kAnimeRunning) shown += draws_.sprites.empty() ? '.' : '#';
  }
  EXPECT_EQ(shown.substr(0, 20), "####.....#####.....#");
  EXPECT_EQ(shown.size(), 61u);
  EXPECT_EQ(shown.back(), '#') << "frame 61";
}

class MultiBoxAnimes : public WordBoxAnimes {
 protected:
  void TearDown() override {
    box_.animes.Clear();
    WordBoxAnimes::TearDown();
  }

  MultiWordBoxClass box_;
};

TEST_F(MultiBoxAnimes, TheTimeBarShrinksTicksAndEndsWithItsSound) {
  box_.rect = {100, 200, 400, 296};
  box_.time_limit = 40;
  box_.React(kReactTimeBar, kReactWholeBox);
  box_.React(kReactTimeBar, kReactWholeBox);
  EXPECT_EQ(box_.animes.CountKind(kAnimeMultiTimer), 1) << "a new bar replaces the running one";
  TakeSounds();

  RunFrames(box_.animes, 1);
  ASSERT_EQ(draws_.sprites.size(), 1u);
  RecordedSprite bar = draws_.sprites[0];
  // One frame in: 39/40 of the bar, from its right end at right - 10.
  EXPECT_FLOAT_EQ(bar.x + bar.w, 390.0f);
  EXPECT_FLOAT_EQ(bar.w, 280.0f * 39 / 40);
  EXPECT_FLOAT_EQ(bar.y, 274.0f);
  EXPECT_FLOAT_EQ(bar.h, 4.0f);
  EXPECT_EQ(bar.argb, 0xff000000u | (255u - 248u) << 16 | 124u << 8);

  RunFrames(box_.animes, 19);
  bar = draws_.sprites.at(0);
  EXPECT_FLOAT_EQ(bar.w, 140.0f);
  EXPECT_EQ(TakeSounds(), (std::vector<std::int32_t>{kTimeBarTickSound, kTimeBarTickSound}))
      << "frames 10 and 20";

  RunFrames(box_.animes, 21);
  EXPECT_EQ(TakeSounds(), (std::vector<std::int32_t>{kTimeBarTickSound, kTimeBarTickSound, kTimeBarEndSound}));
  EXPECT_TRUE(draws_.sprites.empty());
  RunFrames(box_.animes, 1);
  EXPECT_EQ(box_.animes.Count(), 0);
}

TEST_F(MultiBoxAnimes, TheTrailDrawsTheLastTenFramesInTheBoxsColourHistory) {
  box_.rect = {100, 200, 300, 296};
  for (int i = 0; i < MultiWordBoxClass::kColourHistory; ++i) {
    box_.colour_history[static_cast<std::size_t>(i)] = 0xff000000u | static_cast<std::uint32_t>(i);
  }
  box_.time_limit = 600;
  box_.React(kReactTimeBar, kReactWholeBox);
  box_.React(kReactTrail, kReactWholeBox);
  EXPECT_EQ(box_.animes.Count(), 2) << "the trail does not stop the timer";

  RunFrames(box_.animes, 1);
  const MWBlurAnimeClass* trail = nullptr;
  for (int i = 0; i < box_.animes.Count(); ++i) {
    if (box_.animes.GetAt(i)->kind == kAnimeMultiBlur) trail = static_cast<MWBlurAnimeClass*>(box_.animes.GetAt(i));
  }
  ASSERT_NE(trail, nullptr);
  // The first trace: no swelling yet, the oldest colour, ring slot 0 (clear).
  EXPECT_EQ(trail->ring[0].index, 0);
  EXPECT_EQ(trail->ring[0].rect.x0, 100);
  EXPECT_EQ(trail->ring[0].colour, 0xff000000u);

  RunFrames(box_.animes, 6);
  // Frame 6 of the pulse: p = 6 * 90 / 14 = 38 degrees, e = 0.616.
  const MWBlurAnimeClass::Trace& seventh = trail->ring[6];
  EXPECT_EQ(seventh.index, 5);
  EXPECT_EQ(seventh.colour, 0xff000005u);
  EXPECT_EQ(seventh.rect.x0, static_cast<int>(200 - 100 * (1.0f + std::sin(38 * 3.14159265f / 180) / 4)));

  // Seven traces after seven frames, each frame's alpha from its ring slot
  // (the timer's bar is drawn first).
  const std::vector<RecordedSprite> pieces = draws_.sprites;
  std::set<std::uint32_t> alphas;
  for (std::size_t i = 1; i < pieces.size(); ++i) alphas.insert(pieces[i].argb >> 24);
  EXPECT_EQ(alphas, (std::set<std::uint32_t>{0, 25, 50, 75, 100, 125, 150}));
}

}  // namespace
}  // namespace kwal::testing
