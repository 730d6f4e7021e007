#pragma once
// The sniping drill's scope (stage 24): typing into a word zooms the camera
// in by the typed share of the word; a miss or a dropped target pulls it
// back out and the word starts over.

namespace kwal {

class DrillModeTask;
class SingleWordBoxClass;

// The zoom share of a word: typed / (length - 3), 1 for words of three or
// fewer keys, at most 1.
float DrillScopeShare(int typed, int length);

void DrillScopeZoom(SingleWordBoxClass* box);
void DrillScopeReset(int side, SingleWordBoxClass* box);

}  // namespace kwal
