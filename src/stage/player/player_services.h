#pragma once
// What hurts, rewards or counts for a play side.

#include <cstdint>

namespace kwal {

// `DamagePlayer`: 1 when the damage was taken, 0 when refused (the side may
// not be hurt now, is locked, or is still invincible from the last damage).
// The penalty class (0 to 3) chooses the time-mode penalty; the attack
// code's low byte is the damage effect kind.
int DamagePlayer(int penalty_class, int side, int attack_code);
// `CanTakeDamage`: outside stage play always; in it only in play states 1,
// 4 and 5; never for a side other than 0 or 1.
bool CanTakeDamage(int side);
// `AddPlayTime`: frames added to the time left, with the gain notice.
void AddPlayTime(int frames);
// `AddPlayerLife`: the lives added, at most 9 - lives.
int AddPlayerLife(int side, int lives);
// `IncSideStageCounter`: the side's counter of this grade for the current
// stage + 1.
void IncSideStageCounter(int side, int grade);
// `RecordKillStats`, `CountItemPickup`.
void RecordKillStats(int value, float distance);
void CountItemPickup();
// The lives a side starts with: the game record's starting-life option
// (0 gives 1 life, 4 gives 5, any other 3), 3 in the tutorial scene.
int StartingLives();

}  // namespace kwal
