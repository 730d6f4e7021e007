// STAND-IN support: see standin_trace.h.
#include "engine/standin_trace.h"

#include <utility>

namespace kwal {
namespace {

// The function-local static is built on first use, so a call during another file's static
// initialisation still finds it ready.
StandInObserver& Observer() {
  static StandInObserver observer;
  return observer;
}

}  // namespace

void SetStandInObserver(StandInObserver observer) { Observer() = std::move(observer); }

void NoteStandInCall(std::string_view name) {
  if (Observer()) Observer()(name);
}

}  // namespace kwal
