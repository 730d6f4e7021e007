#pragma once
// The counting drill's script waits (event hooks 0 and 1). While the
// drill's counting objects (kind 12) are gone the script runs the hook's
// subroutine; while they stand it goes on once the targets (kind 7) are down
// to none (hook 0) or one (hook 1).

#include <cstdint>

namespace kwal {

inline constexpr int kDrillCountObjectKind = 12;
inline constexpr int kDrillTargetObjectKind = 7;

// `subroutine`: the event-file offset of the subroutine to call.
std::int32_t OnDrillCountEvent0(std::int32_t subroutine, std::int32_t, std::int32_t);
std::int32_t OnDrillCountEvent1(std::int32_t subroutine, std::int32_t, std::int32_t);

void InstallDrillCountEvents();
void RemoveDrillCountEvents();

}  // namespace kwal
