/*
 * Measures how fast a learner types drilled keys and the words of practice enemies, then shows and
 * judges the times. The page methods are small state machines: a call runs one step of SubStep(),
 * and SetPage leaves the page. Drill and practice both start by clearing key_table and store their
 * times through RecordKeyTime; the result pages read that same table, so they must run before the
 * next exercise begins. ShowWorstKeys sets slow, which JudgeExercise later uses to choose the page
 * that follows. Word completions arrive through a plain function hook that finds the object
 * through g_running.
 */
#include "modes/tutorial/lesson2_child.h"

#include <algorithm>

#include "enemy/kinds/enemy_factory.h"
#include "engine/record_bytes.h"
#include "engine/random.h"
#include "engine/task_system.h"
#include "gamestate/game_record.h"
#include "gamestate/hook_slots.h"
#include "gamestate/record_services_host.h"
#include "gamestate/sound_ids.h"
#include "gamestate/stage_number.h"
#include "gamestate/user_data.h"
#include "modes/tutorial/keyboard_guide.h"
#include "modes/tutorial/lesson2_tables.h"
#include "modes/tutorial/lesson_input.h"
#include "modes/tutorial/lesson_time.h"
#include "modes/tutorial/time_gauge.h"
#include "modes/tutorial/tutorial_controllers.h"
#include "modes/tutorial/tutorial_globals.h"
#include "modes/tutorial/tutorial_task.h"
#include "platform/log.h"
#include "render2d/font_module.h"
#include "render2d/system_mask.h"
#include "render2d/tutorial_sheet.h"
#include "stage/camera/camera_task.h"
#include "stage/enemy_counts.h"
#include "stage/side_record.h"
#include "stage/stage_play_globals.h"
#include "typing/colli_obj_task.h"
#include "typing/single_word_box.h"
#include "typing/typing_judge.h"
#include "typing/word_box_commands.h"
#include "typing/word_list_slots.h"
#include "typing/word_selection.h"

