#pragma once
// The typing statistics of the game state read a judge through a
// `JudgeStatsView`; this fills one from a `TypingJudge` and hands a box's
// judged keys and completed words to the statistics (`RecordCorrectKeyStats`,
// `RecordMissKeyStats`, `RecordWordStats`).

#include "gamestate/judge_stats_view.h"
#include "typing/typing_judge.h"

namespace kwal {

class SingleWordBoxClass;

JudgeStatsView ViewOfJudge(const TypingJudge& judge);

// The player's judge of the box's owner is what the statistics read; nothing
// happens without one.
void RecordCorrectKeyStats(int player, SingleWordBoxClass* box);
void RecordMissKeyStats(int player, SingleWordBoxClass* box);
void RecordWordStats(int player, SingleWordBoxClass* box, int grade, int shown_speed, int score);

}  // namespace kwal
