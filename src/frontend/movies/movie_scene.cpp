#include "frontend/movies/movie_scene.h"

#include "app/input/pads.h"
#include "app/pause/game_state_stack.h"
#include "app/scenes/game_globals.h"
#include "app/scenes/scene_machine.h"
#include "app/shell/region_language.h"
#include "engine/load_queue.h"
#include "engine/load_requests.h"
#include "engine/task_runner.h"
#include "engine/task_state.h"
#include "frontend/scene_child_list.h"
#include "frontend/scene_entries.h"
#include "platform/log.h"
#include "render2d/sprite_put.h"
#include "stage/player/player_task.h"

namespace kwal {
namespace {

constexpr int kSubtitleSpriteBank = 22;
constexpr int kFirstSubtitleSprite = 384;
constexpr float kSubtitleX = 48.0f;
constexpr float kSubtitleY = 380.0f;
constexpr std::uint32_t kDecideButtons = 0x0401;
constexpr int kFadeSprite = 62;
constexpr float kFadeDepth = 0.00006f;
constexpr std::uint16_t kFullScreenAnchor = 0x4005;

// The first four rows and the last follow the cinema's dialogue; the rows
// between are spread over the movie at the same pace.
constexpr std::array<MovieSubtitleRow, kMovieSubtitleCount> kSubtitleRows = {{
    {45750, 46450},   {78250, 84250},   {84250, 87250},   {88250, 91750},   {95000, 98500},
    {105453, 108953}, {115906, 119406}, {126359, 129859}, {136812, 140312}, {147265, 150765},
    {157718, 161218}, {168171, 171671}, {178624, 182124}, {189077, 192577}, {199530, 203030},
    {209983, 213483}, {220436, 223936}, {230889, 234389}, {241342, 244842}, {251795, 255295},
    {262248, 265748}, {272701, 276201}, {283154, 286654}, {293607, 297107}, {304060, 307560},
    {314513, 318013}, {324966, 328466}, {335419, 338919}, {345872, 349372}, {356325, 359825},
    {366778, 370278}, {377231, 380731}, {387684, 391184}, {398137, 401637}, {408590, 412090},
    {419043, 422543}, {429496, 432996}, {439949, 443449}, {450402, 453902}, {460855, 464355},
    {471308, 474808}, {481761, 485261}, {492214, 495714}, {502667, 506167}, {513120, 516620},
    {523573, 527073}, {534026, 537526}, {544479, 547979}, {554932, 558432}, {565385, 568885},
    {575838, 579338}, {586291, 589791}, {596744, 600244}, {607197, 610697}, {617650, 621150},
    {628103, 631603}, {638556, 642056}, {649009, 652509}, {659462, 662962}, {669915, 673415},
    {680368, 683868}, {690821, 694321}, {701274, 704774}, {711727, 715227}, {722180, 725680},
    {732633, 736133}, {743086, 746586}, {753539, 757039}, {768250, 771750},
}};

std::uint8_t g_movie_done = 0;
std::int32_t g_movie_mode = 0;

void CreateMovieChildren(SYSTEM_TASK* list) {
  g_movie_done = 0;
  CreateTask<MovieTask>(list, list->prev, list);
  CreatePrePlayerTask(list);
  CreatePlayerTasks(list);
  CreatePostPlayerTask(list);
}

void CreateMovieRoot(SYSTEM_TASK* head) { CreateTask<MovieModeTask>(head, head->prev, nullptr); }

}  // namespace

const std::array<MovieSubtitleRow, kMovieSubtitleCount>& MovieSubtitleRows() { return kSubtitleRows; }

std::uint8_t& MovieDone() { return g_movie_done; }

MovieControlStep StepMovieControl(MovieControl& control, bool game_paused, bool decide, bool movie_ended,
                                  std::int32_t rate) {
  MovieControlStep step;
  const std::int32_t fade_frames = rate / 2;
  if (!game_paused) {
    if (control.paused != 0) {
      step.resume = true;
      control.paused = 0;
    } else if (control.skip_countdown < 0 && decide) {
      control.skip_countdown = fade_frames;
    }
  }
  if (control.skip_countdown > 0) {
    step.fade_alpha =
        static_cast<float>(fade_frames - control.skip_countdown) / static_cast<float>(fade_frames);
    --control.skip_countdown;
  }
  if (movie_ended || control.skip_countdown == 0) {
    step.done = true;
    return step;
  }
  if (game_paused && control.paused == 0) {
    step.pause = true;
    control.paused = 1;
  }
  return step;
}

SceneFrameFunction InitMovieScene() { return StartSceneRootList(&CreateMovieRoot); }

MovieModeTask::MovieModeTask() {
  g_movie_mode = 1;
  children = MakeChildList(&CreateMovieChildren);
  AddState(this, &MovieModeTask::loop, 0, "&MovieModeTask::loop", this);
}

MovieModeTask::~MovieModeTask() {
  g_movie_mode = 0;
  KillChildList(children);
}

void MovieModeTask::loop() {
  if (g_movie_done != 0) {
    RequestNextScene();
    return;
  }
  if (children != nullptr) RunTaskList(children);
}

MovieTask::MovieTask() {
  for (MovieSpriteCue& cue : cues) cue.Reset();
  CreateMoviePlayer(&player);
  StartMovieFile(&player, kCinemaMovie);
  AddState(this, &MovieTask::ctrl, 4, "&MovieTask::ctrl", this);
  AddState(this, &MovieTask::disp, 0x10004, "&MovieTask::disp", this);
  RequestSprBankLoad(kSubtitleSpriteBank);
  subtitled = g_language >= 2 && g_language <= 6;
  if (subtitled) {
    for (int k = 0; k < kMovieSubtitleCount; ++k) {
      cues[k].Set(kFirstSubtitleSprite + k, kSubtitleRows[k].start_ms, kSubtitleRows[k].end_ms, 0, 0,
                  kSubtitleX, kSubtitleY);
    }
  }
  platform::LogInfo("movie: %s%s", kCinemaMovie, subtitled ? " with subtitles" : "");
}

MovieTask::~MovieTask() {
  DestroyMoviePlayer(&player);
  RequestSprBankRelease(kSubtitleSpriteBank);
}

void MovieTask::ctrl() {
  const bool decide = IsPlayerButtonPressed(0, kDecideButtons) || IsPlayerButtonPressed(1, kDecideButtons);
  const MovieControlStep step = StepMovieControl(control, !IsTopStateBelow(1), decide,
                                                 player.state == platform::kMovieStateEnded, FrameRate);
  if (step.resume) PauseMovie(&player, 0);
  if (step.fade_alpha >= 0.0f) {
    PutSpriteEx(0xFF000000u, 0, kFadeSprite, 0.0f, 0.0f, kFadeDepth, 80.0f, 60.0f, kFullScreenAnchor,
                step.fade_alpha, 0);
  }
  if (step.done) {
    platform::LogInfo(control.skip_countdown == 0 ? "movie: skipped" : "movie: ended");
    g_movie_done = 1;
    KillSelf();
    return;
  }
  if (step.pause) PauseMovie(&player, 1);
  if (!subtitled) return;
  const std::int64_t now = GetMoviePlayTimeMs(&player);
  for (MovieSpriteCue& cue : cues) cue.Step(now);
}

void MovieTask::disp() {
  DrawMovie(&player);
  if (!subtitled) return;
  for (const MovieSpriteCue& cue : cues) cue.Draw();
}

}  // namespace kwal
