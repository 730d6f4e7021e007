/*
 * Holds the one shared ResultFlags, built with its defaults on first use.
 */
#include "stage/result_flags.h"

namespace kwal {

ResultFlags& GetResultFlags() {
  static ResultFlags flags;
  return flags;
}

}  // namespace kwal
