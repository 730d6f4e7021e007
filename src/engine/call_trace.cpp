/*
 * Keeps one observer for the whole program; setting another replaces it, and names reported
 * without one are dropped.
 */
#include "engine/call_trace.h"

#include <utility>

namespace kwal {
namespace {

CallTraceObserver& Observer() {
  static CallTraceObserver observer;
  return observer;
}

}  // namespace

void SetCallTraceObserver(CallTraceObserver observer) { Observer() = std::move(observer); }

void NoteTracedCall(std::string_view name) {
  if (Observer()) Observer()(name);
}

}  // namespace kwal
