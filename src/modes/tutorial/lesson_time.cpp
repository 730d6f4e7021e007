#include "modes/tutorial/lesson_time.h"

namespace kwal {
namespace {

// The last millisecond of each class but E+, which takes everything after.
constexpr std::uint32_t kClassEnds[kLessonTimeClasses - 1] = {399,  1099, 1499, 1899, 2599, 2999,
                                                              3399, 4099, 4499, 4899, 5599, 5999};

}  // namespace

int ClassifyLessonTime(std::uint32_t ms) {
  for (int c = 0; c < kLessonTimeClasses - 1; ++c)
    if (ms <= kClassEnds[c]) return c;
  return kLessonTimeClasses - 1;
}

LessonBand BandOfClass(int time_class) {
  if (time_class < 0) return kBandA;
  if (time_class >= kLessonTimeClasses - 1) return kBandE;
  return static_cast<LessonBand>(time_class / 3);
}

}  // namespace kwal
