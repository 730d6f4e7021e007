#pragma once
// The shell's own texts, in CP932.

namespace kwal {

// "KWAL体験版 Ver1.01": the window title, also the caption of the shell's
// message boxes.
inline constexpr const char kWindowTitle[] = "KWAL\x91\xcc\x8c\xb1\x94\xc5 Ver1.01";

// "ゲームを終了します。よろしいですか？"
inline constexpr const char kQuitQuestion[] =
    "\x83\x51\x81\x5b\x83\x80\x82\xf0\x8f\x49\x97\xb9\x82\xb5\x82\xdc\x82\xb7\x81\x42"
    "\x82\xe6\x82\xeb\x82\xb5\x82\xa2\x82\xc5\x82\xb7\x82\xa9\x81\x48";

// Shown by a second instance before it exits.
inline constexpr const char kSecondInstanceMessageFile[] = "dstart.txt";
inline constexpr int kSecondInstanceMessageBytes = 1024;

}  // namespace kwal
