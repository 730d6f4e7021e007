#pragma once
// The selections of the game modes lay their films in a row centred at
// y 230, 174 pixels high. The navigator's usual board place, 166 above its
// window, puts its head behind the left film; it stands instead with its
// board's top just under the films' foot, so the head shows between the
// films and the navigator's text box.
#include <cstdint>

#include "stage/navi/navi_window_task.h"

namespace kwal {

inline constexpr std::int32_t kNavigatorUnderFilmsTop = 230 + 174 / 2 + 2;

inline void StandNavigatorUnderFilms(NaviWindowTask& navigator) {
  navigator.StandBoardAt(kNaviBoardX, kNavigatorUnderFilmsTop);
}

}  // namespace kwal
