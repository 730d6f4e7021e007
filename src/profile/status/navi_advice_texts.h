#pragma once
// The navigator's lines of the advice page: the greetings of the 21
// situations, the 38 rating comments and the 18 trainings with their
// advice, each in the wording of both navigators (CP932).

namespace kwal {

inline constexpr int kGreetingSituations = 21;
inline constexpr int kRatingComments = 38;
inline constexpr int kAdviceTrainingCount = 18;

// [navigator][line]
struct NaviLines {
  const char* lines[2][2];
};

struct AdviceTraining {
  const char* name;
  int number;  // the drill (indices 0 to 14) or word-quiz level (15 to 17)
  NaviLines advice;
};

extern const NaviLines kGreetingLines[kGreetingSituations];
extern const NaviLines kCommentLines[kRatingComments];
extern const AdviceTraining kAdviceTrainings[kAdviceTrainingCount];

// "今すぐプレイしますか？"
inline constexpr char kPlayNowQuestion[] =
    "\x8d\xa1\x82\xb7\x82\xae\x83\x76\x83\x8c\x83\x43\x82\xb5\x82\xdc\x82\xb7\x82\xa9\x81\x48";
// "￥"
inline constexpr char kNameMarker[] = "\x81\x8f";

}  // namespace kwal
