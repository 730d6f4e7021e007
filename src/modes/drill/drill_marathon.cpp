#include "modes/drill/drill_marathon.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <limits>

#include "app/scenes/game_globals.h"
#include "enemy/ene_human.h"
#include "enemy/enemy_task.h"
#include "enemy/kinds/enemy_factory.h"
#include "enemy/word_box_enemy.h"
#include "engine/record_bytes.h"
#include "engine/angle_math.h"
#include "engine/random.h"
#include "modes/drill/drill_mode_task.h"
#include "platform/log.h"
#include "render2d/game_sheet.h"
#include "render2d/sheet_rects.h"
#include "stage/background/bg_ctrl_task.h"
#include "stage/enemy_counts.h"
#include "stage/event/event_interpreter.h"
#include "stage/event/event_script_state.h"
#include "typing/colli_obj_task.h"
#include "typing/single_word_box.h"
#include "typing/typing_judge.h"
#include "typing/word_box_commands.h"

namespace kwal {
namespace {

constexpr int kBackdropFirstRow = 88;  // "marathon_back00"
constexpr int kWordBandRow = 159;      // "marathon_wordbox"
constexpr int kDeadlineRow = 106;      // "marathon_deadline"
constexpr float kBandY = 380.0f;
constexpr float kBandHeight = 100.0f;
// The boxes run along the band's dark track, below the side's "1P" plate
// (y 389 to 420), which they would otherwise cover on their way out.
constexpr float kBandBoxCentreY = 450.0f;
constexpr float kPlateY = 64.0f;
constexpr float kDepth = 0.0001f;
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
constexpr int kShownPlates = 4;

// The placement record: kind, sub-type, angles, position, then the
// parameter block whose command stream starts at its 24th byte.
constexpr std::size_t kPositionAt = 8;
constexpr std::size_t kStreamAt = 20 + 24;
constexpr std::uint16_t kWordKindCommand = 48;
constexpr std::uint16_t kWalkCommand = 7;
constexpr std::uint16_t kWalkToCommand = 24;
constexpr std::uint16_t kLeaveQuietlyCommand = 51;
constexpr std::uint16_t kStreamEnd = 0xFFFF;
constexpr std::int16_t kTurnFrames = 20;

std::int8_t& Item(int n) { return GetEventItemFlags()[static_cast<std::size_t>(n)]; }
std::int32_t Fps() { return FrameRate > 0 ? FrameRate : 60; }

using Record = std::array<std::uint8_t, kMarathonRecordBytes>;

// The runner: the template's look and word, a new start, and a stream that
// runs it along its lane and lets it leave without a kill at the far end.
void WriteRunner(Record& r, const DrillLanePoints& points) {
  PutRecordFloat(r, kPositionAt, points.start.x);
  PutRecordFloat(r, kPositionAt + 4, points.start.y);
  PutRecordFloat(r, kPositionAt + 8, points.start.z);
  std::size_t at = kStreamAt;
  if (RecordHalf(r, at) == kWordKindCommand) at += 4;
  for (std::uint16_t w : {kWalkCommand, kWalkToCommand, static_cast<std::uint16_t>(kTurnFrames)}) {
    PutRecordHalf(r, at, w);
    at += 2;
  }
  for (float f : {points.end.x, points.end.y, points.end.z, points.near}) {
    PutRecordFloat(r, at, f);
    at += 4;
  }
  PutRecordHalf(r, at, kLeaveQuietlyCommand);
  PutRecordHalf(r, at + 2, kStreamEnd);
}

const EnemyTask* LiveEnemyOf(const SingleWordBoxClass* box) {
  if (box == nullptr) return nullptr;
  const auto* enemy = dynamic_cast<const EnemyTask*>(box->owner);
  return enemy != nullptr && !enemy->IsDead() ? enemy : nullptr;
}

// A lane stays busy while its runner still has a box.
void FreeFinishedLanes(DrillMarathonRun& run) {
  for (int lane = 0; lane < kMarathonLaneCount; ++lane) {
    if (Item(kMarathonFirstLaneItem + lane) == 0) continue;
    bool alive = false;
    for (int n = 0; n < GetWordBoxCount() && !alive; ++n) {
      const EnemyTask* enemy = LiveEnemyOf(GetWordBoxAt(n));
      alive = enemy != nullptr && enemy->enemy_serial == run.lane_serial[static_cast<std::size_t>(lane)];
    }
    if (!alive) Item(kMarathonFirstLaneItem + lane) = 0;
  }
}

// `DrillLaneSpawn`.
void SpawnRunners(DrillMarathonRun& run, int count) {
  if (run.templates.empty()) return;
  count = std::min(count, kMarathonLanesPerRequest);
  for (int i = 0; i < count; ++i) {
    std::array<std::int8_t, kMarathonLaneCount> busy{};
    for (int lane = 0; lane < kMarathonLaneCount; ++lane) busy[static_cast<std::size_t>(lane)] = Item(kMarathonFirstLaneItem + lane);
    const int lane = DrillFreeLane(busy, static_cast<int>(StdRand() % kMarathonLaneCount));
    if (lane < 0) return;
    Item(kMarathonFirstLaneItem + lane) = 1;
    Record& record = run.records[static_cast<std::size_t>(run.next_record)];
    run.next_record = (run.next_record + 1) % static_cast<int>(run.records.size());
    record = run.templates[StdRand() % run.templates.size()];
    WriteRunner(record, DrillLanePointsFor(lane));
    EnemyTask* runner = CreateEnemyOfKind(record);
    if (runner == nullptr) {
      Item(kMarathonFirstLaneItem + lane) = 0;
      return;
    }
    run.lane_serial[static_cast<std::size_t>(lane)] = runner->enemy_serial;
    platform::LogDebug("drill mode: marathon runner on lane %d", lane);
  }
}

float BoxWidth(const SingleWordBoxClass& box) {
  const TypingJudge* judge = box.Judge(0);
  if (judge == nullptr) return kMarathonPixelsPerKey;
  return kMarathonPixelsPerKey * static_cast<float>(std::max(1, GetJudgeDisplay(*judge).total_length));
}

// The band's boxes this frame, keeping the places they had: the boxes of
// the live word-box enemies. Runners and other enemies keep their boxes
// over their bodies in the scene.
void GatherRow(DrillMarathonRun& run) {
  std::vector<DrillRowBox> row;
  const int typed0 = GetTargetWordBoxId(0);
  const int typed1 = GetTargetWordBoxId(1);
  float end = kMarathonBandEntryX;
  for (const DrillRowBox& box : run.row) end = std::max(end, box.x + box.width);
  for (int slot = 0; slot < kWordBoxEnemySlots; ++slot) {
    const WordBoxEnemy* enemy = GetWordBoxEnemy(slot);
    if (enemy == nullptr || enemy->IsDead()) continue;
    const SingleWordBoxClass* box = GetWordBox(enemy->word_box_id);
    if (box == nullptr) continue;
    DrillRowBox entry{box->id, end, BoxWidth(*box), box->id == typed0 || box->id == typed1, false};
    const auto known = std::find_if(run.row.begin(), run.row.end(), [&](const DrillRowBox& b) { return b.id == box->id; });
    if (known != run.row.end()) {
      entry.x = known->x;
    } else {
      end += entry.width;
    }
    row.push_back(entry);
  }
  run.row = std::move(row);
}

// The word-box enemy places its own box every frame: it is given the band's
// place so that both agree whichever runs first.
void PlaceBandBox(int box_id, float x, float y) {
  for (int slot = 0; slot < kWordBoxEnemySlots; ++slot) {
    WordBoxEnemy* enemy = GetWordBoxEnemy(slot);
    if (enemy != nullptr && enemy->word_box_id == box_id) enemy->box = {x, y, 0.0f};
  }
  PlaceWordBox(box_id, x, y, 0.0f);
}

// A typed box's enemy is back at once with the same box: the box takes a
// new word and joins the row at its far end, so the band keeps as many
// boxes as the stage has word-box enemies.
void RecycleTypedBoxes(DrillMarathonRun& run) {
  float end = kMarathonBandEntryX;
  for (const DrillRowBox& box : run.row) end = std::max(end, box.x + box.width);
  for (DrillRowBox& box : run.row) {
    SingleWordBoxClass* word_box = GetWordBox(box.id);
    if (word_box == nullptr || word_box->state != kBoxFinished || word_box->owner == nullptr) continue;
    word_box->owner->ResetWord();
    box.x = end;
    box.width = BoxWidth(*word_box);
    end += box.width;
  }
}

void DrawBand() {
  DrawGameSpriteCropped(256.0f, 128.0f, kWordBandRow, 0.0f, kBandY, kDepth, 640.0f, kBandHeight, kWhite,
                        kAnchorTopLeft);
  DrawGameSpriteCropped(128.0f, 128.0f, kDeadlineRow, 0.0f, kBandY, kDepth, kMarathonDeadlineX, kBandHeight,
                        kWhite, kAnchorTopLeft);
}

void DrawPlates(const DrillModeTask& mode) {
  const DrillMarathonRun& run = mode.marathon_run;
  const bool blink = KzSin(static_cast<Angle16>(1024 * run.frame)) >= 0.0f;
  const bool flashing = run.plate_frames < Fps();
  for (int slot = 0; slot < kShownPlates; ++slot) {
    const int plate = (mode.marathon.plate + slot) % kMarathonPlateCount;
    const bool on = slot == 0 && (!flashing || blink);
    DrawGameMarathonPlate(plate, DrillPlateX(slot, run.plate_frames, Fps()), kPlateY, kDepth, on);
  }
}

}  // namespace

DrillLanePoints DrillLanePointsFor(int lane) {
  const float d = 30.0f - 10.0f * static_cast<float>(lane);
  const float x = (110.0f - d) / 2.0f + 5.0f;
  return {{x, 0.0f, d}, {-x - 20.0f, 0.0f, d}, 20.0f};
}

int DrillLaneRequest(int plate, int present) {
  if (present < 10) return 0;
  return std::max(0, plate % kMarathonPlateCount % 6 - present + 11);
}

int DrillFreeLane(std::span<const std::int8_t> busy, int start) {
  const int count = static_cast<int>(busy.size());
  for (int i = 0; i < count; ++i) {
    const int lane = (start + i) % count;
    if (busy[static_cast<std::size_t>(lane)] == 0) return lane;
  }
  return -1;
}

bool DrillStepBoxRow(std::vector<DrillRowBox>& row, float scroll) {
  std::stable_sort(row.begin(), row.end(), [](const DrillRowBox& a, const DrillRowBox& b) { return a.x < b.x; });
  bool deadline = false;
  float previous_end = -std::numeric_limits<float>::infinity();
  for (DrillRowBox& box : row) {
    box.recycled = false;
    // The first box has nothing to close up to: it keeps the scroll.
    float step = scroll;
    const float gap = box.x - previous_end;
    const bool behind_a_box = previous_end > -std::numeric_limits<float>::infinity();
    if (behind_a_box && previous_end < kMarathonRowFullX && gap > scroll) step = std::min(kMarathonCatchUp, gap);
    box.x -= step;
    if (box.typed && box.x < kMarathonDeadlineX) deadline = true;
    // A box is never drawn cut by the left edge: it goes back to the right
    // as soon as it reaches it.
    if (!box.typed && box.x < 0.0f) {
      box.x = kMarathonBandEntryX;
      box.recycled = true;
    }
    previous_end = std::max(previous_end, box.x + box.width);
  }
  return deadline;
}

float DrillPlateX(int slot, std::int32_t frames, int fps) {
  const float place = kMarathonFirstPlateX + kMarathonPlateSpacing * static_cast<float>(slot);
  if (fps <= 0 || frames >= fps) return place;
  return place + kMarathonPlateSpacing - static_cast<float>(frames) * kMarathonPlateSpacing / static_cast<float>(fps);
}

void DrillKeepRunnerTemplate(DrillMarathonRun& run, const std::uint8_t* record) {
  if (static_cast<int>(run.templates.size()) >= kMarathonTemplateCount) return;
  // The hook sees a place in the event file: copy no further than its end.
  const std::span<const std::uint8_t> image = GetEventImage();
  std::size_t size = kMarathonRecordBytes;
  if (!image.empty() && record >= image.data() && record < image.data() + image.size())
    size = std::min(size, static_cast<std::size_t>(image.data() + image.size() - record));
  Record copy;
  copy.fill(0xFF);
  std::memcpy(copy.data(), record, size);
  run.templates.push_back(copy);
}

void StartDrillMarathon(DrillModeTask& mode) {
  mode.marathon_run.plate_frames = 0;
  EnableBGBackdrop(1);
  SetBGBackdrop(kBackdropFirstRow + DrillMarathonArea(0), false);
}

void DrillMarathonPlatePassed(DrillModeTask& mode) {
  mode.marathon_run.plate_frames = 0;
  SetBGBackdrop(kBackdropFirstRow + DrillMarathonArea(mode.marathon.plate), true);
}

void StepDrillMarathon(DrillModeTask& mode) {
  DrillMarathonRun& run = mode.marathon_run;
  ++run.frame;
  ++run.plate_frames;
  FreeFinishedLanes(run);
  SpawnRunners(run, DrillLaneRequest(mode.marathon.plate, GetActiveEnemyCount()));
  GatherRow(run);
  RecycleTypedBoxes(run);
  const bool deadline = !mode.end_decided && DrillStepBoxRow(run.row, kMarathonBaseScroll + mode.marathon.speed);
  for (const DrillRowBox& box : run.row) {
    if (box.recycled) {
      if (SingleWordBoxClass* word_box = GetWordBox(box.id); word_box != nullptr && word_box->owner != nullptr)
        word_box->owner->ResetWord();
    }
    PlaceBandBox(box.id, box.x + box.width / 2.0f, kBandBoxCentreY);
  }
  DrawBand();
  DrawPlates(mode);
  DrawGameMarathonDistance(mode.marathon.distance, 0.0f, 0.0f, kDepth);
  if (deadline) {
    mode.counters.total = mode.counters.completed_words[0] + static_cast<std::int32_t>(run.row.size());
    mode.counters.second[0] = mode.marathon.distance;
    platform::LogInfo("drill mode: marathon deadline reached at %d m, %d words typed", mode.marathon.distance,
                      mode.counters.completed_words[0]);
    mode.DecideEnd();
  }
}

}  // namespace kwal
