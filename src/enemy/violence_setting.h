#pragma once
// The violence setting the enemies read: 0 lets body parts be torn off (and
// gore show), 1 gore only, anything else neither. The game record's byte
// for it is set to 2 at every stage start and nothing lowers it in play, so
// the game keeps the parts on (2); tests set it.

namespace kwal {

inline constexpr int kDefaultViolenceSetting = 2;

int ViolenceSetting();
void SetViolenceSetting(int value);
// Whether body parts may be torn off: the setting is 0.
inline bool PartTearingAllowed() { return ViolenceSetting() == 0; }

}  // namespace kwal
