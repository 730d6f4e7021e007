/*
 * Finds the event scenes a stage can start at by looking up the script each start would run, and
 * words number lists for a reader. HasStartScript is the one test behind both the scene list and
 * the default, which is that list's front.
 */
#include "stage/event/event_script_starts.h"

#include <algorithm>

#include "stage/event/event_interpreter.h"
#include "stage/event/event_table_walk.h"

namespace kwal {
namespace {

constexpr int kLastStartEventScene = 255;
// A start at a later event scene runs its variant 1.
constexpr int kLaterStartVariant = 1;

}  // namespace

bool HasStartScript(std::span<const std::uint8_t> image, int stage, int event_scene) {
  const int variant = event_scene == 0 ? 0 : kLaterStartVariant;
  return LocateEventScript(image, stage, event_scene, variant).status == EventScriptLocation::Status::kFound;
}

std::vector<int> StartEventScenes(std::span<const std::uint8_t> image, int stage) {
  std::vector<int> scenes;
  // The + 1 turns the last scene into an exclusive bound: 300 entries are cut to 256, scenes 0 to
  // 255.
  const int entries = std::min(CountEventSceneEntries(image, stage), kLastStartEventScene + 1);
  for (int event_scene = 0; event_scene < entries; ++event_scene) {
    if (HasStartScript(image, stage, event_scene)) scenes.push_back(event_scene);
  }
  return scenes;
}

std::optional<int> DefaultStartEventScene(std::span<const std::uint8_t> image, int stage) {
  const std::vector<int> scenes = StartEventScenes(image, stage);
  if (scenes.empty()) return std::nullopt;
  return scenes.front();
}

std::string DescribeNumbers(std::span<const int> numbers) {
  std::string text;
  for (std::size_t first = 0; first < numbers.size();) {
    std::size_t last = first;
    while (last + 1 < numbers.size() && numbers[last + 1] == numbers[last] + 1) ++last;
    if (!text.empty()) text += ", ";
    text += std::to_string(numbers[first]);
    // 9, 10, 11 becomes "9-11". For the pair 9, 10 only 9 is written now, and 10 follows on the
    // next turn.
    if (last - first >= 2) {
      text += "-" + std::to_string(numbers[last]);
      first = last + 1;
    } else {
      ++first;
    }
  }
  return text;
}

}  // namespace kwal
