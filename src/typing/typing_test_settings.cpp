#include "typing/typing_test_settings.h"

#include <array>

namespace kwal {
namespace {

// Choice 1 to 6 (the order of the mode's genre menu) to word genre.
constexpr std::array<int, 7> kGenreOfChoice = {-1, 0, 2, 4, 5, 1, 3};

TypingTestSettingsSource g_source = nullptr;

}  // namespace

TypingTestSettings& GetTypingTestSettings() {
  static TypingTestSettings settings;
  return settings;
}

void SetTypingTestSettingsSource(TypingTestSettingsSource source) { g_source = source; }

TypingTestSettings CurrentTypingTestSettings() {
  return g_source != nullptr ? g_source() : GetTypingTestSettings();
}

int TypingTestGenre(int genre_choice) {
  if (genre_choice < 1 || genre_choice >= static_cast<int>(kGenreOfChoice.size())) return -1;
  return kGenreOfChoice[static_cast<std::size_t>(genre_choice)];
}

}  // namespace kwal
