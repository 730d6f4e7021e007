/*
 * Hands out one shared flags object, built on first use.
 */
#include "app/input/app_input_flags.h"

namespace kwal {

AppInputFlags& GetAppInputFlags() {
  static AppInputFlags flags;
  return flags;
}

}  // namespace kwal
