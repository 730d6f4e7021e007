#pragma once
// The clone records of the current profile (slot 0 the player's own clone,
// 1 to 8 downloaded ones), the selected clone, and whether a clone plays
// against the player.

#include <cstdint>

#include "gamestate/player_data.h"

namespace kwal {

// Slot k (0 to 8) of the current profile; nullptr for another k.
CloneRecord* GetCurrentCloneRecord(int k);
// All 8,152 bytes 0.
void ClearCloneRecord(int k);
// True when the slot's first byte is 0 (and for a k outside 0 to 8).
bool IsCloneSlotEmpty(int k);
// Not empty, and the four counts of its typing statistics (speed,
// acceleration, accuracy, reaction) are all set.
bool IsCloneReady(int k);
// A ready clone's character, held item and DNA type that are 0 become 1, 1
// and 50, as a profile is made current.
void FillCloneDefaults(CloneRecord& clone);

void SetSelectedCloneIndex(int k);
std::uint8_t GetSelectedCloneIndex();

// The item the clone holds (its backpack item).
std::uint16_t CloneHeldItem(const CloneRecord& clone);
// The clone's character (1 to 20 for a ready clone).
std::uint16_t CloneCharacter(const CloneRecord& clone);

// True for a null text or one whose first byte is 0.
bool IsTextEmpty(const char* text);

void SetCloneEnabled(bool enabled);
bool IsCloneEnabled();
void SetCloneActive(bool active);
bool IsCloneActive();
// Online, a clone active and a clone other than the player's own selected.
bool IsCloneRivalOn();

}  // namespace kwal
