#pragma once
// The sniping drill's scope (stage 24): typing into a word zooms the camera
// in by the typed share of the word; a miss or a dropped target pulls it
// back out, the word starts over and the targets start their behaviour
// over.

namespace kwal {

class DrillModeTask;
class SingleWordBoxClass;

// The zoom share of a word: typed / (length - 3), 1 for words of three or
// fewer keys, at most 1.
float DrillScopeShare(int typed, int length);

// Whether a missed key on `box` pulls the scope back: not when a clone
// opponent plays and the box is the other side's target.
bool DrillScopeMissCounts(int side, const SingleWordBoxClass* box, bool clone_enabled);

void DrillScopeZoom(SingleWordBoxClass* box);
void DrillScopeReset(int side, SingleWordBoxClass* box);

}  // namespace kwal
