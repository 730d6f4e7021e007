#pragma once
// The profile selection's own texts (CP932).

namespace kwal {

// "新規データの作成"
inline constexpr char kNewDataText[] = "\x90\x56\x8b\x4b\x83\x66\x81\x5b\x83\x5e\x82\xcc\x8d\xec\x90\xac";
inline constexpr char kTypingPointFormat[] = "Typing point   %d";

}  // namespace kwal
