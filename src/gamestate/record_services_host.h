#pragma once
// What the player-record services need from the layers above the game state:
// the scene machine and the game-state stack, stage play (play-state flags,
// the per-side records, the in-game display), the keyboard guide and the game
// modes, word selection, and the item effects. The application installs its
// implementation at start; until then every call answers the neutral value
// below, which is also what tests start from.

#include <cstdint>

namespace kwal {

// The play-state values of the running stage that the services read.
struct PlayStateView {
  bool statistics_off = false;  // bit 9 of the play-state flag word
  bool alternative_word_level = false;
  bool strong_enemy_item = false;  // the enemy-attack strong effect is on
  bool weak_enemy_item = false;    // the enemy-attack weak effect is on
};

// The current game mode's result, read by the awards.
struct ModeResultView {
  bool present = false;  // a game-mode task runs
  std::int64_t result_value = 0;
  std::uint32_t play_frames = 0;
  std::int64_t count = 0;
  std::int32_t frames_per_second = 60;
};

class RecordServicesHost {
 public:
  virtual ~RecordServicesHost() = default;

  // Scene machine and game-state stack.
  virtual int CurrentScene() { return 0; }
  virtual void RequestScene(int /*scene*/) {}
  virtual bool IsTopStateBelow(int /*level*/) { return true; }

  // Stage play.
  virtual PlayStateView PlayState() { return {}; }
  virtual void ResetPlayGlobals() {}
  virtual void SetSideState(int /*side*/, int /*state*/) {}
  virtual void SetSideLives(int /*side*/, int /*lives*/) {}
  // Clears bit 0 of the side's play flag word.
  virtual void ClearSidePlayFlag(int /*side*/) {}
  virtual std::uint32_t HudPartMask(int /*side*/) { return 0; }
  virtual void QueueHudStreak(int /*side*/, std::uint32_t /*streak*/) {}
  virtual void QueueHudStreakEnd(int /*side*/, std::uint32_t /*ended_streak*/) {}
  virtual void QueueHudStreakClear(int /*side*/) {}
  virtual void QueueHudRequestSet(int /*side*/) {}
  // The number of lives added.
  virtual int AddPlayerLife(int /*side*/, int /*lives*/) { return 0; }

  // The keyboard guide of the tutorial.
  virtual void ShowGuideKey(int /*code*/) {}
  virtual void ResetOnScreenKeyboard() {}
  virtual void FlashOnScreenKey(int /*code*/) {}

  // Game modes.
  virtual ModeResultView ModeResult() { return {}; }
  virtual bool MultipleAwardFlag() { return false; }

  // Word selection.
  virtual void SetWordPickIndex(int /*index*/) {}
  virtual void SetWordGenre(int /*genre*/) {}
  virtual void SetWordCategory(int /*category*/) {}
  virtual void SetWordSelectFlags(std::uint32_t /*flags*/) {}
  virtual void ResetWordModeLists() {}
  virtual void SetNormalWordMode() {}
  virtual void ResetWordModeCandidates() {}

  // Items: at stage start every item-effect flag of both sides off and both
  // item-in-use flags 0 (the word genres are genre_run.h's).
  virtual void ResetStageItems() {}
  // The side's starting items at the start of its round.
  virtual void LoadSideBackpack(int /*side*/) {}
};

// nullptr installs the neutral host.
void SetRecordServicesHost(RecordServicesHost* host);
RecordServicesHost& GetRecordServicesHost();

}  // namespace kwal
