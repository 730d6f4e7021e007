#pragma once
// The engine's diagnostic print: reports of its own routines that are worth a
// look while debugging, kept at debug level (KWAL_LOG=debug shows them). Hard
// engine errors do not use it: they go to LogError with the "KZ_ERROR:" prefix.

namespace kwal {

void KzDebugPrint(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace kwal
