#pragma once
// The tutorial's hold on its keyboard guide: each operation does nothing
// while there is no tutorial or no guide.

#include <cstdint>

namespace kwal {

// 1 draws the guide.
void SetGuideKeyboardMode(int flag);
void SetGuideKeyboardPos(float x, float y, float z);
void ClearGuideKeys();
// 0 clears every key; 1 marks F and J; 2 the home row; 3 to 12 light a
// finger's keys.
void SetGuideKeyGroup(int group);
void MarkGuideKey(std::int32_t code);
// A red flash of the key for a second.
void FlashWrongGuideKey(std::int32_t code);

}  // namespace kwal
