#pragma once
// The player data page's texts (CP932).

namespace kwal {

// "名前"
inline constexpr char kStatusRowName[] = "\x96\xbc\x91\x4f";
// "誕生日"
inline constexpr char kStatusRowBirthday[] = "\x92\x61\x90\xb6\x93\xfa";
// "年齢"
inline constexpr char kStatusRowAge[] = "\x94\x4e\x97\xee";
// "性別"
inline constexpr char kStatusRowSex[] = "\x90\xab\x95\xca";
// "地域"
inline constexpr char kStatusRowRegion[] = "\x92\x6e\x88\xe6";
// "%d年 %d月 %d日"
inline constexpr char kBirthdayFormat[] = "\x25\x64\x94\x4e\x20\x25\x64\x8c\x8e\x20\x25\x64\x93\xfa";
// "%d 歳"
inline constexpr char kAgeFormat[] = "\x25\x64\x20\x8d\xce";
// "男性"
inline constexpr char kSexMale[] = "\x92\x6a\x90\xab";
// "女性"
inline constexpr char kSexFemale[] = "\x8f\x97\x90\xab";
// "未公開"
inline constexpr char kSexUndisclosed[] = "\x96\xa2\x8c\xf6\x8a\x4a";
// "変更しますか？"
inline constexpr char kChangeQuestion[] = "\x95\xcf\x8d\x58\x82\xb5\x82\xdc\x82\xb7\x82\xa9\x81\x48";
// "登録データの確認・変更を行います。"
inline constexpr char kPlayerDataGuide[] =
    "\x93\x6f\x98\x5e\x83\x66\x81\x5b\x83\x5e\x82\xcc\x8a\x6d\x94\x46\x81\x45\x95\xcf\x8d\x58\x82\xf0"
    "\x8d\x73\x82\xa2\x82\xdc\x82\xb7\x81\x42";

}  // namespace kwal
