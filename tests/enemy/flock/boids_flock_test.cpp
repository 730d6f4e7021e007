/*
 * Drives a flock of molas frame by frame and checks how its members are born, steer, attack, die
 * and work through their command lists. A test builds records with Member and Flock, hands them to
 * Make, runs a frame so that the members due on frame 0 exist, and reads them through Members.
 * Steering tests put members at chosen points with Place and compare one step with a weighted sum
 * worked out by hand. State tests force a state or raise hit flags, then count frames in bounded
 * loops, so that a stuck member fails the test instead of hanging it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "enemy/enemy_ctrl_master.h"
#include "enemy/flock/animal_flock.h"
#include "enemy/flock/flock_fixture.h"
#include "enemy/flock/mola.h"
#include "enemy/flock/mola_states.h"
#include "enemy/flock/mola_tables.h"
#include "stage/enemy_counts.h"
#include "stage/side_record.h"
#include "stage/stage_play_globals.h"
#include "typing/play_sides.h"

namespace kwal {
namespace {

// Short form of a script entry: a test can write {{kMolaBoids}} and leave the argument at 0 and
// the point at the origin. Member copies the three values into the record.
struct Command {
  int type;
  int argument = 0;
  Vec3 point{};
};

// The default start lies about 40 units from the home that Flock sets, well inside the default
// radius of 100, so homing does not disturb a test that leaves both alone.
FlockMemberRecord Member(int spawn_frame, std::vector<Command> commands, Vec3 at = {0, 1, -40},
                         Vec3 heading = {0, 0, 1}) {
  FlockMemberRecord member;
  member.spawn_frame = spawn_frame;
  member.start_position = at;
  member.start_velocity = heading;
  for (const Command& c : commands) member.commands.push_back({c.type, c.argument, c.point});
  return member;
}

FlockRecord Flock(std::vector<FlockMemberRecord> members, float home_radius = 100.0f) {
  FlockRecord record;
  record.home = {0, 0, 0};
  record.home_radius = home_radius;
  record.attack_centre = {0, 1, -20};
  record.attack_half_size = 3.0f;
  record.members = std::move(members);
  return record;
}

// Takes the fourth component too, because it counts in the flock's lengths: a placed member has w
// = 1, and its offset from home has w = -1. Working in double keeps float rounding out of the
// expected values.
double Norm(double x, double y, double z, double w) { return std::sqrt(x * x + y * y + z * z + w * w); }

class BoidsFlockTest : public testing::FlockTaskTest {
 protected:
  TAnimalFlock* Make(FlockRecord record) {
    flock_ = CreateTask<TAnimalFlock>(list_, list_->prev, nullptr, std::move(record));
    return flock_;
  }
  // The pointers are a snapshot in the flock's list order and are not kept up to date, so fetch
  // them again after a birth or a removal. The downcast is unchecked and relies on the flock
  // holding only molas.
  std::vector<CMola*> Members() const {
    std::vector<CMola*> members;
    for (CAnimal* a = flock_->members().first(); a != nullptr; a = a->next_link) {
      members.push_back(static_cast<CMola*>(a));
    }
    return members;
  }
  // Puts a member where the test wants it, as if its last step had ended
  // there.
  static void Place(CMola* member, Vec4 at, Vec4 heading) {
    // Both positions get the same value, so the distance between them starts at zero and the jump
    // to the new place is not taken for a step the member made.
    member->flock_position = member->flock_previous_position = at;
    member->flock_velocity = heading;
  }
  // The task list owns the flock; this is only the latest one made, and another Make overwrites
  // it.
  TAnimalFlock* flock_ = nullptr;
};

TEST_F(BoidsFlockTest, MembersAreBornOnTheirSpawnFramesOnly) {
  // The first Frame is the flock's frame 0 and the five after it are frames 1 to 5, so the second
  // member appears on the last of those.
  Make(Flock({Member(0, {{kMolaBoids}}), Member(5, {{kMolaBoids}}), Member(-1, {{kMolaBoids}})}));
  Frame();
  EXPECT_EQ(Members().size(), 1u) << "spawn frame 0: the flock's first frame";
  EXPECT_EQ(GetLiveTargetCount(), 1);
  EXPECT_EQ(GetActiveEnemyCount(), 1);
  Frames(5);
  EXPECT_EQ(Members().size(), 2u);
  Frames(100);
  EXPECT_EQ(Members().size(), 2u) << "a frame the counter never reaches";
}

TEST_F(BoidsFlockTest, AMemberAloneKeepsItsHeadingInsideTheHomeRadius) {
  Make(Flock({Member(0, {{kMolaBoids}})}));
  Frame();
  CMola* member = Members()[0];
  Place(member, {1, 1, 0, 1}, {0.6f, 0, 0.8f, 0});
  Frame();
  EXPECT_NEAR(member->flock_velocity.x, 0.6f, 1e-5f);
  EXPECT_NEAR(member->flock_velocity.z, 0.8f, 1e-5f);
  EXPECT_FLOAT_EQ(member->flock_position.y, 1.0f) << "one above the floor";
  EXPECT_GT(member->flock_position.z, 0.0f);
}

TEST_F(BoidsFlockTest, AMemberOutsideTheHomeRadiusTurnsATenthTowardHomeAndBarelyMoves) {
  Make(Flock({Member(0, {{kMolaBoids}})}, 10.0f));
  Frame();
  CMola* member = Members()[0];
  // The offset home has length about 50.02, so the sum before scaling is about (-0.1, 0.9) in x
  // and z, with length 0.906. The new heading is therefore about (-0.110, 0.994): still mostly
  // forward, turned a little toward home.
  Place(member, {50, 1, 0, 1}, {0, 0, 1, 0});
  Frame();
  // e = home - position = (-50, -1, 0, -1): 0.1 of it and 0.9 of the heading.
  const double e = Norm(-50, -1, 0, -1);
  const double vx = 0.1 * -50 / e, vy = 0.1 * -1 / e, vz = 0.9, vw = 0.1 * -1 / e;
  const double n = Norm(vx, vy, vz, vw);
  EXPECT_NEAR(member->flock_velocity.x, vx / n, 1e-5);
  EXPECT_NEAR(member->flock_velocity.z, vz / n, 1e-5);
  const float dx = member->flock_position.x - 50.0f, dz = member->flock_position.z;
  EXPECT_NEAR(std::sqrt(dx * dx + dz * dz), 0.002f, 1e-5f) << "a homing member only creeps";
  EXPECT_EQ(member->state_number(), kMolaBoids);
}

TEST_F(BoidsFlockTest, ACloseNeighbourAheadPushesAMemberBack) {
  Make(Flock({Member(0, {{kMolaBoids}}), Member(0, {{kMolaBoids}})}));
  Frame();
  const std::vector<CMola*> m = Members();
  // The three pulls add up to -0.1 along z. Normalising stretches that to exactly -1, so even a
  // slight surplus of separation turns the member right round.
  Place(m[0], {0, 1, 0, 1}, {0, 0, 1, 0});
  Place(m[1], {0, 1, 3, 1}, {0, 0, 1, 0});
  Frame();
  // Separation 0.4 back, the heading 0.2 on, cohesion 0.1 on: back it goes.
  EXPECT_NEAR(m[0]->flock_velocity.z, -1.0f, 1e-5f);
  EXPECT_NEAR(m[0]->flock_velocity.x, 0.0f, 1e-5f);
  EXPECT_LT(m[0]->flock_position.z, 0.0f);
}

TEST_F(BoidsFlockTest, SeparationComesFromTheLastCloseNeighbourAndOnlyNeighboursAheadCount) {
  Make(Flock({Member(0, {{kMolaBoids}}), Member(0, {{kMolaBoids}}), Member(0, {{kMolaBoids}}),
              Member(0, {{kMolaBoids}}), Member(0, {{kMolaBoids}}), Member(0, {{kMolaBoids}})}));
  Frame();
  const std::vector<CMola*> m = Members();
  // The four ahead lie about 3.6, 4.5, 6 and 7.5 units away, one or more for each distance band.
  // The sum is about (0.384, -0.058), which normalises to (0.989, -0.149). Separation from m[1]
  // instead of m[2] would make x negative, so the sign alone shows which neighbour was used.
  Place(m[0], {0, 1, 0, 1}, {0, 0, 1, 0});
  Place(m[1], {3, 1, 2, 1}, {0, 0, 1, 0});      // close: separation, then overwritten
  Place(m[2], {-2, 1, 4, 1}, {0, 0, 1, 0});     // close, later in the list: its separation holds
  Place(m[3], {0, 1, 6, 1}, {1, 0, 0, 0});      // middling: alignment
  Place(m[4], {0, 1, 7.5f, 1}, {-1, 0, 0, 0});  // far: cohesion only
  Place(m[5], {0, 1, -3, 1}, {0, 0, 1, 0});     // behind: ignored
  Frame();
  // Cohesion toward the mean of the four ahead.
  const double cx = (3.0 - 2.0 + 0.0 + 0.0) / 4, cz = (2.0 + 4.0 + 6.0 + 7.5) / 4;
  const double cn = Norm(cx, 0, cz, 0);
  const double sn = Norm(2, 0, -4, 0);  // position - the later close neighbour
  const double vx = 0.1 * cx / cn + 0.4 * 2 / sn + 0.2 * 1 + 0.0;
  const double vz = 0.1 * cz / cn + 0.4 * -4 / sn + 0.0 + 0.2 * 1;
  const double n = Norm(vx, 0, vz, 0);
  EXPECT_NEAR(m[0]->flock_velocity.x, vx / n, 1e-5);
  EXPECT_NEAR(m[0]->flock_velocity.z, vz / n, 1e-5);
}

TEST_F(BoidsFlockTest, AnUnhinderedMemberStaysInTheFlock) {
  // The progress check compares the step made with half the step its play
  // style's gait speed gives: a member that walks freely stays.
  Make(Flock({Member(0, {{kMolaBoids}}, {0, 1, 0})}));
  Frame();
  CMola* member = Members()[0];
  for (int frame = 0; frame < 150; ++frame) {
    Frame();
    ASSERT_EQ(member->state_number(), kMolaBoids) << "frame " << frame;
  }
  // The threshold is worked out again from the member's present phase and factors, since the
  // gait's step depends on the phase.
  const float step = MolaGaitAt(member->phase()).step * member->speed_factor * CMola::DifficultySpeed();
  EXPECT_FLOAT_EQ(MolaProgressThreshold(*member), 0.5f * step);
}

TEST_F(BoidsFlockTest, AMemberGoneAstrayComesBackToTheFlockAfterElevenToTwentySteps) {
  Make(Flock({Member(0, {{kMolaBoids}}, {0, 1, 0})}));
  Frame();
  CMola* member = Members()[0];
  // SetState takes effect at once: out_of_flock is already set before another frame has run.
  member->SetState(kMolaGoSomewhere);
  EXPECT_EQ(member->out_of_flock, 1);
  int frames = 0;
  while (member->state_number() == kMolaGoSomewhere && frames < 50) {
    Frame();
    ++frames;
  }
  EXPECT_EQ(member->state_number(), kMolaBoids);
  // The stay is checked as a range, not as one number, so the test does not hang on a particular
  // draw of the generator.
  EXPECT_GE(frames, 11);
  EXPECT_LE(frames, 20);
}

TEST_F(BoidsFlockTest, OneAttackAtATimeWithSixtyFramesBetweenTheirStarts) {
  Make(Flock({Member(0, {{kMolaBoids}})}));
  EXPECT_FALSE(flock_->CanStartAttack());
  Frames(kFlockAttackSpacing);
  EXPECT_FALSE(flock_->CanStartAttack()) << "60 frames are not yet more than 60";
  Frame();
  EXPECT_TRUE(flock_->CanStartAttack());
  CMola* member = Members()[0];
  // The side is named before the state is entered, because the test starts the attack itself
  // instead of waiting for the flock to pick one.
  member->attacked_side = 0;
  member->SetState(kMolaAttack);
  EXPECT_EQ(flock_->attack_lock(), 1);
  EXPECT_FALSE(flock_->CanStartAttack());
  // Typed during its attack: it dies at once and lets the lock go.
  member->collision.flags |= kColliHitBySide0 | kColliHitWaits;
  // The clock and the hit count are compared as differences, so their starting values do not
  // matter.
  const int time_before = GetPlayClock().time_left;
  const int hits_before = GetSideRecord(0).hits_this_frame;
  Frame();
  EXPECT_EQ(member->state_number(), kMolaDead);
  EXPECT_EQ(flock_->attack_lock(), 0);
  EXPECT_EQ(GetPlayClock().time_left - time_before, 60) << "one second of play time";
  EXPECT_EQ(GetSideRecord(0).hits_this_frame - hits_before, 1) << "the side's hit this frame";
  EXPECT_EQ(GetEnemyCtrlMaster()->kills[0], 0) << "not a kill of the enemy control's multi-kill count";
  EXPECT_EQ(LogCount("typed down by side 0"), 1);
  EXPECT_FALSE(flock_->CanStartAttack()) << "the spacing runs from the attack's start";
}

TEST_F(BoidsFlockTest, TheLeapBitesItsSideOnceThenTheMemberDropsAndRejoins) {
  // The start is the attack centre that Flock sets, so the member leaps from the middle of the
  // attack area.
  Make(Flock({Member(0, {{kMolaBoids}}, {0, 1, -20})}));
  Frame();
  CMola* member = Members()[0];
  member->attacked_side = 0;
  member->SetState(kMolaAttack);
  int frames = 0;
  while (member->state_number() == kMolaAttack && frames < 200) {
    Frame();
    ++frames;
  }
  EXPECT_EQ(member->state_number(), kMolaDrop);
  EXPECT_EQ(GetSideRecord(0).damage_count, 1);
  EXPECT_EQ(LogCount("bites side 0"), 1);
  // The frame count runs on from the first loop, so 400 bounds the attack and the drop together.
  while (member->state_number() == kMolaDrop && frames < 400) {
    Frame();
    ++frames;
  }
  EXPECT_EQ(member->state_number(), kMolaBoids);
  EXPECT_FLOAT_EQ(member->flock_position.y, 1.0f);
}

TEST_F(BoidsFlockTest, ATypedMemberFallsForFortyFramesAndLeavesItsFlock) {
  // The second member keeps the flock populated, so that the removal shows as 2 going to 1 in the
  // list and in both enemy counts. The typed member's pointer is not read after the loop, since it
  // has left by then.
  Make(Flock({Member(0, {{kMolaBoids}}), Member(0, {{kMolaBoids}})}));
  Frame();
  CMola* member = Members()[0];
  member->collision.flags |= kColliHitBySide0 | kColliHitWaits;
  Frame();
  ASSERT_EQ(member->state_number(), kMolaDead);
  EXPECT_EQ(member->dead, 1);
  int frames = 0;
  while (flock_->members().count() == 2 && frames < 100) {
    Frame();
    ++frames;
  }
  EXPECT_EQ(frames, 41) << "40 counted frames, removed on the next";
  EXPECT_EQ(GetLiveTargetCount(), 1);
  EXPECT_EQ(GetActiveEnemyCount(), 1);
}

TEST_F(BoidsFlockTest, ACommandOrStateOutsideItsTableEndsInDeath) {
  struct Case {
    const char* what;
    std::vector<Command> commands;
  };
  const Case cases[] = {
      {"a command type 9", {{9}}},
      {"a negative command type", {{-1}}},
      {"no command at all", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Make(Flock({Member(0, c.commands)}));
    Frame();
    ASSERT_EQ(Members().size(), 1u);
    EXPECT_EQ(Members()[0]->state_number(), kMolaDead);
    // The flock is killed and given two frames to go before the next Make overwrites flock_, the
    // only handle the test has on it.
    flock_->Kill();
    Frames(2);
  }
  Make(Flock({Member(0, {{kMolaBoids}})}));
  Frame();
  CMola* member = Members()[0];
  // The same number works as a script command, and state_number() then reports it, but it cannot
  // be entered directly through SetState.
  member->SetState(kMolaGoToTarget);  // a command, not a state of its own
  EXPECT_EQ(member->state_number(), kMolaDead);
}

TEST_F(BoidsFlockTest, TheScriptRunsCommandByCommandAndItsEndIsDeath) {
  // GoToTarget a point 5 units ahead; at it the next command, past the last
  // one the member dies.
  Make(Flock({Member(0, {{kMolaGoToTarget, 0, {0, 0, -35}}}, {0, 1, -40})}));
  Frame();
  CMola* member = Members()[0];
  EXPECT_EQ(member->state_number(), kMolaGoToTarget);
  EXPECT_EQ(member->out_of_flock, 1);
  int frames = 0;
  while (member->state_number() == kMolaGoToTarget && frames < 300) {
    Frame();
    ++frames;
  }
  EXPECT_EQ(member->state_number(), kMolaDead);
  // The tolerance allows for arrival being a matter of nearness: the member stops within a step or
  // so of the point, not exactly on it.
  EXPECT_NEAR(member->flock_position.z, -35.0f, 1.3f);
}

TEST_F(BoidsFlockTest, MoveWalksAlongTheHeadingInXAndZ) {
  Make(Flock({Member(0, {{kMolaMove, 30}, {kMolaBoids}}, {0, 1, -40}, {0, 0, 1})}));
  Frame();
  CMola* member = Members()[0];
  // Twenty frames after birth the walk of 30 is still going on; eleven more make 31, one past its
  // end, and the second command has taken over.
  Frames(20);
  EXPECT_EQ(member->state_number(), kMolaMove);
  const float dz = member->flock_position.z + 40.0f;
  EXPECT_GT(dz, 1.0f) << "it walked on along +z";
  EXPECT_LT(std::fabs(member->flock_position.x), dz) << "swaying, not walking sideways";
  Frames(11);
  EXPECT_EQ(member->state_number(), kMolaBoids) << "after its 30 frames, the next command";
}

TEST_F(BoidsFlockTest, AnEmptyFlockKeepsItsHomeAsItsCentre) {
  Make(Flock({}));
  // With no members a plain mean would divide zero by zero, which the finite check below would
  // catch.
  Frames(3);
  const Vec4 centre = flock_->GetCentroid();
  EXPECT_TRUE(std::isfinite(centre.x) && std::isfinite(centre.y) && std::isfinite(centre.z));
  EXPECT_FLOAT_EQ(centre.x, flock_->GetHome().x);
  // The means are (4 - 2) / 2 = 1 in x and (2 + 6) / 2 = 4 in z. The empty flock made above stays
  // in the list until TearDown.
  Make(Flock({Member(0, {{kMolaBoids}}, {4, 1, 2}), Member(0, {{kMolaBoids}}, {-2, 1, 6})}));
  Frame();
  EXPECT_FLOAT_EQ(flock_->GetCentroid().x, 1.0f);
  EXPECT_FLOAT_EQ(flock_->GetCentroid().z, 4.0f);
}

}  // namespace
}  // namespace kwal
