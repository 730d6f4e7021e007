// STAND-IN: the on-screen drawing of the mode clock, the tally and the
// question counter (the game sheet's time, remainder and question pieces)
// until the in-game displays land. The counting is real; only the drawing
// waits. Each call reports itself.
#include "engine/standin_trace.h"
#include "modes/kit/mode_clock.h"
#include "modes/kit/mode_tally.h"
#include "modes/kit/question_counter.h"

namespace kwal {

void ModeClock::Draw(float, float, int) { NoteStandInCall("ModeClock::Draw"); }
void Tally::Draw() { NoteStandInCall("Tally::Draw"); }
void QuestionCounter::Draw(float, float, float) { NoteStandInCall("QuestionCounter::Draw"); }

}  // namespace kwal
