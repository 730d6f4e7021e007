#pragma once
// The enemy entries of the event script (opcodes 1 to 6) and the services
// the enemies share with the script: the side an enemy goes for and the
// mask of sides under attack, the kill time bonus, the delayed hit voice, the
// ground height and the reach tests.

#include <cstdint>

#include "engine/math_types.h"
#include "stage/event/event_interpreter.h"

namespace kwal {

// The entry opcodes' handlers.
void EventEnemyEntry(const EventRecord& record);        // 1, 4, 5, 6
void EventEnemyEntryBySide(const EventRecord& record);  // 2
void EventEnemyEntryWait(const EventRecord& record);    // 3

// `SkipEntryBlock`: the script moves past the record's terminator. The record
// was measured before it ran: a held-back entry's list starts after its wait
// arguments, so an argument of -1 does not end it early.
void SkipEntryBlock(const EventRecord& record);

// `SetQueuedAction`: a plain store into a task's queued-value field (a boss's
// next action, a mode's frame countdown); nothing for a null field.
void SetQueuedAction(std::int32_t* queued_value, int value);

// Installs the six handlers in the interpreter's table.
void InstallEnemyEntryOpcodes();

// `ChooseTargetSide` and its two variants: the side (0 or 1) an enemy at the
// view-space point goes for, or -1.
int ChooseTargetSide(const Vec3& view);
int ChooseTargetSideNear(const Vec3& view);
int ChooseTargetSide2(const Vec3& view);
void MarkSideAttacked(int bits);
int GetAttackedSides();
void ReleaseSideAttacked(int bits);
// Clears the mask and the last side points (the controller's construction).
void ResetSideChoice();

// `AddKillTimeBonus`: play time for a kill, and its grade counted for the
// side.
void AddKillTimeBonus(int frames, int side, int grade);
// `RequestDelayedSe`: the sound plays on the third frame.
void RequestDelayedSe(int key);
// `GroundHeightAt`: a downward ray through the stage's meshes, or the floor
// height the script set.
float GroundHeightAt(const Vec3& position);
bool IsWithinReach(const Vec3& view);
void PlaySeIfInFront(const Vec3& view, int key);

}  // namespace kwal
