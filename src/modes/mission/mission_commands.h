#pragma once
// The mission commands: their texts and thresholds, the command lists of the
// stages that have them (the drill stages' pass lines and the quiz stages'
// time goals use the same lists), and the mission stages' numbering. Every
// lookup answers "none" (null text, command -1, count 0) for a stage or an
// index outside its table.

#include <cstdint>

namespace kwal {

inline constexpr int kMissionCommandCount = 94;  // 0 to 93; 93 has no text of its own
inline constexpr int kLastCheckedCommand = 92;
inline constexpr int kFirstMissionStage = 36;
inline constexpr int kLastMissionStage = 52;
inline constexpr int kLastCommandListStage = 62;
inline constexpr int kMaxCommandsPerStage = 5;

// The text of command number `command`; the empty default text for a number
// without its own text (93 and above), null for a negative number.
const char* MissionCommandTextOf(int command);
// The number a command compares against (seconds, words, points...).
std::int32_t MissionCommandThreshold(int command);

// `GetMissionCommandText`: the text of command `index` of the stage's list;
// null outside the list or the table (stages 0 to 62).
const char* GetMissionCommandText(int stage, int index);
// `GetMissionCommand`: the command number, -1 outside the list.
int GetMissionCommand(int stage, int index);
// `MissionCommandCount`: the list length (0 for a stage without one).
int MissionCommandCount(int stage);

bool IsMissionStageNumber(int stage);
// `IsMissionContinuation`: stages 47, 49, 50 and 51 go on from the stage
// before them.
bool IsMissionContinuation(int stage);
// `IsProgressiveMission`: a mission stage with exactly three commands.
bool IsProgressiveMission(int stage);
// The mission's index for records, flags and artwork (36 -> 0 ... 52 -> 12);
// -1 outside the mission stages.
int MissionIndexOf(int stage);
// The items a mission stage holds (the "all items" command's goal); 0
// outside them.
int MissionStageItemCount(int stage);

}  // namespace kwal
