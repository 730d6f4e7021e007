#pragma once
// The map of the human-type enemy kinds that spawn kind 7 places: for every
// sub-type of the placement record (0 to 32) the class that is built, the
// class it derives from, the state its control step runs under, and the way
// its corpse goes. The body id, skeleton and life follow from the sub-type
// through the body tables.

#include <cstdint>
#include <optional>

namespace kwal {

inline constexpr int kEnemySubTypeCount = 33;

enum class EnemyKindClass : std::uint8_t {
  kZonbi,         // zonbiTask
  kFatZonbi,      // FatZonbiTask
  kKein,          // Enemy_Kein
  kMark,          // Enemy_Mark
  kMoliss,        // Enemy_Moliss
  kKageo,         // Enemy_Kageo
  kEbitan,        // Enemy_Ebitan
  kFredelic,      // Enemy_Fredelic
  kJuly,          // Enemy_July
  kAcid,          // Enemy_Acid
  kRoganMomber,   // Enemy_RoganMomber
  kRoganMomberA,  // Enemy_RoganMomberA
  kAthteca,       // Enemy_Athteca
  kAthteca2,      // Enemy_Athteca2
  kReimond,       // Enemy_Reimond
  kPieco,         // Enemy_Pieco
  kKoEbitan,      // Enemy_koEbitan
  kHuw,           // Enemy_Huw
  kBattery,       // Enemy_Battery
};

// How the corpse disappears.
enum class EnemyDeathStyle : std::uint8_t {
  kPlain,               // the base death, no corpse effect
  kSplash,              // fades out and leaves a splash
  kSplashLying,         // splash, with the lying death motions
  kSplashAfterLanding,  // splash once it has come down
  kTextureDecay,        // its textures decay while it fades
  kTextureDecayLying,   // texture decay, with the lying death motions
  kEbitanSplash,        // the Ebitan splash
  kFallThenDecay,       // killed high up it falls first, then texture decay
  kFallThenEbitan,      // falls first, then the Ebitan splash
};

struct EnemyKindRow {
  EnemyKindClass kind;
  const char* class_name;
  const char* base_name;   // the class it derives from
  const char* state_name;  // the control step's state
  EnemyDeathStyle death;
};

// The row of a sub-type read as a signed byte; nothing outside 0 to 32.
std::optional<EnemyKindRow> FindEnemyKind(std::int8_t sub_type);
// The skeleton type of a body: 0 to 19, 31, 32 → 1; 20 to 22 → 0; 23 to 27 →
// 2; 28, 29 → 3; 30 → 4.
int SkeletonTypeOf(int body);

}  // namespace kwal
