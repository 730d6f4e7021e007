/*
 * Answers two lookups for the Athteca kinds from constant rows: which motions a hit, a death and a
 * final fall play, by hit group, and which hand variant goes with a frame of a motion.
 * GetAthtecaTable hands out ReactionTables put together beforehand from the flinch, death and
 * lying rows. The two hand-pose functions search one list by motion number, and false or -1 tells
 * the caller that nothing is listed.
 */
#include "enemy/kinds/athteca_tables.h"

#include <algorithm>
#include <span>

namespace kwal {
namespace {

// The index is the hit group. Groups 0, 2 and 5 share one motion here and in the rows below.
constexpr int kBody20Flinch[kHitGroupCount] = {989, 990, 989, 993, 991, 989, 994, 992};
constexpr int kBody20Death[kHitGroupCount] = {977, 978, 977, 981, 979, 977, 982, 980};
constexpr int kBody20Lying[kHitGroupCount] = {971, 972, 971, 975, 973, 971, 976, 974};
constexpr int kArmedApproachFlinch[kHitGroupCount] = {995, 996, 995, 999, 997, 995, 1000, 998};
constexpr int kArmedBackOffFlinch[kHitGroupCount] = {983, 984, 983, 987, 985, 983, 988, 986};
constexpr int kBody21Flinch[kHitGroupCount] = {1042, 1043, 1042, 1046, 1044, 1042, 1047, 1045};
constexpr int kBody21Death[kHitGroupCount] = {1035, 1036, 1035, 1039, 1037, 1035, 1040, 1038};
constexpr int kBody21Lying[kHitGroupCount] = {1029, 1030, 1029, 1033, 1031, 1029, 1034, 1032};
constexpr int kCarryFlinch[kHitGroupCount] = {1049, 1051, 1049, 1054, 1052, 1049, 1055, 1053};
constexpr int kStage3Death[kHitGroupCount] = {446, 446, 446, 446, 446, 446, 446, 446};
constexpr int kStage3Lying[kHitGroupCount] = {447, 447, 447, 447, 447, 447, 447, 447};

// Both hit-reaction rows are the same row.
ReactionTable Table(const int (&flinch)[kHitGroupCount], const int (&death)[kHitGroupCount],
                    const int (&lying)[kHitGroupCount]) {
  ReactionTable table{};
  std::copy(std::begin(flinch), std::end(flinch), table.flinch);
  std::copy(std::begin(flinch), std::end(flinch), table.second_flinch);
  std::copy(std::begin(death), std::end(death), table.death);
  std::copy(std::begin(lying), std::end(lying), table.final_fall);
  return table;
}

// Both ends are inclusive, so neighbouring ranges must meet at consecutive frames: {0, 10} is
// followed by {11, 82}.
struct PoseRange {
  int from;
  int to;
  int variant;
};

struct HandPoses {
  int motion;
  std::span<const PoseRange> hands[2];  // slot 10, slot 16
};

constexpr PoseRange k1022Left[] = {{0, 10, 2}, {11, 82, 3}};
constexpr PoseRange k1022Right[] = {{0, 10, 2}, {11, 82, 0}};
constexpr PoseRange k1023Left[] = {{0, 100, 2}};
constexpr PoseRange k1023Right[] = {{0, 69, 2}, {70, 100, 3}};
constexpr PoseRange k1024[] = {{0, 94, 2}, {95, 125, 0}};
constexpr PoseRange k1058[] = {{0, 999, 2}};
constexpr PoseRange k1057[] = {{0, 185, 0}, {186, 235, 3}, {236, 250, 0}};
constexpr PoseRange k1050[] = {{0, 60, 0}, {61, 139, 2}};
constexpr PoseRange k291[] = {{0, 175, 3}, {176, 189, 2}};
constexpr PoseRange k346[] = {{0, 45, 3}, {46, 110, 0}};
constexpr PoseRange k347[] = {{0, 999, 2}};
constexpr PoseRange k534[] = {{0, 170, 3}, {171, 189, 2}};
constexpr PoseRange k535[] = {{0, 999, 2}};

const HandPoses kHandPoses[] = {
    {1022, {k1022Left, k1022Right}}, {1023, {k1023Left, k1023Right}}, {1024, {k1024, k1024}},
    {1058, {k1058, k1058}},          {1057, {k1057, k1057}},          {1050, {k1050, k1050}},
    {291, {k291, k291}},             {346, {k346, k346}},             {347, {k347, k347}},
    {534, {k534, k534}},             {535, {k535, k535}},
};

const HandPoses* FindPoses(int motion) {
  for (const HandPoses& poses : kHandPoses) {
    if (poses.motion == motion) return &poses;
  }
  return nullptr;
}

}  // namespace

const ReactionTable& GetAthtecaTable(AthtecaTable which) {
  // Built once, on the first call, so the returned reference stays valid. The entries must keep
  // the order of AthtecaTable, whose value is the unchecked index: kCarrying is 5 and gets the
  // carry flinches with body 21's deaths.
  static const ReactionTable kTables[] = {
      Table(kBody20Flinch, kBody20Death, kBody20Lying),
      Table(kArmedApproachFlinch, kBody20Death, kBody20Lying),
      Table(kArmedBackOffFlinch, kBody20Death, kBody20Lying),
      Table(kBody21Flinch, kBody21Death, kBody21Lying),
      Table(kCarryFlinch, kStage3Death, kStage3Lying),
      Table(kCarryFlinch, kBody21Death, kBody21Lying),
      Table(kBody21Flinch, kStage3Death, kStage3Lying),
  };
  return kTables[static_cast<int>(which)];
}

bool HasAthtecaHandPoses(int motion) { return FindPoses(motion) != nullptr; }

int AthtecaHandPose(int motion, int hand, int frame) {
  const HandPoses* poses = FindPoses(motion);
  if (poses == nullptr || hand < 0 || hand > 1) return -1;
  // Motion 1023 at frame 80 gives 2 for hand 0, whose range runs to 100, but 3 for hand 1, which
  // changes at 70. Frame 101 lies past both and gives -1.
  for (const PoseRange& range : poses->hands[hand]) {
    if (frame >= range.from && frame <= range.to) return range.variant;
  }
  return -1;
}

}  // namespace kwal
