#pragma once
// The form of the game-record upload: a profile's typing score and points,
// its typing abilities with their evaluations and key lists, its genre
// scores, and the record value of every stage it holds a record of.

#include "net/url_form.h"

namespace kwal {

// Every field after the network key and "slot=", ending with "rcnt=".
void AddGameRecordFields(FormBuilder& form, int slot);

// Whether the stage's best-record table holds a record, and its value: the
// first entry's valid byte and its 32-bit value at byte 16.
bool ReadStageRecord(int slot, int table, std::int32_t& value);

}  // namespace kwal
