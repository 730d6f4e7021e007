// `ChapterMovieTask`: the chapter's movie played full screen inside the
// stage, in a skippable section. It ends when a skip is asked for or the
// movie has ended (a missing or unreadable file ends at once), and then asks
// the script to skip on, so that the script waiting on the movie goes on.
// Over the movie stands the chapter's text line.
#include "app/movie/movie_player.h"
#include "app/pause/game_state_stack.h"
#include "app/pause/pause_state.h"
#include "app/scenes/game_globals.h"
#include "app/sound/sound_effects.h"
#include "engine/task_state.h"
#include "engine/task_system.h"
#include "platform/log.h"
#include "stage/event/event_script_state.h"
#include "stage/presentation/presentation_common.h"
#include "stage/presentation/presentation_tasks.h"
#include "stage/subtitles/movie_text_line.h"
#include "stage/subtitles/subtitle_banks.h"

namespace kwal {
namespace {

constexpr std::uint32_t kQuietFlag = 0x4;
constexpr std::int32_t kMovieSound = 0x750EAE;
constexpr std::uint16_t kPausedTop = 3;
constexpr int kLastChapter = 5;

class ChapterMovieTask : public virtual SystemTask2 {
 public:
  ChapterMovieTask() {
    GetEventSkipState().skippable = 1;
    CreateMoviePlayer(&player_);
    StartMovieFile(&player_, ChapterMovieFile(GetStagePosition().chapter_counter));
    GameFlags |= kQuietFlag;
    static_cast<void>(PlaySeWithHandle(kMovieSound, &sound_));
    DisallowPause();
    // The chapters' movies carry a text line each, from the movie bank, which
    // the subtitle manager reads as it is made.
    chapter_ = GetStagePosition().chapter_counter;
    if (chapter_ >= 0 && chapter_ <= kLastChapter) {
      EnsureSubtitleManager();
      text_ = MakeMovieTextLine(chapter_);
    }
    platform::LogDebug("chapter movie: %s", ChapterMovieFile(chapter_).c_str());
    AddState(this, &ChapterMovieTask::ctrl, 0, "&ChapterMovieTask::ctrl", this);
  }
  ~ChapterMovieTask() override {
    DestroyMoviePlayer(&player_);
    if (sound_ != nullptr) static_cast<void>(StopSeByHandle(sound_));
  }

  void ctrl() {
    DrawMovie(&player_);
    const bool below_pause = IsTopStateBelow(kPausedTop);
    EventSkipState& skip = GetEventSkipState();
    // A skip already taken up by the skip task ends the movie too: that task
    // may run before this one in the frame of the request.
    if (skip.skip_requested != 0 || presentation::Skipping() ||
        (player_.state == platform::kMovieStateEnded && below_pause)) {
      platform::LogDebug("chapter movie: %s, its text line %s, at %lld ms",
                         player_.state == platform::kMovieStateEnded ? "ended" : "skipped",
                         text_seen_ ? "shown" : "never shown", static_cast<long long>(GetMoviePlayTimeMs(&player_)));
      GameFlags &= ~kQuietFlag;
      skip.skip_requested = 1;  // the movie has ended: the script skips on
      AllowPause();
      KillSelf();
      return;
    }
    if (!below_pause && !paused_) {
      PauseMovie(&player_, 1);
      paused_ = true;
    } else if (below_pause && paused_) {
      PauseMovie(&player_, 0);
      paused_ = false;
    }
    // A bank still being read when the movie started gives its line once in.
    if (text_ == nullptr && chapter_ >= 0 && chapter_ <= kLastChapter) text_ = MakeMovieTextLine(chapter_);
    if (text_ != nullptr) {
      text_->Step(GetMoviePlayTimeMs(&player_));
      text_->Draw();
      text_seen_ = text_seen_ || text_->IsShown();
    }
  }

 private:
  MoviePlayerRecord player_;
  SeHandle sound_ = nullptr;
  bool paused_ = false;
  int chapter_ = -1;
  std::unique_ptr<MovieTextLine> text_;
  bool text_seen_ = false;
};

}  // namespace

std::string ChapterMovieFile(int chapter) { return "MVI\\CHAPTER" + std::to_string(chapter) + "_JP.sfd"; }

void CreateChapterMovieTask() {
  if (SpawnTask<ChapterMovieTask>() == nullptr) {
    platform::LogError("KZ_ERROR: no task heap left for the chapter movie");
  }
}

}  // namespace kwal
