#pragma once
// The items of a stage: each side carries up to four usable items in its
// item slots (with four pending places behind them) and picks up bonus items
// that enemies drop. An item defeats word targets, changes the word genre,
// slows time, protects the player, adds a life or adds score; a timed item's
// effect is started and ended by the in-game display's item timer. A saved
// profile's backpack item gives starting items or lets used items come back.
// The slots live in the side's `PlayerTypingStats`.

#include <cstdint>

namespace kwal {

inline constexpr int kItemPlaces = 8;  // the four slots, then the four pending places

// `CollectBonusItem`: a picked-up item.
void CollectBonusItem(int id, int side);
// `UseSlotItem`: the player uses the item in slot 0 to 3.
void UseSlotItem(int side, int slot);
// `ApplyItemEffect`, `EndItemEffect`: start and end of an item's effect.
void ApplyItemEffect(int id, int side);
void EndItemEffect(int id, int side);
// `LoadSideBackpack`: the side's starting items at the start of its round.
void LoadSideBackpack(int side);
// `CompactSideItems`: pending items move into free slots.
void CompactSideItems(int side);
// `RefillUsedItems`: side 0's used items may come back into its free item
// places (story stages, a profile wearing the dustbin); the list is emptied.
void RefillUsedItems();
// At stage start: every item-effect flag of both sides off, both
// item-in-use flags off.
void ResetStageItems();

// The effect flags.
void SetSideItemFlag(int side, bool on);
bool GetSideItemFlag(int side);
void SetAnyKeyFlag(int side);
void ClearAnyKeyFlag(int side);
bool GetAnyKeyFlag(int side);
void SetNoDamageFlag(int side);
void ClearNoDamageFlag(int side);
bool GetNoDamageFlag(int side);
void SetStrongEnemyFlag();
void ClearStrongEnemyFlag();
bool GetStrongEnemyFlag();
void SetWeakEnemyFlag();
void ClearWeakEnemyFlag();
bool GetWeakEnemyFlag();
// `ForceWordGenre`: a run of words of the genre; `RestoreWordGenre`: the
// genre filter back to the saved genre.
void ForceWordGenre(int genre);
void RestoreWordGenre();

}  // namespace kwal
