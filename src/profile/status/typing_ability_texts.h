#pragma once
// The typing ability page's texts (CP932).

namespace kwal {

// "学問"
inline constexpr char kGenreStudy[] = "\x8a\x77\x96\xe2";
// "日常会話"
inline constexpr char kGenreDaily[] = "\x93\xfa\x8f\xed\x89\xef\x98\x62";
// "文化"
inline constexpr char kGenreCulture[] = "\x95\xb6\x89\xbb";
// "スポーツ"
inline constexpr char kGenreSports[] = "\x83\x58\x83\x7c\x81\x5b\x83\x63";
// "流行"
inline constexpr char kGenreTrends[] = "\x97\xac\x8d\x73";
// "ホビー"
inline constexpr char kGenreHobby[] = "\x83\x7a\x83\x72\x81\x5b";
// "0123456789時間分秒"
inline constexpr char kTimeGlyphs[] =
    "\x30\x31\x32\x33\x34\x35\x36\x37\x38\x39\x8e\x9e\x8a\xd4\x95\xaa\x95\x62";
// "時間"
inline constexpr char kHoursUnit[] = "\x8e\x9e\x8a\xd4";
// "分"
inline constexpr char kMinutesUnit[] = "\x95\xaa";
// "秒"
inline constexpr char kSecondsUnit[] = "\x95\x62";

}  // namespace kwal
