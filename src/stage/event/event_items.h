#pragma once
// The item flag a record names by the word at `word_index`; null (and the
// script stopped) when the number is outside 0 to 255.

#include <cstdint>

#include "stage/event/event_interpreter.h"

namespace kwal {

std::int8_t* EventItemAt(const EventRecord& record, int word_index);

}  // namespace kwal