namespace kwal {
namespace {

constexpr float kZ = 0.0001f;
constexpr int kKeySound = 15;
constexpr int kMissSound = 7;
constexpr std::uint8_t kKanaInputLayout = 1;
constexpr int kLesson2Kind = 3;
constexpr std::int32_t kSubLessonMenuPage = 9;
constexpr int kEnemiesAtOnce = 3;
// A practice target of this size or more never finishes: EnemyPractice sets count back to 0 when
// it is reached.
constexpr int kUnlimitedTarget = 100;
constexpr std::int16_t kPracticeStage = 70;
constexpr int kHintRemoveFrames = 5;
constexpr int kTextCell = 16;
constexpr int kSidePlaying = 0;
constexpr int kSideNotPlaying = 9;
// Keys are all fast within band A (classes 0 to 2); words up to B+ (3).
constexpr int kLastBandAClass = 2;

// Keys a learner holds or brushes on the way to the drilled key.
constexpr std::int32_t kSkippedKeys[] = {0x2A, 0x36, 0x38, 0xB8, 0x3A, 0x70, 0x94};
// Both codes are also in kSkippedKeys, so pressing SHIFT alone is neither an answer nor a miss.
constexpr std::int32_t kShiftKeys[] = {0x2A, 0x36};

// Set by the constructor and cleared by the destructor; null while no lesson object exists.
lesson2ChildTask* g_running = nullptr;

bool KanaLayout() { return GetUserData().input_method == kKanaInputLayout; }

bool Skipped(std::int32_t code) {
  return std::find(std::begin(kSkippedKeys), std::end(kSkippedKeys), code) != std::end(kSkippedKeys);
}

bool ShiftHeld() {
  for (std::int32_t code : kShiftKeys)
    if (IsLessonKeyHeld(code)) return true;
  return false;
}

// The first key newly pressed this frame, other than the skipped ones; -1
// for none.
std::int32_t FirstPressedKey() {
  // The lowest code wins when several keys go down in the same frame, so a wrong key with a lower
  // code hides a right one.
  for (std::int32_t code = 0; code < kLessonKeyEntries; ++code)
    if (!Skipped(code) && IsLessonKeyPressed(code)) return code;
  return -1;
}

// The empty test must come first, because the size is the divisor of the modulo below.
void PlayRandomRemark(int set) {
  const std::span<const std::int32_t> voices = RemarkVoices(set);
  if (voices.empty()) return;
  PlayLessonRemark(voices[static_cast<std::size_t>(NextRandom()) % voices.size()]);
}

// Bands A, B and C have sets 0, 1 and 2; the slower bands share set 3.
int RemarkSetOfBand(LessonBand band) {
  switch (band) {
    case kBandA:
      return 0;
    case kBandB:
      return 1;
    case kBandC:
      return 2;
    default:
      return 3;
  }
}

bool OnSubLessonCancel(MenuCursor&, std::int32_t, void*) {
  SwitchTutorialController(kLesson2Kind, kSubLessonMenuPage);
  return true;
}

// The hook carries no object pointer, so the call is passed on through g_running and dropped when
// that is null.
void OnLessonWordComplete(int, SingleWordBoxClass* box, int, int, int, const KeyStatsTable&) {
  if (g_running != nullptr) g_running->OnWordComplete(box);
}

// Counts down so that the indexes still to be visited stay valid if closing a box takes it out of
// the list.
void CloseAllLessonBoxes() {
  for (int n = GetWordBoxCount() - 1; n >= 0; --n) {
    SingleWordBoxClass* box = GetWordBoxAt(n);
    if (box != nullptr && box->owner != nullptr) box->owner->CloseWordBox();
  }
}

void DrawLines(std::span<const char* const> lines) {
  int y = 170;
  for (const char* line : lines) {
    FontDrawStringCentered(0xFFFFFFFFu, 405, y, kZ * 0.5f, kTextCell, kTextCell, line);
    y += 20;
  }
}

// The 30 rotating placement records the spawned enemies read for their life.
constexpr std::size_t kPlacementBytes = 1040;
constexpr int kPlacementRecords = 30;
std::array<std::array<std::uint8_t, kPlacementBytes>, kPlacementRecords> g_records{};
// The slot the next spawn overwrites. It wraps after 30 spawns, so an enemy must no longer need
// its record by then; the practice spawns only while fewer than three enemies are active.
int g_next_record = 0;

}  // namespace

lesson2ChildTask* GetRunningLesson2Child() { return g_running; }

// Builds a placement record in the next rotating slot and creates the enemy from it. The record
// lives in static storage because the enemy goes on reading it after this call returns.
void SpawnLessonEnemyAt(float x, float y, float z, bool with_actions) {
  std::array<std::uint8_t, kPlacementBytes>& record = g_records[static_cast<std::size_t>(g_next_record)];
  g_next_record = (g_next_record + 1) % kPlacementRecords;
  // Wipes what the slot's last enemy left behind. Fields not written below keep 0xFF bytes, and
  // without actions that includes the whole stream at offset 44.
  record.fill(0xFF);
  constexpr std::uint8_t kEnemyKind = 7;
  record[0] = kEnemyKind;
  record[1] = 0;
  // Angles (0, 180, 0) degrees in 16-bit units.
  PutRecordHalf(record, 2, 0);
  // 180 degrees becomes 32768, half of the 65536 units in a full turn. It fits an unsigned half
  // but not a signed one, hence the cast.
  PutRecordHalf(record, 4, static_cast<std::uint16_t>(180.0f * 182.04445f));
  PutRecordHalf(record, 6, 0);
  PutRecordFloat(record, 8, x);
  PutRecordFloat(record, 12, y);
  PutRecordFloat(record, 16, z);
  constexpr std::size_t kBlock = 20;
  PutRecordHalf(record, kBlock + 0, 0x216);
  PutRecordHalf(record, kBlock + 2, 0);
  PutRecordHalf(record, kBlock + 4, 3);
  PutRecordHalf(record, kBlock + 6, 6);
  if (with_actions) {
    // Idle, and wait on the enemy count, before the stream's end.
    constexpr std::size_t kStream = kBlock + 24;
    PutRecordHalf(record, kStream + 0, 6);
    PutRecordHalf(record, kStream + 2, 22);
    PutRecordHalf(record, kStream + 4, 0);
  }
  CreateEnemyOfKind(record);
}

lesson2ChildTask::lesson2ChildTask() {
  g_running = this;
  cursor.Init();
  cursor.decideSound = -1;
  cursor.cancel = &OnSubLessonCancel;
  cursor.cancelData = this;
  // Each entry carries its own code, because SortedKeys reorders copies and the index then no
  // longer tells the key.
  for (std::size_t i = 0; i < key_table.size(); ++i) key_table[i].key = static_cast<std::int32_t>(i);
}

lesson2ChildTask::~lesson2ChildTask() {
  // A sub-lesson left in the middle of its practice stops the play it began.
  SetPracticePlay(false);
  EndGauge();
  CloseAllLessonBoxes();
  StopLessonVoice();
  // Another lesson object may already have registered itself; its pointer must survive the end of
  // this one.
  if (g_running == this) g_running = nullptr;
  SetWordCompleteHook(nullptr);
  SetCorrectKeyHook(nullptr);
  SetMissKeyHook(nullptr);
}

// Touches the play clock only on a real change, so the destructor's call leaves play_active alone
// when no practice is running.
void lesson2ChildTask::SetPracticePlay(bool on) {
  if (on == practice_play) return;
  practice_play = on;
  GetPlayClock().play_active = on ? 1 : 0;
}

// Dropping the pointer along with the gauge matters: the other methods test it for null before
// use, and ShowSpeedResult makes a new gauge when it is null.
void lesson2ChildTask::EndGauge() {
  if (gauge != nullptr) gauge->Kill();
  gauge = nullptr;
}

// Resets the times and counters that drill and practice share, and with them the slow and retry
// results of the previous round. Each entry gets its code back, since the whole entry is
// overwritten.
void lesson2ChildTask::ClearLessonKeyTable(int new_target) {
  target = new_target;
  count = 0;
  fast_count = 0;
  slow = 0;
  retry = 0;
  best_band = -1;
  key = -1;
  shift_mark = -1;
  for (std::size_t i = 0; i < key_table.size(); ++i) key_table[i] = {static_cast<std::int32_t>(i), 0, 0, 0};
}

// Keeps the slowest time of a key: 400, 900 and 600 ms leave 900. The measured flag lets the first
// time in even if it is 0 ms and separates it from a key never typed. Codes outside the table are
// ignored.
void lesson2ChildTask::RecordKeyTime(std::int32_t code, std::int32_t key_mark, std::uint32_t ms) {
  if (code < 0 || code >= kLessonKeyEntries) return;
  LessonKeyEntry& entry = key_table[static_cast<std::size_t>(code)];
  entry.mark = key_mark;
  if (entry.measured == 0 || ms > entry.worst_ms) entry.worst_ms = ms;
  entry.measured = 1;
}

// Returns a copy with measured keys first, slowest to fastest, and equal times in code order. The
// table itself must keep its order because RecordKeyTime indexes it by code. With nothing
// measured, the front entry is an unmeasured one.
std::vector<LessonKeyEntry> lesson2ChildTask::SortedKeys() const {
  std::vector<LessonKeyEntry> sorted(key_table.begin(), key_table.end());
  std::stable_sort(sorted.begin(), sorted.end(), [](const LessonKeyEntry& a, const LessonKeyEntry& b) {
    if (a.measured != b.measured) return a.measured > b.measured;
    return a.worst_ms > b.worst_ms;
  });
  return sorted;
}

// A slow answer gets its remark at once and restarts the count; fast ones are praised only after
// three in a row. Despite its name, best_band holds the highest, so slowest, class of the three.
// Classes 0, 3 and 1 give 3: set 1 for keys, where fast_class is 2, but set 0 for words, where it
// is 3.
void lesson2ChildTask::Remark(int time_class, int fast_class) {
  const LessonBand band = BandOfClass(time_class);
  if (band == kBandA || band == kBandB) {
    best_band = std::max(best_band, time_class);
    if (++fast_count < 3) return;
    PlayRandomRemark(best_band <= fast_class ? 0 : 1);
  } else {
    PlayRandomRemark(RemarkSetOfBand(band));
  }
  fast_count = 0;
  best_band = -1;
}

// The asked key is marked after the list, so it stays lit even when StepHints has removed it from
// hint_list.
void lesson2ChildTask::ShowHints() {
  ClearGuideKeys();
  for (std::int32_t hint : hint_list) MarkGuideKey(hint);
  MarkGuideKey(key);
  guide_lit = true;
}

// Narrows the lit keys as the gauge's page climbs: none at first, then the keys of the same hand,
// then those of the same half of that hand, and last a random thinning out. hint_stage makes each
// list be built only once. A key without a hint entry gives an empty list, so it is lit alone.
void lesson2ChildTask::StepHints() {
  if (gauge == nullptr) return;
  const KeyHint* own = FindKeyHint(key);
  switch (gauge->page) {
    case kGaugeTiming:
      if (guide_lit) ClearGuideKeys();
      guide_lit = false;
      return;
    case kGaugeTiming + 1:
      if (hint_stage >= 1) return;
      hint_list.clear();
      for (const KeyHint& hint : KeyHintTable())
        if (own != nullptr && hint.hand == own->hand) hint_list.push_back(hint.key);
      hint_stage = 1;
      ShowHints();
      return;
    case kGaugeTiming + 2:
      if (hint_stage >= 2) return;
      hint_list.clear();
      for (const KeyHint& hint : KeyHintTable())
        if (own != nullptr && hint.hand == own->hand && hint.half == own->half) hint_list.push_back(hint.key);
      hint_stage = 2;
      ShowHints();
      return;
    case kGaugeTiming + 3:
    case kGaugeTimeOut:
      // On every fifth frame one random hint goes. A list of four is used up after four such
      // frames, and then only the asked key remains lit.
      if (frames_in_page % kHintRemoveFrames != 0) return;
      if (!hint_list.empty())
        hint_list.erase(hint_list.begin() + static_cast<std::ptrdiff_t>(
                                                static_cast<std::size_t>(NextRandom()) % hint_list.size()));
      ShowHints();
      return;
    default:
      return;
  }
}

// Runs while a key is being asked. It draws the key, feeds the gauge and waits for the right
// press; only that press records a time and hands back to KeyDrill.
void lesson2ChildTask::StepDrillKey(int kind) {
  (void)kind;
  if (shift_mark >= 0)
    DrawTutorialKeyCapSet(static_cast<std::uint8_t>(key), 358.0f, 130.0f, kZ, 2.0f, 1.0f);
  else
    DrawTutorialKeyCap(static_cast<std::uint8_t>(key), 358.0f, 130.0f, kZ, 2.0f, 1.0f);
  const std::uint32_t elapsed = LessonTick() - key_start;
  if (gauge != nullptr) gauge->SetTime(elapsed);
  const std::int32_t pressed = FirstPressedKey();
  if (pressed < 0) {
    StepHints();
    return;
  }
  // A wrong key ends nothing: key_start stays as it is, so the time lost on misses counts in the
  // recorded result.
  if (pressed != key) {
    PlaySoundId(kMissSound);
    FlashWrongGuideKey(pressed);
    return;
  }
  // The right key without SHIFT is a miss too. The reverse is accepted: SHIFT held on a key that
  // does not ask for it is not checked.
  if (shift_mark >= 0 && !ShiftHeld()) {
    PlaySoundId(kMissSound);
    return;
  }
  PlaySoundId(kKeySound);
  RecordKeyTime(key, shift_mark >= 0 ? kShiftMark : 0, elapsed);
  // The last key gives no remark: the result pages speak next.
  if (count + 1 < target) Remark(ClassifyLessonTime(elapsed), kLastBandAClass);
  ++count;
  // Back to the choosing step of KeyDrill, which compares the raised count with target and either
  // asks another key or ends the drill.
  SubStep() = 3;
}

// Steps 0 to 2 play the introduction and clear the table; after that, steps 3 and 4 alternate, one
// choosing a key and the other waiting for it, until count reaches key_target.
void lesson2ChildTask::KeyDrill(std::int32_t on_page, int key_target, int kind) {
  switch (SubStep()) {
    case 0:
      PlayLessonVoice(kDrillStartVoice, kDrillStartVoice);
      ++SubStep();
      return;
    case 1:
      if (IsLessonVoiceDone()) {
        StopLessonVoice();
        ++SubStep();
      }
      return;
    case 2:
      ClearLessonKeyTable(key_target);
      EndGauge();
      gauge = CreateTimeGauge();
      ++SubStep();
      return;
    case 3: {
      const std::span<const std::uint16_t> keys = DrillKeys(kind, KanaLayout());
      // A layout without keys for this drill has nothing to ask.
      if (count >= target || keys.empty()) {
        platform::LogDebug("tutorial: drill on page %d done with %d keys", on_page, count);
        EndGauge();
        ClearGuideKeys();
        guide_lit = false;
        SetPage(on_page + 1);
        return;
      }
      // pause was set when the previous key was asked, so the wait falls between two keys. The end
      // test stands above it, so the drill closes without waiting after its last key.
      if (pause > 0) {
        --pause;
        if (gauge != nullptr) gauge->SetPos(215.0f, 480.0f, kZ);
        return;
      }
      const std::uint16_t entry = keys[static_cast<std::size_t>(NextRandom()) % keys.size()];
      // The low byte is the key code and kDrillShiftBit a flag beside it. The flag is turned into
      // shift_mark, where -1 means no SHIFT.
      key = entry & 0xFF;
      shift_mark = (entry & kDrillShiftBit) != 0 ? kShiftMark : -1;
      hint_stage = 0;
      hint_list.clear();
      EndGauge();
      gauge = CreateTimeGauge();
      if (gauge != nullptr) {
        gauge->SetPos(215.0f, 250.0f, kZ);
        gauge->SetGaugePage(kGaugeTiming);
      }
      key_start = LessonTick();
      pause = kKeyPause;
      ++SubStep();
      return;
    }
    case 4:
      StepDrillKey(kind);
      return;
    default:
      return;
  }
}

// Spawns enemy_target enemies, keeping up to three active, then waits until they are gone. Here
// count is the number spawned, not the number of words typed.
void lesson2ChildTask::EnemyPractice(std::int32_t on_page, int enemy_target, int kind) {
  switch (SubStep()) {
    case 0: {
      ClearLessonKeyTable(enemy_target);
      CloseAllLessonBoxes();
      const int list = LessonPracticeList(kind, KanaLayout());
      // A negative list number means there is nothing to load, and the slot is left as it was.
      if (list >= 0) LoadWordListFile(kGeneralWordSlot, list);
      ClearEnemyCounts();
      // Side 0 plays while the practice runs: the word boxes serve playing
      // sides only.
      RecordServicesHost& host = GetRecordServicesHost();
      host.SetSideLives(0, 9);
      host.SetSideState(0, kSidePlaying);
      ApplyInputLayout();
      SetWordCompleteHook(&OnLessonWordComplete);
      SetCorrectKeyHook(nullptr);
      SetMissKeyHook(nullptr);
      SetTutorialBackdrop(GetTutorialBackdrop().index, GetStageNumber() == kPracticeStage ? 440.0f : 0.0f);
      // The word-box manager shows, moves and types boxes only while play
      // runs; the tutorial has no stage script to start it.
      SetPracticePlay(true);
      EndGauge();
      ++SubStep();
      return;
    }
    case 1:
      PlayLessonVoice(kPracticeStartVoice, kPracticeStartVoice);
      ++SubStep();
      break;
    case 2:
      if (IsLessonVoiceDone() || IsEnterPressed()) {
        StopLessonVoice();
        ++SubStep();
      }
      break;
    // OnWordComplete also sets this step. If that happens during step 5, step 4 finds count
    // already at target and returns to 5, so no extra enemy appears.
    case 3:
      ++SubStep();
      return;
    case 4:
      if (count < target) {
        if (GetActiveEnemyCount() < kEnemiesAtOnce) {
          platform::LogDebug("tutorial: practice enemy %d of %d", count + 1, target);
          SpawnLessonEnemy();
          ++count;
        }
        return;
      }
      if (target >= kUnlimitedTarget) {
        count = 0;
        return;
      }
      ++SubStep();
      return;
    case 5:
      // Play must keep running until the last enemy is gone, since its word can be typed only
      // while side 0 and the play clock are active.
      if (GetActiveEnemyCount() > 0) return;
      platform::LogDebug("tutorial: practice on page %d done", on_page);
      GetRecordServicesHost().SetSideState(0, kSideNotPlaying);
      SetPracticePlay(false);
      SetTutorialBackdrop(GetTutorialBackdrop().index, 100.0f);
      SetWordCompleteHook(nullptr);
      SetPage(on_page + 1);
      return;
    default:
      return;
  }
  // Only steps 1 and 2 break out of the switch, so the picture shows during the introduction and
  // not during play.
  DrawTutorialLessonPicture(4, 220.0f, 60.0f, kZ, 1.0f);
}

void lesson2ChildTask::SpawnLessonEnemy() {
  // The cast to unsigned keeps the remainder within 0 to 2, the valid rows of kPoints, even for a
  // negative random number.
  const int spot = static_cast<int>(static_cast<std::uint32_t>(NextRandom()) % 3u);
  if (GetStageNumber() == kPracticeStage) {
    constexpr float kPoints[3][3] = {
        {410.0f, 200.0f, -100.0f}, {415.0f, 120.0f, 0.0f}, {420.0f, 200.0f, -100.0f}};
    SpawnLessonEnemyAt(kPoints[spot][0], kPoints[spot][1], kPoints[spot][2], false);
    return;
  }
  // The tutorial's own enemies stand in a row before its camera, wherever
  // the backdrop puts it.
  const Matrix4& to_world = GetCameraToWorldMatrix();
  // Spots 0, 1 and 2 give x of -15, 0 and 15 in camera space.
  const float local[3] = {-15.0f + 15.0f * static_cast<float>(spot), -10.0f, -90.0f};
  float world[3];
  // Row-vector product: rows 0 to 2 turn the point into world axes and row 3 adds the camera's
  // position.
  for (int c = 0; c < 3; ++c)
    world[c] = local[0] * to_world.m[0][c] + local[1] * to_world.m[1][c] + local[2] * to_world.m[2][c] +
               to_world.m[3][c];
  SpawnLessonEnemyAt(world[0], world[1], world[2], true);
}

// Takes the time from the word being shown to its completion and files it under the key the word
// practises. A word not found in the table still earns a remark but records no time.
void lesson2ChildTask::OnWordComplete(SingleWordBoxClass* box) {
  if (box == nullptr) return;
  const TypingJudge* judge = box->Judge(0);
  if (judge == nullptr) return;
  JudgeKeyLog log;
  if (!CopyKeyLogIfComplete(*judge, log)) return;
  const std::int32_t span = log.complete_time - log.shown_time;
  // A zero or negative span becomes 0; cast directly, a negative one would turn into a huge time.
  const std::uint32_t ms = span > 0 ? static_cast<std::uint32_t>(span) : 0u;
  const LessonWord* word = FindLessonWord(judge->text.data());
  platform::LogDebug("tutorial: practice word of key 0x%02X typed in %u ms", word != nullptr ? word->key : 0, ms);
  if (word != nullptr) RecordKeyTime(word->key, word->mark, ms);
  Remark(ClassifyLessonTime(ms), kLastBandAClass + 1);
  SubStep() = 3;
}

void lesson2ChildTask::DrawBaseBox() const {
  DrawSystemMaskRect(0x80FFFFFFu, 205.0f, 50.0f, 0.0002f, 403.0f, 285.0f);
}

void lesson2ChildTask::ShowSpeedResult() {
  DrawTutorialLessonPicture(1, 230.0f, 60.0f, kZ, 1.0f);
  DrawTutorialLessonPicture(2, 230.0f, 110.0f, kZ, 1.0f);
  DrawTutorialLessonLine(230.0f, 150.0f, kZ, 360.0f, 2.0f);
  switch (SubStep()) {
    case 0: {
      std::array<int, kLessonTimeBands> bands{};
      int total = 0;
      for (const LessonKeyEntry& entry : key_table) {
        if (entry.measured == 0) continue;
        // A key counts once, by its worst time, however often it was typed. Two keys in band A and
        // one in C give a total of 3 and the call SetCounts(3, 0, 0, 1, 0, 2).
        ++bands[static_cast<std::size_t>(BandOfTime(entry.worst_ms))];
        ++total;
      }
      if (gauge == nullptr) gauge = CreateTimeGauge();
      if (gauge != nullptr) {
        gauge->SetPos(215.0f, 250.0f, kZ);
        gauge->SetCounts(total, bands[kBandE], bands[kBandD], bands[kBandC], bands[kBandB], bands[kBandA]);
      }
      PlayLessonVoice(kSpeedResultVoice, kSpeedResultVoice);
      ++SubStep();
      return;
    }
    case 1:
      if (IsLessonVoiceDone()) ++SubStep();
      return;
    case 2:
      SetNaviIdleSet(idle_set);
      ++SubStep();
      return;
    case 3:
      if (!IsEnterPressed()) return;
      EndGauge();
      SetPage(page + 1);
      return;
    default:
      return;
  }
}

void lesson2ChildTask::ShowWorstKeys() {
  const std::vector<LessonKeyEntry> sorted = SortedKeys();
  // Decided once, from the slowest key, and kept for JudgeExercise. A single key in a failing
  // class is enough to fail the exercise.
  if (SubStep() == 0) slow = ClassifyLessonTime(sorted.front().worst_ms) >= kFirstFailingClass ? 1 : 0;
  DrawTutorialLessonPicture(1, 230.0f, 60.0f, kZ, 1.0f);
  DrawTutorialLessonPicture(3, 230.0f, 110.0f, kZ, 1.0f);
  DrawTutorialLessonLine(230.0f, 150.0f, kZ, 360.0f, 2.0f);
  for (int place = 0; place < kWorstKeysShown; ++place) {
    const LessonKeyEntry& entry = sorted[static_cast<std::size_t>(place)];
    // Measured keys come first in the sorted list, so the first unmeasured one ends the ranking.
    if (entry.measured == 0) break;
    const float y = 165.0f + 32.0f * static_cast<float>(place);
    DrawTutorialWorstRank(place, 236.0f, y, kZ, 1.0f);
    const auto code = static_cast<std::uint8_t>(entry.key);
    if (entry.mark == kShiftMark)
      DrawTutorialKeyCapSet(code, 300.0f, y, kZ, 0.7f, 1.0f);
    else
      DrawTutorialKeyCap(code, 300.0f, y, kZ, 0.7f, 1.0f);
    DrawTutorialWorstGrade(ClassifyLessonTime(entry.worst_ms), 380.0f, y, kZ, 1.0f);
  }
  switch (SubStep()) {
    case 0:
      PlayLessonVoice(kWorstKeysVoice, kWorstKeysVoice);
      ++SubStep();
      return;
    case 1:
      if (IsLessonVoiceDone()) ++SubStep();
      return;
    case 2:
      SetNaviIdleSet(6);
      ++SubStep();
      return;
    case 3:
      if (!IsEnterPressed()) return;
      ClearGuideKeys();
      SetPage(page + 1);
      return;
    default:
      return;
  }
}

// With on_page 20 and offset 5, a failed exercise jumps to page 23 at once, before a picture of
// this page is drawn, and a passed one goes to 25 after its remark.
void lesson2ChildTask::JudgeExercise(std::int32_t on_page, std::int32_t offset) {
  if (slow != 0) {
    SetPage(on_page + offset - 2);
    return;
  }
  DrawTutorialLessonPicture(1, 230.0f, 60.0f, kZ, 1.0f);
  DrawTutorialLessonPicture(5, 323.0f, 160.0f, kZ, 1.0f);
  DrawTutorialLessonPicture(6, 253.0f, 240.0f, kZ, 1.0f);
  switch (SubStep()) {
    case 0: {
      const std::vector<LessonKeyEntry> sorted = SortedKeys();
      // The remark follows the slowest key, not an average, so one weak key sets the tone.
      const std::span<const std::int32_t> voices =
          RemarkVoices(RemarkSetOfBand(BandOfTime(sorted.front().worst_ms)));
      if (!voices.empty()) {
        const std::int32_t voice = voices[static_cast<std::size_t>(NextRandom()) % voices.size()];
        PlayLessonVoice(voice, voice);
      }
      ++SubStep();
      return;
    }
    case 1:
      if (IsLessonVoiceDone() || IsEnterPressed()) {
        StopLessonVoice();
        ++SubStep();
      }
      return;
    case 2:
      SetNaviIdleSet(idle_set);
      SetPage(on_page + offset);
      return;
    default:
      return;
  }
}

void lesson2ChildTask::ShowFailed() {
  DrawTutorialLessonPicture(7, 365.0f, 160.0f, kZ, 1.0f);
  DrawTutorialLessonPicture(8, 295.0f, 240.0f, kZ, 1.0f);
  switch (SubStep()) {
    case 0:
      SetNaviIdleSet(6);
      PlayLessonVoice(kFailedVoice, kFailedVoice);
      ++SubStep();
      return;
    case 1:
      if (IsLessonVoiceDone() || IsEnterPressed()) {
        StopLessonVoice();
        SetPage(page + 1);
      }
      return;
    default:
      return;
  }
}

// Plays two voice lines in turn, each of which ENTER can cut short, then jumps back to retry_page.
// Steps 1 and 3 share the waiting code, and step 4 falls to the default.
void lesson2ChildTask::RetryExercise(std::int32_t retry_page) {
  DrawTutorialLessonPicture(0, 230.0f, 60.0f, kZ, 1.0f);
  switch (SubStep()) {
    case 0:
      SetNaviIdleSet(4);
      PlayLessonVoice(kRetryVoices[0], kRetryVoices[0]);
      ++SubStep();
      return;
    case 1:
    case 3:
      if (IsLessonVoiceDone() || IsEnterPressed()) {
        StopLessonVoice();
        ++SubStep();
      }
      return;
    case 2:
      PlayLessonVoice(kRetryVoices[1], kRetryVoices[1]);
      ++SubStep();
      return;
    default:
      // The retried exercise clears this again at its start, so both result
      // pages always follow it.
      retry = 1;
      platform::LogDebug("tutorial: exercise retried from page %d", retry_page);
      SetPage(retry_page);
      return;
  }
}

void lesson2ChildTask::TextPage(std::span<const char* const> lines, std::int32_t voice) {
  DrawLines(lines);
  switch (SubStep()) {
    case 0:
      PlayLessonVoice(voice, voice);
      ++SubStep();
      return;
    // Runs from the second call on, so the voice has been started before its end is asked for.
    default:
      if (IsLessonVoiceDone() || IsEnterPressed()) {
        StopLessonVoice();
        SetPage(page + 1);
      }
      return;
  }
}

}  // namespace kwal
