#pragma once
// The third boss's advice picture: loaded with the boss, drawn by a face
// while it winds up a volley, so that the players know the pollen it is
// about to throw must be typed.

namespace kwal {

struct KzTexture;

inline constexpr const char* kBoss3AdviceArchive = "fs2\\kwal_spr_boss.zip";
inline constexpr const char* kBoss3AdviceMember = "kwal_spr_vsboss_advice_sun.dds";
// Of the picture's texture, the left part this wide holds the advice.
inline constexpr float kBoss3AdviceUsedWidth = 0.708984375f;

// Where and how the advice is put on the screen: its top left at (64, 240),
// in front of everything.
void PutBoss3Advice(KzTexture* texture);

}  // namespace kwal
