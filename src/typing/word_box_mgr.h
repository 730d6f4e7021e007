#pragma once
// `WordBoxMgrClass`: the one task that owns every word box of a stage and
// through which every typed key passes. It registers boxes under integer
// ids, serves the two players' typed keys each frame (lock-on, judging,
// sounds, statistics, grading, hits on the typing target), updates and draws
// the boxes, and carries what the word modes tell the boxes (box kinds,
// pending multi-word groups). The command interface (word_box_commands.h)
// wraps it for the rest of the game.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <vector>

#include "engine/task_system.h"
#include "typing/single_word_box.h"
#include "typing/word_box_anime.h"
#include "typing/word_box_mode_hooks.h"
#include "typing/word_box_placement.h"
#include "typing/word_judges.h"

namespace kwal {

class ColliObjTask;
class MultiWordBoxClass;

// The box as a multi-word box, or null.
MultiWordBoxClass* AsMultiWordBox(SingleWordBoxClass* box);

// Hit flags a player's typing sets on the owning target: the player's bit and
// the bit that marks a typing hit.
inline constexpr std::uint32_t kPlayer0HitFlag = 5;
inline constexpr std::uint32_t kPlayer1HitFlag = 6;
inline constexpr std::int16_t kHitValueLastWord = 1;
inline constexpr std::int16_t kHitValueWordsLeft = 100;
inline constexpr std::int16_t kHitValuePerKey = 10000;

// Frames a player's keys are held back after a miss on a lock box.
inline constexpr int kLockDelayFrames = 30;
// The Escape key's character in both keyboard layout tables.
inline constexpr std::uint8_t kEscapeChar = 2;

// Sound-effect keys of the manager's own sounds.
inline constexpr std::int32_t kLockMissSound = 0x13FFF;
inline constexpr std::int32_t kDropTargetSound = 0x20EA9;
inline constexpr std::int32_t kMultiWordSound = 0x4D0EA9;
inline constexpr std::int32_t kStage24WordSound = 0x10EA9;
inline constexpr std::int32_t kDashDoneSound[2] = {0xEA9, 0x10EA9};
// The sound id of a key nobody took on a lesson stage.
inline constexpr int kStrayKeyLessonSoundId = 7;

// Stages the manager treats apart.
inline constexpr int kDemoStage = 6;
inline constexpr int kRankOnlyStage = 34;
inline constexpr int kWordScoreSoundStage = 24;
inline constexpr int kEscapeKeepsTargetStage = 62;
inline constexpr int kInlineBoxStage = 67;
inline constexpr int kTimedWordStage = 70;
inline constexpr int kLessonPlaySceneNumber = 30;
inline constexpr int kStagePlayScene = 10;

// Global game flag: the word boxes stand still.
inline constexpr std::uint32_t kGameFlagBoxesHeld = 0x10;

class WordBoxMgrClass : public virtual SystemTask2, public WordBoxModeHooks {
 public:
  WordBoxMgrClass();
  ~WordBoxMgrClass() override;

  // The per-frame state "&WordBoxMgrClass::Main": steps the boxes and their
  // effects. Their drawing waits for DrawLayer.
  void Main();
  // Draws what this frame's Main stepped: the boxes, then their effects. The
  // boxes stand in front of the rest of the 2D pass (the subtitles, the
  // in-game display's panels and pop-ups), so the game frame calls this once
  // that has been drawn.
  void DrawLayer();

  // Registry.
  // `CreateWordBox` / `RegisterWordBox`: the id of the new box; -1 without
  // judges or for a call that only joins a multi-word group.
  int RegisterWordBox(ColliObjTask* owner, WordJudges& judges);
  SingleWordBoxClass* FindWordBox(int id) const;
  const std::map<int, std::unique_ptr<SingleWordBoxClass>>& Boxes() const { return boxes_; }
  // Releases the box's text, drops every target pointing at it, deletes it.
  void RemoveWordBox(int id);
  void RemoveAllWordBoxes();
  // `RemovePendingOwner`: the target no longer waits for a multi-word box
  // and no longer belongs to one.
  void RemovePendingOwner(ColliObjTask* target);
  // `HitOwner`: hit value 1, the player's hit flag, hit state 1.
  static void HitOwner(ColliObjTask* owner, int player);

