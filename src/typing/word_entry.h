#pragma once
// The two words a typing target keeps for its word. Word selection fills them
// (the typing judges of the two players) and gives them back; the target only
// holds them and asks whether a word is held.

namespace kwal {

struct WordEntry {
  void* entry = nullptr;  // the chosen word's entry, null when none
  void* state = nullptr;  // the entry's second word

  bool IsHeld() const { return entry != nullptr || state != nullptr; }
  void Clear() { entry = state = nullptr; }
};

}  // namespace kwal
