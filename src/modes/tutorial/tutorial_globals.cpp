#include "modes/tutorial/tutorial_globals.h"

namespace kwal {
namespace {

TutorialGlobals g_tutorial;
TutorialBackdrop g_backdrop;

}  // namespace

TutorialGlobals& GetTutorialGlobals() { return g_tutorial; }

TutorialBackdrop& GetTutorialBackdrop() { return g_backdrop; }

void ResetTutorialBackdrop() { g_backdrop = TutorialBackdrop{}; }

void SetTutorialBackdrop(std::int32_t index, float time) {
  g_backdrop.index = index;
  g_backdrop.time = time;
}

}  // namespace kwal
