// Stage object placement: `EVENT_ENTC` lists reach the dispatcher, which
// knows every put kind; bodies outside the event file are refused.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/call_trace.h"
#include "engine/vector_math.h"
#include "gamestate/stage_number.h"
#include "stage/event/event_interpreter.h"
#include "stage/event/event_script_fixture.h"
#include "stage/event/event_script_state.h"
#include "world/props/prop_factories.h"
#include "world/put_dispatch.h"
#include "world/put_matrix.h"

namespace kwal::testing {
namespace {

// What the recording factories saw: each kind and the first word of its body.
struct Placed {
  std::int32_t kind;
  std::int32_t first_word;
  bool operator==(const Placed&) const = default;
};
std::vector<Placed> g_placed;

template <int kKind>
void RecordingFactory(const PutBody& body) {
  g_placed.push_back({kKind, body.Int(0)});
}

class PutPlacementTest : public EventScriptTest {
 protected:
  void SetUp() override {
    EventScriptTest::SetUp();
    InstallStagePuts();
    g_placed.clear();
    SetPutFactory(4, &RecordingFactory<4>);
    SetPutFactory(8, &RecordingFactory<8>);
    SetPutFactory(43, &RecordingFactory<43>);
  }
  void TearDown() override {
    for (int kind : {4, 8, 43}) SetPutFactory(kind, nullptr);
    EventScriptTest::TearDown();
  }
};

// Five P records (model ids 1 to 5), two that create nothing, and the marker
// after each list.
constexpr const char* kPuts = R"(
script 1 0 0
  EVENT_ENTC
  EVENT_SNDSTOP 1
  EVENT_ENTC @p1 @nothing_3 @p2 @nothing_51 @p3
  EVENT_SNDSTOP 2
  EVENT_WAIT

script 3 12 5
  EVENT_ENTC @p1 @p2 @p3 @p4 @p5
  EVENT_SNDSTOP 3
  EVENT_WAIT

data p1
  i32 4 1 0 0 0 0 0 0 0 0 0 0 0
data p2
  i32 4 2 0 0 0 0 0 0 0 0 0 0 0
data p3
  i32 4 3 0 0 0 0 0 0 0 0 0 0 0
data p4
  i32 43 4 0 0 0 0 0 0 0 0 0 0 0
data p5
  i32 8 5 0 0 0 0 0 0 0 0 0 0 0 0 0 0
data nothing_3
  i32 3 99
data nothing_51
  i32 51 99
)";

TEST_F(PutPlacementTest, ListsCreateTheirPutsInOrderAndGoOnAfterTheTerminator) {
  Load(kPuts);
  Start(1, 0, 0);
  Frame();
  // The empty list created nothing; kinds 3 and 51 created nothing and did
  // not stop the list; the script went on after each -1.
  EXPECT_EQ(g_placed, (std::vector<Placed>{{4, 1}, {4, 2}, {4, 3}}));
  EXPECT_EQ(TakeMarkValues(), (std::vector<std::int32_t>{1, 2}));
}

TEST_F(PutPlacementTest, WhileTheSkipRunsNothingIsCreatedAndTheScriptGoesOn) {
  Load(kPuts);
  Start(1, 0, 0);
  SetEventSkipFlag(1);
  Frame();
  EXPECT_TRUE(g_placed.empty());
  EXPECT_EQ(TakeMarkValues(), (std::vector<std::int32_t>{1, 2}));
}

TEST_F(PutPlacementTest, StageThreeSceneTwelveVariantFiveLeavesOutTheFirstThree) {
  Load(kPuts);
  SetStageNumber(3);
  Start(3, 12, 5);
  Frame();
  EXPECT_EQ(g_placed, (std::vector<Placed>{{43, 4}, {8, 5}}));
  EXPECT_EQ(TakeMarkValues(), (std::vector<std::int32_t>{3}));
}

TEST_F(PutPlacementTest, TheBreakablePropsAndDoorsAreNoLongerStandIns) {
  std::vector<std::string> calls;
  SetCallTraceObserver([&](std::string_view name) { calls.emplace_back(name); });
  Load(R"(
script 1 0 0
  EVENT_ENTC @breakable @bonus @door
  EVENT_WAIT
data breakable
  i32 27
data bonus
  i32 29
data door
  i32 30
)");
  Start(1, 0, 0);
  Frame();
  SetCallTraceObserver({});
  // The bodies are too short for the prop and the door, which are refused;
  // the bonus boxes have no body. None is a stand-in.
  EXPECT_TRUE(calls.empty()) << calls.front();
  EXPECT_STREQ(GetPutKindRow(27).class_name, "breakable prop");
  EXPECT_EQ(GetPutKindRow(3).class_name, nullptr);
  EXPECT_EQ(GetPutKindRow(-1).class_name, nullptr);
  EXPECT_STREQ(GetPutKindRow(34).class_name, "TKuruma");
}

TEST_F(PutPlacementTest, TheCameraPointPutsGroupsTheFollowerAndTheSmokeArePlacedByTheirOwnClasses) {
  for (int kind : {4, 8}) SetPutFactory(kind, nullptr);
  std::vector<std::string> calls;
  SetCallTraceObserver([&](std::string_view name) { calls.emplace_back(name); });
  // Every creating kind from 0 to 26 and the smoke (37), each with a body
  // of zeros long enough for its family (a group of no entries).
  std::vector<int> kinds;
  for (int kind = 0; kind <= 26; ++kind) {
    if (PutKindClassName(kind) != nullptr) kinds.push_back(kind);
  }
  kinds.push_back(37);
  std::string source = "script 1 0 0\n  EVENT_ENTC";
  std::string data;
  int created = 0;
  for (int kind : kinds) {
    ++created;
    source += " @k" + std::to_string(kind);
    data += "data k" + std::to_string(kind) + "\n  i32 " + std::to_string(kind);
    for (int word = 0; word < 15; ++word) data += " 0";
    data += "\n";
  }
  Load(source + "\n  EVENT_WAIT\n" + data);
  Start(1, 0, 0);
  Frame();
  SetCallTraceObserver({});
  EXPECT_TRUE(calls.empty()) << calls.front();
  EXPECT_EQ(created, 21);
  for (int kind : kinds) {
    EXPECT_NE(GetPutKindRow(kind).factory, nullptr) << kind;
  }
}

TEST_F(PutPlacementTest, ThePropsKindsStartFromTheirOwnFactories) {
  for (std::int32_t kind : {33, 34, 35, 36, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50}) {
    ASSERT_NE(StagePropFactory(kind), nullptr) << kind;
    // Whatever a test installed, putting the kind back brings its own factory.
    SetPutFactory(kind, &RecordingFactory<4>);
    SetPutFactory(kind, nullptr);
    EXPECT_EQ(GetPutKindRow(kind).factory, StagePropFactory(kind)) << kind;
  }
  for (std::int32_t kind : {4, 10, 27, 30, 37}) EXPECT_EQ(StagePropFactory(kind), nullptr) << kind;
}

TEST_F(PutPlacementTest, EveryKindThatCreatesHasAFactoryOfItsOwn) {
  for (std::int32_t kind = 0; kind < kPutKindCount; ++kind) {
    if (PutKindClassName(kind) == nullptr) continue;
    SetPutFactory(kind, nullptr);
    EXPECT_NE(GetPutKindRow(kind).factory, nullptr) << kind;
  }
}

TEST_F(PutPlacementTest, ABodyThatRunsPastTheFileIsRefused) {
  Load(R"(
script 1 0 0
  EVENT_ENTC @short
  EVENT_SNDSTOP 7
  EVENT_WAIT
data short
  i32 4 1 0 0
)");
  Start(1, 0, 0);
  Frame();
  EXPECT_TRUE(g_placed.empty());
  EXPECT_EQ(Errors("runs past the event file"), 1);
  EXPECT_EQ(TakeMarkValues(), (std::vector<std::int32_t>{7}));
}

TEST(PutMatrixTest, PlacementTranslatesThenTurnsZYXThenScales) {
  // S body: id, position (10, 20, 30), a quarter turn about Y, scale (2, 3, 4).
  std::vector<std::uint8_t> bytes(60, 0);
  const auto put_float = [&](std::size_t at, float v) { std::memcpy(bytes.data() + at, &v, 4); };
  const auto put_int = [&](std::size_t at, std::int32_t v) { std::memcpy(bytes.data() + at, &v, 4); };
  put_float(4, 10);
  put_float(8, 20);
  put_float(12, 30);
  put_int(20, 0x4000);
  put_float(28, 2);
  put_float(32, 3);
  put_float(36, 4);
  const Matrix4 m = PlacementMatrix(PutBody(bytes), PutFamily::kS);
  // A point at (1, 0, 0) of the model: scaled to (2, 0, 0), turned a quarter
  // about Y to (0, 0, -2), moved to (10, 20, 28).
  Vec4 p{1, 0, 0, 1};
  Vec4TransformInPlace(&p, m);
  EXPECT_NEAR(p.x, 10, 1e-4);
  EXPECT_NEAR(p.y, 20, 1e-4);
  EXPECT_NEAR(p.z, 28, 1e-4);
  // Zero angles multiply nothing: the matrix stays exact.
  Matrix4 identity = kIdentityMatrix;
  MatrixRotateZYX(0, 0, &identity, 0);
  EXPECT_EQ(std::memcmp(&identity, &kIdentityMatrix, sizeof identity), 0);
}

}  // namespace
}  // namespace kwal::testing
