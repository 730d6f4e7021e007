#pragma once
// The names the screens give the game's places, chapters, drills, quizzes
// and bosses, shared by every sheet that writes them.

#include <string>
#include <string_view>

namespace kwal::datagen {

// The drills by their numbers (stages 20 to 35).
inline constexpr std::string_view kDrillNames[16] = {
    "全力激走",           "タイピングファイトクラブ", "チェイスＫ,Ｗ,Ｌ",       "ゾンビラッシュ",
    "ロングショット・スナイパー", "爆発物処理班",     "一撃",                   "パネルアタッカー",
    "団体行動を乱すヤツ", "上を見ろ！",               "トリ・トリ・トリ！",     "触手プレイ！",
    "恋するゾンビ",       "千本ノック",               "タイピングマラソンＷＴ", "究極の指"};
// The word quizzes by their numbers.
inline constexpr std::string_view kBrainNames[10] = {"加減演算", "四則演算", "記憶演算", "文字記憶", "順番記憶",
                                                     "文章記憶", "打打単語", "四熟単語", "見色判断", "連続判断"};
// The story's chapters and its ten stages (the two routes of chapters 1 to 4).
inline constexpr std::string_view kChapterNames[6] = {"チャプター０", "チャプター１", "チャプター２",
                                                      "チャプター３", "チャプター４", "チャプター５"};
inline constexpr std::string_view kStoryStageNames[10] = {
    "チャプター０",   "チャプター１Ｅ", "チャプター１Ｐ", "チャプター２Ｌ", "チャプター２Ｒ",
    "チャプター３Ｌ", "チャプター３Ｒ", "チャプター４Ｌ", "チャプター４Ｒ", "チャプター５"};
// The mission areas: missions 1 to 5, parts A and B, then the three ultimate ones.
inline constexpr std::string_view kAreaNames[13] = {
    "ミッション１Ａ", "ミッション１Ｂ", "ミッション２Ａ", "ミッション２Ｂ", "ミッション３Ａ",
    "ミッション３Ｂ", "ミッション４Ａ", "ミッション４Ｂ", "ミッション５Ａ", "ミッション５Ｂ",
    "アルティメット１", "アルティメット２", "アルティメット３"};
// The bosses by their boss id, which is also their record index: stage 11
// (デス A) has id 0, stage 10 (デス B) id 1, stages 12 to 19 ids 2 to 9 (the
// fourth boss's stage 42, a mission stage, shares id 6). The names are the
// boss list's, so a boss reads alike on its tile, its result and the list.
inline constexpr std::string_view kBossNames[10] = {
    "デス A", "デス B", "フール L", "フール R", "サン L", "サン R", "デス C (西棟)", "デス C (東棟)", "運命の輪", "スタッフロール"};

}  // namespace kwal::datagen
