#pragma once
// The lesson's time ranks: a key's or a word's time in milliseconds falls in
// one of 13 classes (A+ 0-399 ms .. D- 5600-5999 ms, E+ from 6000 ms), and
// the classes three by three (the last alone) make the five bands A to E the
// time gauge and the voice remarks use.

#include <cstdint>

namespace kwal {

inline constexpr int kLessonTimeClasses = 13;
inline constexpr int kLessonTimeBands = 5;
inline constexpr std::uint32_t kLessonBandMs = 1500;

enum LessonBand : int { kBandA = 0, kBandB = 1, kBandC = 2, kBandD = 3, kBandE = 4 };

// Class 9 (D+) or worse fails an exercise.
inline constexpr int kFirstFailingClass = 9;

// `ClassifyLessonTime`: 0 (A+) .. 12 (E+).
int ClassifyLessonTime(std::uint32_t ms);
LessonBand BandOfClass(int time_class);
inline LessonBand BandOfTime(std::uint32_t ms) { return BandOfClass(ClassifyLessonTime(ms)); }

}  // namespace kwal
