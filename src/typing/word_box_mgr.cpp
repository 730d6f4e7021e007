#include "typing/word_box_mgr.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "app/input/app_input_flags.h"
#include "app/scenes/game_globals.h"
#include "engine/task_state.h"
#include "gamestate/record_services_host.h"
#include "gamestate/stage_number.h"
#include "platform/log.h"
#include "render3d/render_core_switches.h"
#include "typing/box_texture_target.h"
#include "typing/clone_opponent.h"
#include "typing/colli_obj_task.h"
#include "typing/single_key_chars.h"
#include "typing/text_texture_pool.h"
#include "typing/typing_judge.h"
#include "typing/word_box_kinds.h"
#include "typing/word_box_stage_view.h"
#include "typing/word_selection.h"

namespace kwal {
namespace {

constexpr std::int32_t kMainPriority = 0x30001;
constexpr int kStagePlayStatePlay = 2;
constexpr int kStagePlayStateEnding = 10;
// The game-state level a result page sets; menus and the pause stand above it.
constexpr int kResultStateLevel = 2;

// Word flags that keep a one-character word a full box.
constexpr std::int32_t kWordNotSingleKey = 0x10000 | 0x1 | 0x2;
constexpr std::int32_t kWordStartsHidden = 0x20;

WordBoxMgrClass* g_manager = nullptr;
int g_excluded_side = -1;

}  // namespace

WordBoxMgrClass* GetWordBoxMgr() { return g_manager; }

WordBoxMgrClass* SpawnWordBoxMgr() {
  WordBoxMgrClass* manager = SpawnTask<WordBoxMgrClass>();
  if (manager != nullptr) SetUpTextTextures();
  return manager;
}

void SetKeyboardExcludedSide(int side) { g_excluded_side = side; }
int GetKeyboardExcludedSide() { return g_excluded_side; }

WordBoxMgrClass::WordBoxMgrClass() {
  AddState(this, &WordBoxMgrClass::Main, kMainPriority, "&WordBoxMgrClass::Main", this);
  // The boxes draw from the word-box and game sheets while the manager lives.
  InitSheetHolder();
  animes_.Init();
  g_manager = this;
  SetWordBoxPlacement(&placement_);
  KeepOnScreenSwitch = 0;
  SetWordBoxPlacementTop(0);
  for (int side = 0; side < 2; ++side) SetWordBoxHudArea(side, std::nullopt);
  GetWordSelection().SetBoxModeHooks(this);
}

WordBoxMgrClass::~WordBoxMgrClass() {
  RemoveAllWordBoxes();
  animes_.Clear();
  entries_.clear();
  pending_owners_.clear();
  GetWordSelection().ClearWordMode();
  kinds_ = {};
  if (g_manager == this) {
    g_manager = nullptr;
    GetWordSelection().SetBoxModeHooks(nullptr);
  }
  if (GetWordBoxPlacement() == &placement_) SetWordBoxPlacement(nullptr);
  FreeSheetHolder();
}

void WordBoxMgrClass::Main() {
  // Textures given back last frame are free from now on.
  StepTextPool();
  // The rectangles placed by a frame that did not draw go too, or they would
  // push this frame's boxes away and pile up.
  if (boxes_due_) placement_.ResetPlacement();
  boxes_due_ = false;
  drawn_ids_.clear();
  const int stage = GetStageNumber();
  const bool running = run_while_paused != 0 || stage == kDemoStage ||
                       (GetRecordServicesHost().IsTopStateBelow(1) && (GameFlags & kGameFlagBoxesHeld) == 0 &&
                        run != 0 && GetWordBoxStageView().PlayActive());
  if (running && !boxes_.empty()) {
    UpdateBoxes();
    boxes_due_ = true;
  }
  animes_.Update();
  animes_due_ = true;
}

void WordBoxMgrClass::DrawLayer() {
  if (boxes_due_) {
    DrawWordBoxes();
    // The rectangles placed this frame go even when the boxes were not
    // drawn, or they would push next frame's boxes away and pile up.
    placement_.ResetPlacement();
    boxes_due_ = false;
  }
  if (!animes_due_) return;
  animes_due_ = false;
  // Over a result page or a menu such as the pause, the effects the last
  // words left running (a shatter outlives its box) are not drawn; they
  // keep stepping, so they end when they would have.
  if (!GetRecordServicesHost().IsTopStateBelow(kResultStateLevel)) return;
  const bool overlay = GetStageNumber() != kInlineBoxStage;
  if (overlay) KzOverlayDraw = 1;
  {
    const PointSampled2D unfiltered;
    animes_.Draw();
  }
  if (overlay) KzOverlayDraw = 0;
}

void DrawWordBoxLayer() {
  if (WordBoxMgrClass* manager = GetWordBoxMgr()) manager->DrawLayer();
}

void WordBoxMgrClass::UpdateBoxes() {
  // Boxes may come and go while others update (a multi-word box splits), so
  // the walk goes by id.
  std::vector<int> ids;
  ids.reserve(boxes_.size());
  for (const auto& [id, box] : boxes_) ids.push_back(id);

  // Boxes that stand where they are, whatever the others do, take their
  // places first: the others are pushed clear of them.
  std::vector<int> first;
  for (int id : ids) {
    SingleWordBoxClass* box = FindWordBox(id);
    if (box == nullptr) continue;
    const bool held = box->state != kBoxFinished && box->HeldBehindCamera();
    if ((box->flags & kBoxUpdateFirstMask) == 0 && !held) continue;
    first.push_back(id);
    box->Ctrl();
  }
  for (int id : ids) {
    SingleWordBoxClass* box = FindWordBox(id);
    if (box == nullptr || std::find(first.begin(), first.end(), id) != first.end() || box->state == kBoxFinished)
      continue;
    box->Ctrl();
    if (box->type == kBoxMulti && box->state == kBoxFlyingIn) SplitMultiWordBox(id);
  }
}

bool WordBoxMgrClass::BoxesMayDraw() const {
  if (GetAppInputFlags().suspended) return false;
  WordBoxStageView& view = GetWordBoxStageView();
  if (GetRecordServicesHost().CurrentScene() == kStagePlayScene) {
    const int play_state = view.StagePlayState();
    if (play_state != kStagePlayStatePlay && play_state != kStagePlayStateEnding) return false;
  }
  if (GetStageNumber() == kDemoStage) return !view.TutorialHidesWordBoxes();
  return GetRecordServicesHost().IsTopStateBelow(1) && (run_while_paused != 0 || view.PlayActive());
}

void WordBoxMgrClass::DrawWordBoxes() {
  if (!BoxesMayDraw() || run == 0 || boxes_.empty()) return;
  const bool overlay = GetStageNumber() != kInlineBoxStage;
  if (overlay) KzOverlayDraw = 1;
  const PointSampled2D unfiltered;
  // Every box moves by the frame's shift, which keeps the set on the screen.
  placement_.ComputePlacementShift();
  const auto [shift_x, shift_y] = placement_.GetPlacementShift();
  const auto drawn = [](const SingleWordBoxClass& box) {
    return box.owner == nullptr || box.owner->not_targetable == 0;
  };
  for (const auto& [id, box] : boxes_) box->Shift(shift_x, shift_y);
  {
    // Every text texture first: the screen's target is left once.
    BoxTextureTarget target;
    for (const auto& [id, box] : boxes_) {
      if (drawn(*box)) box->PrepareTextTexture(target);
    }
  }
  for (const auto& [id, box] : boxes_) {
    if (!drawn(*box)) continue;
    box->Put();
    drawn_ids_.push_back(id);
  }
  placement_.ResetPlacement();
  if (overlay) KzOverlayDraw = 0;
}

bool WordBoxMgrClass::WordShownUnder(const WordBoxRect& area) const {
  for (const auto& [id, box] : boxes_) {
    if (!box->ShowsWord()) continue;
    const WordBoxRect& r = box->rect;
    const WordBoxRect drawn = {r.x0 + kPlacedInset, r.y0 + kPlacedInset, r.x1 - kPlacedInset,
                               r.y1 - kPlacedInset};
    if (RectsCross(drawn, area)) return true;
  }
  return false;
}

SingleWordBoxClass* WordBoxMgrClass::FindWordBox(int id) const {
  const auto it = boxes_.find(id);
  return it != boxes_.end() ? it->second.get() : nullptr;
}

int WordBoxMgrClass::RegisterWordBox(ColliObjTask* owner, WordJudges& judges) {
  if (entry_count_ > 0) return CollectMultiWordOwner(owner);
  if (owner == nullptr || !judges.BothExist()) return -1;
  const int id = Register(MakeBox(*judges.player[0]), owner);
  platform::LogDebug("word box %d registered at frame %u for \"%s\"", id,
                     static_cast<unsigned>(GlobalFrameCount), GetJudgeDisplay(*judges.player[0]).keys.data());
  return id;
}

std::unique_ptr<SingleWordBoxClass> WordBoxMgrClass::MakeBox(const TypingJudge& side0) const {
  if (kinds_.zoom) return MakeWordBoxOfType(kBoxZoom);
  if (kinds_.dash) return MakeWordBoxOfType(kBoxDash);
  if (kinds_.sequential) return MakeWordBoxOfType(kBoxSequential);
  if (kinds_.staff_roll) return MakeWordBoxOfType(kBoxStaffRoll);
  if ((side0.attributes & kWordQuizQuestion) != 0) {
    auto question = std::make_unique<QuizQuestionWordBoxClass>();
    question->question_mode = (side0.flags & kWordQuizQuestionMode) != 0 ? 1 : 0;
    question->big_text = (side0.flags & kWordQuizBigText) != 0 ? 1 : 0;
    return question;
  }
  if ((side0.attributes & (kWordQuizAnswer | kWordQuizWrong)) != 0) {
    if ((side0.flags & kWordQuizInput) != 0) return MakeWordBoxOfType(kBoxQuizInput);
    auto answer = std::make_unique<QuizAnswerWordBoxClass>();
    answer->label_mode = (side0.flags & kWordQuizLabelled) != 0 ? 1 : 0;
    return answer;
  }
  return std::make_unique<SingleWordBoxClass>();
}

int WordBoxMgrClass::Register(std::unique_ptr<SingleWordBoxClass> box, ColliObjTask* owner) {
  box->owner = owner;
  const TypingJudge& side0 = *owner->judges.player[0];
  box->compact = IsSingleKeyText(side0.text.data()) && (side0.flags & kWordNotSingleKey) == 0 ? 1 : 0;
  if ((side0.flags & kWordStartsHidden) != 0) box->visible = 0;
  box->AcquireText();
  box->SetState(kBoxOpening);

  // Ids run on past the largest int back to 0; one still in use is skipped.
  int id = next_id;
  while (boxes_.contains(id)) id = id == INT_MAX ? 0 : id + 1;
  box->id = id;
  boxes_.emplace(id, std::move(box));
  next_id = id == INT_MAX ? 0 : id + 1;
  return id;
}

void WordBoxMgrClass::RemoveWordBox(int id) {
  const auto it = boxes_.find(id);
  if (it == boxes_.end()) return;
  SingleWordBoxClass* box = it->second.get();
  box->ReleaseText();
  CloneOpponent& clone = GetCloneOpponent();
  if (clone.GetTarget() == box) clone.SetTarget(nullptr);
  for (SingleWordBoxClass*& target : targets) {
    if (target == box) target = nullptr;
  }
  boxes_.erase(it);
}

void WordBoxMgrClass::RemoveAllWordBoxes() {
  for (const auto& [id, box] : boxes_) box->ReleaseText();
  boxes_.clear();
  targets = {nullptr, nullptr};
  CloneOpponent& clone = GetCloneOpponent();
  if (clone.GetTarget() != nullptr) clone.SetTarget(nullptr);
}

void WordBoxMgrClass::RemovePendingOwner(ColliObjTask* target) {
  std::erase(pending_owners_, target);
  // A target that dies before its group's box splits must not be split to.
  for (const auto& [id, box] : boxes_) {
    if (MultiWordBoxClass* multi = AsMultiWordBox(box.get())) std::erase(multi->members, target);
  }
}

void WordBoxMgrClass::HitOwner(ColliObjTask* owner, int player) {
  if (owner == nullptr) return;
  owner->hit_value = kHitValueLastWord;
  owner->flags |= player == 1 ? kPlayer1HitFlag : kPlayer0HitFlag;
  owner->hit_state = 1;
}

void WordBoxMgrClass::ResetWordBoxKinds() {
  kinds_ = {};
  ClearWordEntryLists();
}

void WordBoxMgrClass::ClearWordEntryLists() {
  entry_count_ = 0;
  entry_time_limit_ = 0;
  entries_.clear();
  pending_owners_.clear();
}

void WordBoxMgrClass::SetZoomBoxKind() { kinds_ = {.zoom = true}; }

void WordBoxMgrClass::SetStaffRollBoxKind() { kinds_ = {.staff_roll = true}; }

void WordBoxMgrClass::SetDashBoxKind() { kinds_ = {.dash = true}; }

void WordBoxMgrClass::SetSequentialBoxKind() { kinds_ = {.sequential = true}; }

void WordBoxMgrClass::SetManagerWordEntries(std::span<const WordEntry> entries, int count, int time_limit) {
  entry_count_ = count;
  entry_time_limit_ = time_limit;
  // The group's own word and one word for each of its targets.
  const std::size_t words = count >= 0 ? static_cast<std::size_t>(count) + 1 : 0;
  entries_.assign(entries.begin(),
                  entries.begin() + static_cast<std::ptrdiff_t>(std::min(words, entries.size())));
}

}  // namespace kwal
