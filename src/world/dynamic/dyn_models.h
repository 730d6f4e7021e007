#pragma once
// The models the animated-model table draws its parts with, beyond those
// the props name themselves: the box of the common bank, the cardboard box
// whose panels burst, and the pieces of the car bank (58) and the lift bank
// (60).

#include <cstdint>

namespace kwal {

inline constexpr std::int32_t kDynBoxModel = 1;
inline constexpr std::int32_t kDynCardboardModel = 407;
inline constexpr std::int32_t kDynSignModel = 2444;
inline constexpr std::int32_t kDynLeftDoorModel = 2445;
inline constexpr std::int32_t kDynRightDoorModel = 2446;
inline constexpr std::int32_t kDynShelfBoardModel = 2447;
inline constexpr std::int32_t kDynDebrisModel = 2448;
inline constexpr std::int32_t kDynCableModel = 2449;

}  // namespace kwal
