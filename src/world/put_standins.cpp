// STAND-IN: see put_standins.h.
#include "world/put_standins.h"

#include <utility>

#include "engine/standin_trace.h"
#include "platform/log.h"

namespace kwal {
namespace {

// The kind is a template argument because a PutFactory receives only the body.
template <int kKind>
void StandInFactory(const PutBody&) {
  const char* name = PutKindClassName(kKind);
  NoteStandInCall(name);
  platform::LogDebug("put kind %d: %s is a stand-in; nothing placed", kKind, name);
}

template <int... kKinds>
constexpr std::array<PutFactory, kPutKindCount> MakeTable(std::integer_sequence<int, kKinds...>) {
  return {&StandInFactory<kKinds>...};
}

// Entry k holds StandInFactory<k>, so the table can be indexed by kind.
constexpr std::array<PutFactory, kPutKindCount> kStandIns =
    MakeTable(std::make_integer_sequence<int, kPutKindCount>{});

}  // namespace

PutFactory StandInPutFactory(std::int32_t kind) {
  // This also turns away kinds outside 0 to 50, which keeps the index below in range.
  if (PutKindClassName(kind) == nullptr) return nullptr;
  return kStandIns[static_cast<std::size_t>(kind)];
}

}  // namespace kwal