  // Keys.
  void ProcessWordBoxKeys();
  void ServeWordBoxKeys();
  void ProcessTypedKeys(int player);
  bool FindTargetBox(int player, std::uint8_t key);
  // Whether the player's next key may lock on to the box (shown, visible,
  // enabled and open to that side, with a judge for it).
  bool IsCandidate(const SingleWordBoxClass& box, int player) const;
  bool JudgeTypedKey(int player, std::uint8_t key);
  void CheckDashCompletion(int player);
  void AfterWordComplete(int player);
  void DropTarget(int player, bool release);
  void RestartOtherWordTimers(int player);
  SingleWordBoxClass* PickCloneTarget();
  void StepCloneOpponent();
  // Releases the player's target: its lock-on brackets go, the target clears.
  void ReleaseTarget(int player);

  // The word modes' switches (WordBoxModeHooks).
  void ResetWordBoxKinds() override;
  void ClearWordEntryLists() override;
  void SetZoomBoxKind() override;
  void SetStaffRollBoxKind() override;
  // The marathon and sequential kinds: that kind on, the others off. The
  // word modes have no switch for them; the modes that show them set them.
  void SetDashBoxKind();
  void SetSequentialBoxKind();
  void SetManagerWordEntries(std::span<const WordEntry> entries, int count, int time_limit) override;

  // Whether `area` stands over what a box that shows its word draws (its
  // rectangle less the margin the rectangle keeps around it).
  bool WordShownUnder(const WordBoxRect& area) const;

  WordBoxAnimeMgrClass& Animes() { return animes_; }
  // The boxes the last frame drew, by id: empty when it drew none.
  const std::vector<int>& DrawnBoxIds() const { return drawn_ids_; }

  std::array<SingleWordBoxClass*, 2> targets = {nullptr, nullptr};
  std::array<int, 2> key_delay = {0, 0};
  std::uint8_t run = 1;
  std::uint8_t run_while_paused = 0;
  int next_id = 0;
  std::array<int, 2> typed_char = {0, 0};
  // The key served for player 0 every tenth frame on the demo stage.
  std::uint8_t injected_key = 0;
  // The players in the order their keys were last served: a target hit by
  // both in one frame credits the one served second.
  std::array<int, 2> serve_order = {0, 1};
  int sequential_id = -1;

 private:
  struct BoxKinds {
    bool zoom = false;
    bool dash = false;
    bool sequential = false;
    bool staff_roll = false;
  };

  void UpdateBoxes();
  void DrawWordBoxes();
  bool BoxesMayDraw() const;
  // The class the box kinds and the word's attributes choose.
  std::unique_ptr<SingleWordBoxClass> MakeBox(const TypingJudge& side0) const;
  int Register(std::unique_ptr<SingleWordBoxClass> box, ColliObjTask* owner);
  int CollectMultiWordOwner(ColliObjTask* owner);
  void SplitMultiWordBox(int id);
  void CompleteWord(int player, SingleWordBoxClass* target, ColliObjTask* owner, TypingJudge& judge,
                    SingleWordBoxClass* box);
  void PlayTypingSound(int player, int variant) const;

  std::map<int, std::unique_ptr<SingleWordBoxClass>> boxes_;
  // The next multi-word box: its size, time limit and words, and the
  // targets collected for it so far.
  int entry_count_ = 0;
  int entry_time_limit_ = 0;
  std::vector<WordEntry> entries_;
  std::vector<ColliObjTask*> pending_owners_;
  BoxKinds kinds_;
  WordBoxPlacement placement_;
  WordBoxAnimeMgrClass animes_;
  // Stepped by Main and not drawn yet.
  bool boxes_due_ = false;
  bool animes_due_ = false;
  std::vector<int> drawn_ids_;
};

// The manager of the running stage, or null.
WordBoxMgrClass* GetWordBoxMgr();
// DrawLayer of the running stage's manager; nothing without one.
void DrawWordBoxLayer();

// `SpawnWordBoxMgr`: the manager under the current task (the stage build, the
// story, tutorial and lesson code), with its state at priority 0x30001, and
// the text-texture pool set up; null when the task heap is full.
WordBoxMgrClass* SpawnWordBoxMgr();

// The side that takes no keyboard input (a rescue event gives its keys to
// the other side); -1 for none.
void SetKeyboardExcludedSide(int side);
int GetKeyboardExcludedSide();

}  // namespace kwal
