// The scripted stage props: their start, end and cancel points against a
// camera the tests move, their flags, and their tables.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "app/loading/pack_loaders.h"
#include "app/models/model_data_fixture.h"
#include "app/pause/game_state_stack.h"
#include "app/scenes/game_globals.h"
#include "engine/load_requests.h"
#include "engine/task_heap.h"
#include "engine/task_runner.h"
#include "engine/task_system.h"
#include "gamestate/stage_number.h"
#include "render3d/draw_list.h"
#include "stage/event/event_script_state.h"
#include "stage/side_record.h"
#include "stage/stage_play_globals.h"
#include "stage/time_slow.h"
#include "world/camera_point.h"
#include "world/props/broken_prop_puts.h"
#include "world/props/grading_screen.h"
#include "world/props/ike_object.h"
#include "world/props/kuruma.h"
#include "world/props/moving_doors.h"
#include "world/props/parking_car.h"
#include "world/props/st2_doors.h"
#include "world/props/st2_elevator.h"
#include "world/props/st3_cuts.h"
#include "world/props/st5_elevator_door.h"
#include "world/props/two_weeks_later.h"
#include "world/props/year_counter.h"
#include "world/puts/dynamic_put_task.h"

namespace kwal::testing {
namespace {

// The camera that the props see. Frame overwrites it before running the list, and the source
// installed in SetUp copies it at each call, so a test moves the camera without touching a prop.
CameraPathProgress g_camera;

// A P body: model id, position, Y angle, cancel mode, start and end points.
std::vector<std::uint8_t> PBody(std::int32_t model, std::int32_t mode, CameraPoint start, CameraPoint end) {
  // Bytes 4 to 27 keep this zero fill, so the position and the angle are zero in each body built
  // here.
  std::vector<std::uint8_t> bytes(48, 0);
  // Copies four bytes whatever the type behind the pointer, so a field must be exactly that wide.
  // The last one, at offset 44, ends at byte 48, the size of the buffer.
  const auto put = [&](std::size_t at, const void* value) { std::memcpy(bytes.data() + at, value, 4); };
  put(0, &model);
  put(28, &mode);
  put(32, &start.path_id);
  put(36, &start.time);
  put(40, &end.path_id);
  put(44, &end.time);
  return bytes;
}

// Runs props on a task list of its own, with the globals around them set to known values. A test
// creates a prop with Make, steps it with Frame and then asks Alive or Count, or reads the prop's
// fields. No test deletes a prop: those still on the list at the end go with it in TearDown.
class StagePropsTest : public ModelDataTest {
 protected:
  void SetUp() override {
    ModelDataTest::SetUp();
    ResetDynBankLoader();
    ResetTimeSlow();
    ClearGameStateStack();
    TimeScale = 1.0f;
    FrameRate = 60;
    g_camera = {};
    SetCameraPathProgressSource([] { return g_camera; });
    GetEventSkipState() = {};
    GetEventItemFlags().fill(0);
    // The stage for tests that do not choose one. Those that do set the number before they create
    // the prop.
    SetStageNumber(86);
    GetSideGlobals().kills = 0;
    // The list head is made after the base SetUp, and TearDown kills the list before the base
    // TearDown, so the list lives entirely inside the base fixture's lifetime.
    list_ = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
    TaskListHeadInit(list_, nullptr);
  }
  void TearDown() override {
    // The list goes first, while the camera source and the flags are still in place for whatever a
    // dying prop may read.
    KillTaskList(list_);
    SetCameraPathProgressSource(nullptr);
    GetEventSkipState() = {};
    GetEventItemFlags().fill(0);
    GetSideGlobals().kills = 0;
    SetStageNumber(0);
    KzResetDrawList();
    ResetDynBankLoader();
    ModelDataTest::TearDown();
  }
  void LoadDynBank(std::int32_t bank) {
    // The request is drained at once, so a test must call this before it creates a prop that plays
    // an animation from the bank.
    RequestDynBankLoad(bank);
    Drain();
  }
  // One frame with the camera at a point (or cancelling the event scene).
  void Frame(CameraPathProgress camera = {}, bool cancel = false) {
    // The camera and the cancel flag must be set before the list runs, because the props read them
    // during the run. The flag is lowered again afterwards, so a cancel lasts for a single frame.
    g_camera = camera;
    GetEventSkipState().skip_in_progress = cancel ? 1 : 0;
    RunTaskList(list_);
    GetEventSkipState().skip_in_progress = 0;
  }
  bool Alive(const SystemTask* task) const {
    // Compares addresses and does not read through the pointer it was given, so a test may ask
    // about a prop that is already gone. A node still on the list without the live tag also counts
    // as dead.
    for (SYSTEM_TASK* node = list_->next; node != list_; node = node->next) {
      if (ClassTaskOf(node) == task) return node->tag == kLiveTaskTag;
    }
    return false;
  }
  template <class T>
  int Count() const {
    // The tag is tested before the cast, so a node without the live tag is not examined further.
    // The cast also accepts classes derived from T.
    int count = 0;
    for (SYSTEM_TASK* node = list_->next; node != list_; node = node->next) {
      count += node->tag == kLiveTaskTag && dynamic_cast<T*>(ClassTaskOf(node)) != nullptr;
    }
    return count;
  }
  template <class T, class... Args>
  T* Make(Args&&... args) {
    // Passes the node before the head as the place for the new task. The pointer returned is
    // borrowed: after a frame in which the prop may have died, check Alive before reading its
    // fields.
    return CreateTask<T>(list_, list_->prev, nullptr, std::forward<Args>(args)...);
  }
  SYSTEM_TASK* list_ = nullptr;
};

// The third member is the same for each point made here, so the cases differ in path and time
// alone.
CameraPathProgress At(std::int32_t path, float time) { return {path, time, 1.0f}; }

TEST_F(StagePropsTest, TheSecondAreaDoorsStartAtTheirPointsAndGoAtTheirEnd) {
  LoadDynBank(12);  // animations 139 and 140
  struct Case {
    bool b;
    float start;
  };
  // Both doors lie on path 48 and share the end at 500. Door A is tried at 176 and then 181, door
  // B at 305 and then 310, so a start that comes five too early would show.
  for (const Case& c : {Case{false, 181.0f}, Case{true, 310.0f}}) {
    TST2Door* door = c.b ? static_cast<TST2Door*>(Make<TST2DoorB>()) : Make<TST2DoorA>();
    ASSERT_EQ(door->animation.part_count, 2);
    Frame(At(48, c.start - 5));
    EXPECT_FALSE(door->started);
    EXPECT_EQ(door->animation.time, 0.0f);
    Frame(At(48, c.start));
    EXPECT_TRUE(door->started) << c.start;
    EXPECT_EQ(door->animation.time, 1.0f) << "it starts opening on the frame it starts";
    Frame(At(47, 500));
    EXPECT_TRUE(Alive(door)) << "the end point lies on path 48";
    Frame(At(48, 500));
    EXPECT_FALSE(Alive(door));
    // One more frame after the door's death, so the list has run again before the next door is
    // created.
    Frame();
  }
}

TEST_F(StagePropsTest, TheMovingDoorsOpenAndAnswerTheCancelByTheirMode) {
  struct Case {
    const char* what;
    bool up;
    std::int16_t stage;
    std::int32_t mode;
    bool cancel;
    bool alive;
    // Compared only where the door is expected to be alive; the 0.0f in the removed row is a
    // filler.
    float offset;  // after the frames below
  };
  const Case kCases[] = {
      {"slide, mode 2 cancel: fully open", false, 86, 2, true, true, -12.5f},
      {"slide, mode 0 cancel: removed", false, 86, 0, true, false, 0.0f},
      {"slide, mode 1 cancel: unaffected", false, 86, 1, true, true, 0.0f},
      {"slide, opened by its start", false, 86, 1, false, true, -12.5f},
      {"up in stage 3: capped at 20", true, 3, 1, false, true, 20.0f},
      {"up elsewhere: capped at 25", true, 86, 1, false, true, 25.0f},
      {"up, mode 2 cancel in stage 3: the cap at once", true, 3, 2, true, true, 20.0f},
  };
  for (const Case& c : kCases) {
    SetStageNumber(c.stage);
    // The start at time 10 and the end at 200 leave room for the frames at time 20, which lie past
    // the start but short of the end.
    const std::vector<std::uint8_t> body = PBody(2495, c.mode, {5, 10.0f}, {5, 200.0f});
    TMovingDoor* door = c.up ? static_cast<TMovingDoor*>(Make<TDoorUp>(PutBody(body)))
                             : static_cast<TMovingDoor*>(Make<TDoorSlide>(PutBody(body)));
    if (c.cancel) {
      // The camera is at time 0, before the start point, so an offset seen after this frame comes
      // from the cancel and not from a normal start.
      Frame(At(5, 0), true);
    } else {
      Frame(At(5, 10));
      // A hundred frames are enough for the door to reach its limit, so the check sees the capped
      // offset and not a value on the way.
      for (int frame = 0; frame < 100; ++frame) Frame(At(5, 20));
    }
    EXPECT_EQ(Alive(door), c.alive) << c.what;
    if (c.alive) {
      EXPECT_FLOAT_EQ(door->offset, c.offset) << c.what;
      door->Kill();
    }
    Frame();
  }
  // An end point crossed on the frame of the start does not remove the door.
  const std::vector<std::uint8_t> same = PBody(2495, 1, {5, 10.0f}, {5, 10.0f});
  // With start and end both at 10, a camera at 10 meets both points. The door survives a second
  // such frame too, so the start wins whenever both are met, not just on the frame that sets
  // started.
  TDoorSlide* door = Make<TDoorSlide>(PutBody(same));
  Frame(At(5, 10));
  EXPECT_TRUE(Alive(door));
  EXPECT_TRUE(door->started);
  Frame(At(5, 10));
  EXPECT_TRUE(Alive(door)) << "still crossing its start point";
}

TEST_F(StagePropsTest, AParkedCarIsBlownUpOnceWhateverItsFlagDoes) {
  LoadDynBank(10);  // the blow-ups 77 to 80
  TParkingCar* cars = Make<TParkingCar>();
  Frame();
  EXPECT_EQ(Count<TDynamicPut>(), 0);
  // Car n uses item flag 31 + n, entry n - 1 of blown_up and animation 76 + n. Car 2 therefore
  // gives flag 33, blown_up[1] and put 78.
  SetParkedCarFlag(2);  // item flag 33
  EXPECT_EQ(GetEventItemFlags()[33], 1);
  Frame();
  EXPECT_TRUE(cars->blown_up[1]);
  EXPECT_FALSE(cars->blown_up[0]);
  ASSERT_EQ(Count<TDynamicPut>(), 1);
  Frame();
  // Raises the flag again after the blow-up, to show that blown_up and not the flag decides
  // whether another put is made.
  SetParkedCarFlag(2);
  Frame();
  EXPECT_EQ(Count<TDynamicPut>(), 1) << "one blow-up per car";
  for (SYSTEM_TASK* node = list_->next; node != list_; node = node->next) {
    if (auto* put = dynamic_cast<TDynamicPut*>(ClassTaskOf(node))) EXPECT_EQ(put->id, 78);
  }
  // Cars run from 1 to 4. By the same sum 5 would land on flag 36 and 0 on flag 31, and both must
  // stay untouched.
  SetParkedCarFlag(5);
  SetParkedCarFlag(0);
  EXPECT_EQ(GetEventItemFlags()[36], 0);
  EXPECT_EQ(GetEventItemFlags()[31], 0);
  // The cars and the blow-up go at path 32, time 60.
  Frame(At(32, 60));
  EXPECT_FALSE(Alive(cars));
  EXPECT_EQ(Count<TDynamicPut>(), 0);
}

TEST_F(StagePropsTest, TheCaptionWritesItselfAndGoesOnACancel) {
  struct Case {
    std::int32_t frame, sprite;
  };
  // Up to frame 48 the sprite is 1414 plus half the frame number, rounded down: 47 gives 1437. It
  // then holds, alternates between 1439 and 1438 every 30 frames from 60, and from 210 advances
  // every second frame again: 221 is 1440 + 5.
  const Case kCases[] = {{0, 1414},   {1, 1414},   {2, 1415},   {47, 1437},  {48, 1438},  {59, 1438},
                         {60, 1439},  {89, 1439},  {90, 1438},  {120, 1439}, {150, 1438}, {180, 1439},
                         {209, 1439}, {210, 1440}, {212, 1441}, {221, 1445}};
  for (const Case& c : kCases) EXPECT_EQ(CaptionSpriteAt(c.frame), c.sprite) << c.frame;
  T2WeeksLater* caption = Make<T2WeeksLater>();
  // Frames count from 0, so the loop runs one more time than the constant says and the caption is
  // still alive after its last frame.
  for (int frame = 0; frame <= kCaptionLastFrame; ++frame) Frame();
  EXPECT_TRUE(Alive(caption));
  Frame();
  EXPECT_FALSE(Alive(caption)) << "gone after frame 222";
  caption = Make<T2WeeksLater>();
  Frame();
  Frame({}, true);
  EXPECT_FALSE(Alive(caption)) << "gone on the frame of the cancel";
}

TEST_F(StagePropsTest, TheCarOpensItsDoorsAtItsPointsAndGoesAtItsEnd) {
  LoadDynBank(8);  // the car 55 and its doors 56 and 57
  // This body is just the four-byte animation id, unlike the 48 bytes of PBody.
  std::vector<std::uint8_t> body(4, 0);
  const std::int32_t car_animation = 55;
  std::memcpy(body.data(), &car_animation, 4);
  TKuruma* car = Make<TKuruma>(PutBody(body));
  ASSERT_EQ(car->part_count, 5);
  Frame();
  EXPECT_EQ(car->door_state, 0);
  Frame(At(26, 0));
  EXPECT_EQ(car->door_state, 1);
  // A time of 1 on the frame that changes door_state shows that the door begins to move at once,
  // without an idle frame.
  EXPECT_EQ(car->first_door.time, 1.0f);
  Frame(At(27, 0));
  EXPECT_EQ(car->door_state, 2);
  EXPECT_EQ(car->second_door.time, 1.0f);
  Frame(At(18, 120));
  EXPECT_FALSE(Alive(car));
  // An id outside the table plays nothing and does no harm.
  std::vector<std::uint8_t> bad(4, 0xFF);
  TKuruma* nothing = Make<TKuruma>(PutBody(bad));
  EXPECT_EQ(nothing->part_count, 0);
  Frame();
}

TEST_F(StagePropsTest, TheLiftFollowsItsPointsOrItsFlagsByStage) {
  TST2Elevator* lift = Make<TST2Elevator>();
  const float kPoints[] = {720, 895, 981, 1120, 1270};
  // State n is reached at kPoints[n - 1] on path 48. The camera jumps from one point to the next,
  // so the five states must follow in order without the times between them.
  for (int state = 1; state <= 5; ++state) {
    Frame(At(48, kPoints[state - 1]));
    EXPECT_EQ(lift->state, state);
  }
  Frame(At(49, 100));
  EXPECT_FALSE(Alive(lift));
  Frame();
  SetStageNumber(21);
  lift = Make<TST2Elevator>();
  GetEventItemFlags()[192] = 1;
  Frame(At(48, 720));
  EXPECT_EQ(lift->state, 1);
  EXPECT_EQ(GetEventItemFlags()[192], 0) << "each flag is cleared when used";
  // The flags do not map to consecutive states: in stage 21, 192 gives state 1, 193 gives 3 and
  // 194 gives 0.
  GetEventItemFlags()[193] = 1;
  Frame();
  EXPECT_EQ(lift->state, 3);
  GetEventItemFlags()[194] = 1;
  Frame();
  EXPECT_EQ(lift->state, 0);
  Frame(At(49, 100));
  EXPECT_TRUE(Alive(lift)) << "stage 21 has no end point";
  // Stage 21 does not remove the lift, so the test has to do it before it makes the next one.
  lift->Kill();
  Frame();
  SetStageNumber(46);
  lift = Make<TST2Elevator>();
  Frame(At(48, 1270));
  EXPECT_EQ(lift->state, 0) << "stage 46 has four points";
  // The same flag that gave state 1 in stage 21 gives state 5 here, so its meaning depends on the
  // stage.
  GetEventItemFlags()[192] = 1;
  Frame();
  EXPECT_EQ(lift->state, 5);
  Frame(At(54, 65));
  EXPECT_FALSE(Alive(lift));
}

TEST_F(StagePropsTest, TheFifthAreaLiftDoorsGoAtTheirPointOrOnACancel) {
  // The second pair keeps the camera away from the end point, so that only the cancel can remove
  // the doors.
  for (const auto& [camera, cancel] : {std::pair{At(146, 60), false}, std::pair{At(1, 0), true}}) {
    TST5ElevatorDoor* doors = Make<TST5ElevatorDoor>();
    Frame();
    EXPECT_TRUE(Alive(doors));
    Frame(camera, cancel);
    EXPECT_FALSE(Alive(doors));
  }
}

TEST_F(StagePropsTest, TheYearCounterReadsItsDrumRowsAndTurnsItsWheelsDown) {
  struct Case {
    float time;
    std::int32_t before;
    std::int32_t row, value;
  };
  // The pair 1009 and 1010 pins the row boundary: the first still reads row 0, the second row 1.
  // The last two times show that a camera far beyond the table stays on row 4 with 2000.
  const Case kCases[] = {
      {0.0f, 2019, 0, 2019},    {920.0f, 2019, 0, 2019},   {965.0f, 2019, 0, 2017},  {1010.0f, 2016, 1, 2016},
      {1009.0f, 2019, 0, 2015}, {1200.0f, 2015, 1, 2015},  {1605.0f, 2015, 1, 2013}, {2960.0f, 2001, 3, 2000},
      {5000.0f, 2000, 4, 2000}, {20000.0f, 2000, 4, 2000},
  };
  for (const Case& c : kCases) {
    const DrumReading reading = ReadDrum(c.time, c.before);
    EXPECT_EQ(reading.row, c.row) << c.time;
    EXPECT_EQ(reading.value, c.value) << c.time;
  }
  // The ones wheel turns down from 9 to 7, 655 a frame, and arrives once.
  Angle16 wheel = DrumDigitAngle(9);
  int frames = 0;
  int arrivals = 0;
  // The bound of 40 ends the loop if the wheel does not arrive; arrivals then stays 0 and the
  // check below fails.
  while (frames < 40) {
    ++frames;
    if (TurnDrumWheel(wheel, DrumDigitAngle(7))) {
      ++arrivals;
      break;
    }
  }
  EXPECT_EQ(arrivals, 1);
  EXPECT_EQ(frames, 20);
  // Twenty steps take 13100 off the angle. The arithmetic is done in int, so the cast is needed to
  // bring the result back to a wrapped 16-bit angle.
  EXPECT_EQ(wheel, static_cast<Angle16>(DrumDigitAngle(9) - 20 * 655));
  EXPECT_FALSE(TurnDrumWheel(wheel, DrumDigitAngle(7))) << "an arrived wheel stays";
  // A higher digit is reached downwards through 0, never upwards.
  Angle16 zero = DrumDigitAngle(0);
  EXPECT_FALSE(TurnDrumWheel(zero, DrumDigitAngle(5)));
  EXPECT_EQ(zero, static_cast<Angle16>(0 - 655));

  TPreMirtDrumCount* counter = Make<TPreMirtDrumCount>();
  EXPECT_EQ(counter->wheels[3], DrumDigitAngle(9));
  Frame(At(40, 965));
  EXPECT_EQ(counter->value, 2017);
  // The value jumps to 2017 at once, but the ones wheel has made just one step of 655 from 9
  // towards 7: the wheels trail the value.
  EXPECT_EQ(counter->wheels[3], static_cast<Angle16>(DrumDigitAngle(9) - 655));
  EXPECT_EQ(counter->wheels[0], DrumDigitAngle(2)) << "the thousands stay";
}

TEST_F(StagePropsTest, TheGradingScreenGradesTheKillCountAndResetsIt) {
  struct Case {
    std::int32_t kills, mode;
    std::int32_t sprite, voice, first_row;
    bool upper;
  };
  // Mode 2 asks for more kills than mode 0: 9 kills earn the top grade in mode 0 but the second in
  // mode 2, where the top needs 10. Each grade owns three message rows, so first_row goes 0, 3, 6,
  // 9.
  const Case kCases[] = {
      {9, 0, 367, 826, 0, true},  {9, 2, 368, 825, 3, true},  {10, 2, 367, 826, 0, true},
      {7, 0, 368, 825, 3, true},  {7, 2, 379, 828, 6, false}, {5, 0, 379, 828, 6, false},
      {5, 2, 366, 827, 9, false}, {4, 0, 366, 827, 9, false}, {0, 1, 366, 827, 9, false},
  };
  for (const Case& c : kCases) {
    const GradingGrade grade = GradeForKills(c.kills, c.mode);
    EXPECT_EQ(grade.sprite, c.sprite) << c.kills << " in mode " << c.mode;
    EXPECT_EQ(grade.voice, c.voice) << c.kills << " in mode " << c.mode;
    EXPECT_EQ(grade.first_row, c.first_row) << c.kills << " in mode " << c.mode;
    EXPECT_EQ(grade.upper, c.upper) << c.kills << " in mode " << c.mode;
  }
  EXPECT_EQ(GradingMessage(1).third_sprite, kGradingNoSprite);
  EXPECT_EQ(GradingMessage(4).x1[1], 304);
  EXPECT_EQ(GradingMessage(11).x3[0], 384);

  GetSideGlobals().kills = 8;
  TPreMirtResult* screen = Make<TPreMirtResult>();
  EXPECT_EQ(screen->grade.sprite, 368);
  // Eight kills give the second grade, whose rows are 3 to 5. The test accepts the whole range
  // because the screen may use any row of the grade.
  EXPECT_GE(screen->row, 3);
  EXPECT_LE(screen->row, 5);
  for (int frame = 0; frame <= kGradingLastFrame; ++frame) Frame();
  EXPECT_TRUE(Alive(screen));
  // The count must outlast the last visible frame; it is cleared on the frame that removes the
  // screen.
  EXPECT_EQ(GetSideGlobals().kills, 8);
  Frame();
  EXPECT_FALSE(Alive(screen));
  EXPECT_EQ(GetSideGlobals().kills, 0);
}

TEST_F(StagePropsTest, ThePondObjectKeepsItsDropsBetweenTheirHeightsAndGoesAtItsEnd) {
  // Twelve bytes of position, then the end path at 12 and the end time at 16. There is no start
  // point, so the object is active from its creation.
  std::vector<std::uint8_t> body(20, 0);
  const float position[3] = {10.0f, 0.0f, -50.0f};
  const CameraPoint end{7, 300.0f};
  std::memcpy(body.data(), position, 12);
  std::memcpy(body.data() + 12, &end.path_id, 4);
  std::memcpy(body.data() + 16, &end.time, 4);
  TIkeObject* pond = Make<TIkeObject>(PutBody(body));
  for (int frame = 0; frame < 300; ++frame) {
    Frame(At(7, 10));
    for (float height : pond->drop_heights) {
      ASSERT_GE(height, kIkeDropBottom) << frame;
      ASSERT_LE(height, kIkeDropTop) << frame;
    }
  }
  // Row 3 of the matrix holds the translation, so this is the x of the first part, allowed to move
  // by 1 around the 10 given in the body.
  EXPECT_NEAR(pond->parts[0].m[3][0], 10.0f, 1.0f) << "the parts bob around the position";
  Frame(At(7, 300));
  EXPECT_FALSE(Alive(pond));
}

TEST_F(StagePropsTest, TheFenceCutFramesItsModelsAndGoesAtItsEnd) {
  const std::vector<std::uint8_t> body = PBody(0, 1, {9, 10.0f}, {9, 500.0f});
  TST3KanaamiCut* cut = Make<TST3KanaamiCut>(PutBody(body));
  Frame(At(9, 5));
  EXPECT_EQ(cut->state, 0);
  Frame(At(9, 10));
  // State 0 is left for state 2 within the starting frame, so a test cannot expect to see state 1
  // after it.
  EXPECT_EQ(cut->state, 2);
  EXPECT_EQ(cut->model, kFenceCutFirstModel);
  for (int frame = 0; frame < 10; ++frame) Frame(At(9, 20));
  EXPECT_EQ(cut->model, kFenceCutFirstModel + 5) << "a model every second frame";
  for (int frame = 0; frame < 100; ++frame) Frame(At(9, 20));
  EXPECT_EQ(cut->state, 5);
  // A hundred further frames run past the end of both model sequences, so the last fall model must
  // be held and not stepped over.
  EXPECT_EQ(cut->model, kFenceFallFirstModel + 9);
  Frame(At(9, 500));
  EXPECT_FALSE(Alive(cut));
}

TEST_F(StagePropsTest, TheSpiritLightShowsOnlyTheSpotsInTheHorizontalView) {
  // A camera at the origin looking down -z (the view is the identity) with
  // a projection scale of 320: |x| must stay below |z| + 10.
  struct Case {
    Vec3 point;
    bool seen;
  };
  // At z = -50 the limit is 60, so 55 and -59 pass and 61 fails. The point at z = 10 would pass by
  // width alone but lies behind the camera, while the origin itself still counts as seen.
  const Case kCases[] = {
      {{0, 0, -50}, true}, {{55, 0, -50}, true},  {{61, 0, -50}, false},
      {{0, 0, 10}, false}, {{-59, 3, -50}, true}, {{0, 0, 0}, true},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(IsInHorizontalView(kIdentityMatrix, 320.0f, c.point), c.seen) << c.point.x << ", " << c.point.z;
  }
}

TEST_F(StagePropsTest, TheBrokenPropsDebrisPlaysThroughTimeSlowThenFadesAndDies) {
  LoadDynBank(1);
  StartTimeSlow(0);
  TBRK_DYN* debris = Make<TBRK_DYN>(1, kIdentityMatrix);
  for (int frame = 0; frame < 50; ++frame) Frame();
  // Fifty frames give exactly 50.0f, a full step each, although time-slow is running. The fade
  // starts only after that, so the loop below counts fade frames alone.
  EXPECT_EQ(debris->time, 50.0f) << "time-slow does not hold the debris back";
  EXPECT_EQ(debris->fade_count, 0);
  for (int frame = 0; frame < kBrokenFadeFrames - 1; ++frame) Frame();
  EXPECT_TRUE(Alive(debris));
  Frame();
  EXPECT_FALSE(Alive(debris));
  // TearDown does not end time-slow, so the test does it itself.
  StopTimeSlow();
}

}  // namespace
}  // namespace kwal::testing
