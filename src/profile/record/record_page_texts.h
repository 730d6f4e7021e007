/*
 * Holds the record pages' fixed strings, with the Japanese lines spelled as hex escapes so that
 * their bytes stay CP932 whatever encoding the source file is saved in or the compiler assumes for
 * ordinary characters.
 */
#pragma once
// The record pages' texts (CP932).

namespace kwal {

inline constexpr char kRecordDateLabel[] = "[DATE] : ";
// The details panel's headings.
inline constexpr char kClearTimeHeading[] = "cleartime";
inline constexpr char kWordRankHeading[] = "wordrank";
inline constexpr char kRecordHeading[] = "record";
// "偏差値データの取得に失敗しました。"
inline constexpr char kDeviationFailedLine[] =
    "\x95\xce\x8d\xb7\x92\x6c\x83\x66\x81\x5b\x83\x5e\x82\xcc\x8e\xe6\x93\xbe\x82\xc9\x8e\xb8\x94\x73\x82\xb5"
    "\x82\xdc\x82\xb5\x82\xbd\x81\x42";
// "ゲームサーバーと通信中です。"
inline constexpr char kServerBusyLine[] =
    "\x83\x51\x81\x5b\x83\x80\x83\x54\x81\x5b\x83\x6f\x81\x5b\x82\xc6\x92\xca\x90\x4d\x92\x86\x82\xc5\x82\xb7"
    "\x81\x42";

}  // namespace kwal
