#pragma once
// The shell's own texts, in CP932.

namespace kwal {

// "KWAL体験版 Ver1.01": the window title, also the caption of the shell's
// message boxes.
inline constexpr const char kWindowTitle[] = "KWAL\x91\xcc\x8c\xb1\x94\xc5 Ver1.01";

// Shown by a second instance before it exits.
inline constexpr const char kSecondInstanceMessageFile[] = "dstart.txt";
inline constexpr int kSecondInstanceMessageBytes = 1024;

}  // namespace kwal
