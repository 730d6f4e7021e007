#pragma once
// Start-up timings and peak memory as the operating system sees this process.
// Header-only, so that the bare EGL program that measures the same figures
// links nothing of the game.

#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace kwal::platform {

// Seconds since the kernel started this process, the dynamic loader's work
// before main included (the kernel counts in clock ticks, 10 ms here).
// Negative when /proc cannot tell.
inline double ProcessAgeSeconds() {
  std::FILE* file = std::fopen("/proc/self/stat", "r");
  if (file == nullptr) return -1.0;
  char text[1024];
  const size_t length = std::fread(text, 1, sizeof text - 1, file);
  std::fclose(file);
  text[length] = '\0';
  // The command name may hold spaces and parentheses; fields count from its last ')'.
  const char* field = std::strrchr(text, ')');
  if (field == nullptr) return -1.0;
  unsigned long long start_ticks = 0;
  // Fields 3 to 21 come before the start time (field 22).
  if (std::sscanf(field + 2,
                  "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %*u %*u %*d %*d %*d %*d %*d %*d %llu",
                  &start_ticks) != 1) {
    return -1.0;
  }
  const long ticks_per_second = sysconf(_SC_CLK_TCK);
  timespec now{};
  if (ticks_per_second <= 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0) return -1.0;
  const double now_seconds = static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
  return now_seconds - static_cast<double>(start_ticks) / static_cast<double>(ticks_per_second);
}

// Processor seconds this process has used so far, all its threads (the GL
// driver's among them) together: a figure that a loaded machine disturbs far
// less than the wall-clock age.
inline double ProcessCpuSeconds() {
  timespec used{};
  if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used) != 0) return -1.0;
  return static_cast<double>(used.tv_sec) + static_cast<double>(used.tv_nsec) * 1e-9;
}

// The largest resident set this process has had, in bytes (0 when unknown).
inline unsigned long long PeakResidentBytes() {
  std::FILE* file = std::fopen("/proc/self/status", "r");
  if (file == nullptr) return 0;
  char line[256];
  unsigned long long kilobytes = 0;
  while (std::fgets(line, sizeof line, file) != nullptr) {
    if (std::sscanf(line, "VmHWM: %llu kB", &kilobytes) == 1) break;
  }
  std::fclose(file);
  return kilobytes * 1024;
}

}  // namespace kwal::platform
