#pragma once
// The crawler kinds, whose legs can be shot off: the legs stay behind as a
// lower half of their own (enemy/kinds/lower_half.h) and the upper body
// goes on crawling with its own motions, attacks and motion tables.
//  - `Enemy_Kageo` (sub-types 2 and 3) decays when it dies; it can also be
//    placed already crawling (initial motion 1189);
//  - `Enemy_Ebitan` (sub-type 4) dies with the Ebitan splash; its textures
//    scroll.

#include <cstdint>
#include <span>

#include "enemy/kinds/death_variants.h"

namespace kwal {

inline constexpr int kCrawling = 0x1;  // kind flag
inline constexpr int kKageoCrawlPlacement = 1189;
inline constexpr int kKageoLegLossDamage = 30;
inline constexpr int kEbitanLegLossDamage = 20;
inline constexpr int kKageoCrawlLifeCap = 200;

// The crawl motion tables.
enum class CrawlTable { kKageo, kKageoLateAttack, kEbitan, kEbitanAttacking };
const ReactionTable& GetCrawlTable(CrawlTable table);

class Enemy_Kageo : public Enemy_DeadTexChg {
 public:
  explicit Enemy_Kageo(std::span<const std::uint8_t> record);
  ~Enemy_Kageo() override;

  void HitReaction(int row) override;
  void DecideAttack() override;
  void ActClose() override;
  void SelectAttack(int start) override;
  void ActBackOff() override;
  void SelectMotion(const Vec3& d, float distance) override;

  bool Crawling() const { return (kind_flags & kCrawling) != 0; }
  void CrawlSetup();

  int kind_flags = 0;

 private:
  // The upright motions by action; false where the base chooses.
  bool SelectUprightMotion();
};

class Enemy_Ebitan : public Enemy_DeadEbitan {
 public:
  explicit Enemy_Ebitan(std::span<const std::uint8_t> record);
  ~Enemy_Ebitan() override;

  void Draw() override;
  void Ctrl() override;
  void StartDead() override;
  void HitReaction(int row) override;
  void SelectAttack(int start) override;
  void SelectMotion(const Vec3& d, float distance) override;

  bool Crawling() const { return (kind_flags & kCrawling) != 0; }

  int kind_flags = 0;
  float texture_scroll = 0.0f;
};

// Whether the legs can still be shot off (kEnemyLegsAttached).
bool HasLegLoss(const EneHuman& enemy);
// The leg-loss test of both kinds: the legs go when the enemy may lose
// them and its parts, its hips have taken more than `damage` and it is not
// attacking.
bool MayLoseLegs(const EneHuman& enemy, int damage);
// The shared first steps of a leg loss: the lower half of variant r is made,
// the owner falls and then plays its follow-up, and action 7 waits for it.
void LoseLegs(EneHuman& enemy, int fall_motion, int follow_up, int resume_motion);

}  // namespace kwal
