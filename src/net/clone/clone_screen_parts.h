#pragma once
// What the clone screens and dialogs set up alike: a cursor whose decide
// and cancel go to the screen's OnDecide and OnCancel, their fixed texts in
// the font cache while they live, and the child windows they close when
// they go.

#include <cstdint>
#include <initializer_list>
#include <span>

#include "app/menu/menu_cursor.h"
#include "profile/personal_clone_mode_task.h"

namespace kwal {

template <class Screen>
void SetUpCloneCursor(MenuCursor& cursor, Screen* screen, std::int32_t columns) {
  cursor.Init();
  cursor.columnCount = columns;
  cursor.decide = [](MenuCursor&, std::int32_t, void* data) { return static_cast<Screen*>(data)->OnDecide(); };
  cursor.decideData = screen;
  cursor.cancel = [](MenuCursor&, std::int32_t, void* data) { return static_cast<Screen*>(data)->OnCancel(); };
  cursor.cancelData = screen;
}

void CacheCloneTexts(std::span<const char* const> texts, bool cache);

// A window the screen waits on: false while it runs; once it has answered
// (or was never made) it is closed and forgotten, and true.
bool CloseWhenAnswered(PersonalCloneModeTask*& window);
template <class Window>
bool CloseWhenAnswered(Window*& window) {
  PersonalCloneModeTask* base = window;
  const bool answered = CloseWhenAnswered(base);
  if (answered) window = nullptr;
  return answered;
}

// Closes each window that is still open.
void CloseCloneWindows(std::initializer_list<PersonalCloneModeTask*> windows);

}  // namespace kwal
