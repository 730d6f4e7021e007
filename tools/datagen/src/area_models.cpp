#include "area_models.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <optional>

#include "app/models/model_groups.h"
#include "area_kit.h"
#include "stage/background/bg_area_models.h"

namespace kwal::datagen {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// A deterministic spread of values for the places' variety.
float Vary(int i, int seed, float low, float high) {
  const auto h = static_cast<uint32_t>(i * 2654435761u + static_cast<uint32_t>(seed) * 40503u);
  return low + (high - low) * static_cast<float>((h >> 8) % 1000) / 999.0f;
}

// A lamp post at (x, z): a post, an arm over `reach_x` and a glowing head.
void LampPost(AreaKit* kit, const AreaSurface& metal, const AreaSurface& glow, float x, float z, float height,
              float arm) {
  kit->Box(metal, {x - 0.6f, 0, z - 0.6f}, {x + 0.6f, height, z + 0.6f});
  const float head = x + arm;
  if (arm != 0) {
    kit->Floor(metal, std::min(x, head) - 0.4f, z - 0.4f, std::max(x, head) + 0.4f, z + 0.4f, height - 0.5f, 0);
  }
  kit->Box(glow, {head - 2, height - 2.5f, z - 2}, {head + 2, height - 0.5f, z + 2}, 0, true);
}

// ---- The street at dusk: a road between two rows of houses and shops,
// lamps whose light pools on the road, houses closing both ends. A second,
// shorter stretch stands at the street's far end (x -2452.5), where the
// fourth boss's last routes take the fight; it is built coarser (larger
// cells, no lamp posts), so that the place keeps to its model ids.

struct StreetStretch {
  float x;  // the middle of the road
  float near_z;
  float far_z;
  float cell;       // the lit cells of the road and the walls; 0 for plain faces
  bool lamp_posts;  // the posts (their light falls either way)
};
constexpr StreetStretch kStreetStretches[] = {{0, 400, -1600, 1, true}, {-2452.5f, 250, -450, 0, false}};

void AddStreetLamps(const StreetStretch& stretch, AreaLighting* lighting) {
  for (float z = stretch.near_z - 100; z > stretch.far_z; z -= 200) {
    for (float side : {-1.0f, 1.0f}) {
      lighting->lamps.push_back({{stretch.x + side * 52, 38, z + (side > 0 ? 100 : 0)}, 0.9f, 0.7f, 0.4f, 75});
    }
  }
}

// One stretch of the street; `house` counts the houses built so far, so that
// each stretch has houses of its own.
void AddStreetStretch(const StreetStretch& stretch, AreaKit* kit, int* house) {
  const float x0 = stretch.x;
  const float kNear = stretch.near_z;
  const float kFar = stretch.far_z;
  const float c = stretch.cell;
  const AreaSurface asphalt{0, 0x5A5A62, 30};
  const AreaSurface paving{1, 0xC8C0B0, 30};
  const AreaSurface line{0, 0xE8E4D0, 10, false};
  const AreaSurface metal{0, 0x505860, 10};
  const AreaSurface glow{0, 0xFFF0C0, 10, true};
  const AreaSurface windows{3, 0xFFFFFF, 32, true};
  const AreaSurface shop{3, 0xFFE0A0, 24, true};
  kit->Floor(asphalt, x0 - 40, kNear, x0 + 40, kFar, 0, 50 * c);
  for (float z = kNear - 20; z > kFar; z -= 50) kit->Floor(line, x0 - 1, z, x0 + 1, z - 20, 0.3f, 0);
  for (float side : {-1.0f, 1.0f}) {
    const float inner = x0 + side * 40;
    const float outer = x0 + side * 72;
    kit->Box(paving, {std::min(inner, outer), 0, kFar}, {std::max(inner, outer), 1.5f, kNear}, 50 * c);
    if (!stretch.lamp_posts) continue;
    for (float z = kNear - 100; z > kFar; z -= 200) {
      const float at = z + (side > 0 ? 100 : 0);
      LampPost(kit, metal, glow, x0 + side * 60, at, 40, -side * 8);
    }
  }
  // The houses: fronts along x = +-72, each 60 to 130 high, in warm plaster
  // and brick; every third has a lit shop window on the ground floor.
  for (float side : {-1.0f, 1.0f}) {
    float z = kNear;
    while (z > kFar) {
      const float length = Vary(*house, 1, 70, 130);
      const float height = Vary(*house, 2, 60, 135);
      const float far_z = std::max(kFar, z - length);
      const float front = x0 + side * 72;
      const float back = x0 + side * 170;
      const auto tint = static_cast<uint32_t>(0xC0A080 + (static_cast<int>(Vary(*house, 3, 0, 4)) * 0x0C1418));
      const AreaSurface wall{*house % 4 == 0 ? 2 : 0, tint, 30};
      kit->Box(wall, {std::min(front, back), 0, far_z}, {std::max(front, back), height, z}, 60 * c);
      // The windows on the street side, just in front of the wall.
      const float face = front - side * 0.3f;
      kit->Quad(windows, {face, 24, z - 6}, {0, 0, -(z - far_z - 12)}, {0, height - 32, 0});
      if (*house % 3 == 0) {
        kit->Quad(shop, {face, 2, z - 10}, {0, 0, -(z - far_z - 20)}, {0, 16, 0});
        const AreaSurface awning{0, *house % 2 == 0 ? 0xB03028u : 0x286090u, 10};
        kit->Box(awning, {std::min(front, front - side * 10), 19, far_z + 8},
                 {std::max(front, front - side * 10), 20.5f, z - 8});
      }
      z = far_z;
      ++*house;
    }
  }
  // Houses across both ends of the stretch.
  for (float z : {kFar - 60.0f, kNear + 60.0f}) {
    const AreaSurface wall{2, 0xB89C84, 30};
    kit->Box(wall, {x0 - 170, 0, z - 60}, {x0 + 170, 110, z + 60}, 60 * c);
    const float face = z > 0 ? z - 60.3f : z + 60.3f;
    kit->Quad(windows, {x0 - 60, 24, face}, {120, 0, 0}, {0, 70, 0});
  }
}

AreaKit Street() {
  AreaLighting lighting{{0.3f, 0.5f, 0.81f}, 0.45f, 0.3f, 0.22f, 0.42f, 0.38f, 0.45f, {}};
  for (const StreetStretch& stretch : kStreetStretches) AddStreetLamps(stretch, &lighting);
  AreaKit kit("street", kStreetPlace.bank,
              {AreaPicture::kGrain, AreaPicture::kPaving, AreaPicture::kBricks, AreaPicture::kLitWindows},
              lighting);
  int house = 0;
  for (const StreetStretch& stretch : kStreetStretches) AddStreetStretch(stretch, &kit, &house);
  return kit;
}

// ---- The hospital corridor: a tiled floor, painted walls with doors at
// x = +-60, a ceiling of lit panels at 80, double doors at both ends,
// benches and trolleys.
AreaKit Hospital() {
  constexpr float kNear = 300;
  constexpr float kFar = -1500;
  constexpr float kWall = 60;
  constexpr float kCeiling = 80;
  AreaLighting lighting{{0, 1, 0}, 0.1f, 0.1f, 0.1f, 0.42f, 0.45f, 0.46f, {}};
  for (float z = kNear - 50; z > kFar; z -= 100) lighting.lamps.push_back({{0, 78, z}, 0.55f, 0.6f, 0.6f, 110});
  AreaKit kit("hospital", kHospitalPlace.bank,
              {AreaPicture::kGrain, AreaPicture::kFloorTiles, AreaPicture::kGrain, AreaPicture::kGrain}, lighting);
  const AreaSurface tiles{1, 0xE0E4E0, 24};
  const AreaSurface lower_wall{0, 0x9CC8B4, 40};
  const AreaSurface upper_wall{0, 0xF0ECDC, 40};
  const AreaSurface rail{0, 0x8C7050, 10};
  const AreaSurface ceiling{0, 0xE8E8E8, 40};
  const AreaSurface panel{0, 0xF4FAFF, 10, true};
  const AreaSurface door{0, 0x6890B0, 20};
  const AreaSurface door_glass{0, 0xB8D8E8, 10, true};
  const AreaSurface bench{0, 0x3868A0, 10};
  const AreaSurface steel{0, 0xB0B8C0, 10};
  kit.Floor(tiles, -kWall, kNear, kWall, kFar, 0, 50);
  for (float side : {-1.0f, 1.0f}) {
    const float x = side * kWall;
    kit.Quad(lower_wall, {x, 0, kNear}, {0, 0, kFar - kNear}, {0, 30, 0}, 50);
    kit.Quad(upper_wall, {x, 30, kNear}, {0, 0, kFar - kNear}, {0, kCeiling - 30, 0}, 50);
    kit.Box(rail, {x - 1.5f, 28, kFar}, {x + 1.5f, 30, kNear});
    int n = 0;
    for (float z = kNear - 120 - (side > 0 ? 75 : 0); z > kFar + 60; z -= 150, ++n) {
      const float in = x - side * 0.4f;
      kit.Quad(door, {in, 0, z}, {0, 0, -26}, {0, 55, 0});
      kit.Quad(door_glass, {in - side * 0.1f, 38, z - 8}, {0, 0, -10}, {0, 10, 0});
      if (n % 3 == 1) {
        const float bx = x - side * 9;
        kit.Box(bench, {std::min(x, bx), 8, z - 70}, {std::max(x, bx), 10, z - 40});
        kit.Box(steel, {std::min(x, bx), 0, z - 68}, {std::max(x, bx), 8, z - 66});
        kit.Box(steel, {std::min(x, bx), 0, z - 44}, {std::max(x, bx), 8, z - 42});
      } else if (n % 3 == 2) {
        const float tx = x - side * 22;
        kit.Box(steel, {std::min(tx, tx + side * 12), 14, z - 60}, {std::max(tx, tx + side * 12), 15, z - 30});
        kit.Box(steel, {std::min(tx, tx + side * 12), 0, z - 59}, {std::max(tx, tx + side * 12), 14, z - 57});
        kit.Box(steel, {std::min(tx, tx + side * 12), 0, z - 33}, {std::max(tx, tx + side * 12), 14, z - 31});
      }
    }
  }
  kit.Floor(ceiling, -kWall, kNear, kWall, kFar, kCeiling, 50);
  for (float z = kNear - 50; z > kFar; z -= 100) kit.Box(panel, {-14, kCeiling - 1, z - 9}, {14, kCeiling - 0.2f, z + 9}, 0, true);
  // The end walls, each with a double door.
  for (float z : {kFar, kNear}) {
    kit.Quad(upper_wall, {-kWall, 0, z}, {2 * kWall, 0, 0}, {0, kCeiling, 0}, 40);
    const float face = z < 0 ? z + 0.4f : z - 0.4f;
    kit.Quad(door, {-24, 0, face}, {23, 0, 0}, {0, 58, 0});
    kit.Quad(door, {1, 0, face}, {23, 0, 0}, {0, 58, 0});
    const float glass = z < 0 ? face + 0.1f : face - 0.1f;
    kit.Quad(door_glass, {-18, 32, glass}, {12, 0, 0}, {0, 16, 0});
    kit.Quad(door_glass, {6, 32, glass}, {12, 0, 0}, {0, 16, 0});
  }
  return kit;
}

// ---- The top of a tower at night: a roof with its parapet, the stair
// house and its lamp, a water tank, air conditioners, an aerial with its red
// light, lit towers round it and the city's lights far below.
AreaKit TowerTop() {
  AreaLighting lighting{{-0.4f, 0.6f, -0.7f}, 0.25f, 0.28f, 0.4f, 0.4f, 0.42f, 0.55f, {}};
  lighting.lamps.push_back({{85, 38, -295}, 0.9f, 0.8f, 0.55f, 120});
  lighting.lamps.push_back({{-100, 20, 80}, 0.5f, 0.55f, 0.7f, 110});
  AreaKit kit("tower_top", kTowerTopPlace.bank,
              {AreaPicture::kGrain, AreaPicture::kPaving, AreaPicture::kLitWindows, AreaPicture::kCityLights},
              lighting);
  const AreaSurface roof{1, 0xA8A8B0, 25};
  const AreaSurface concrete{0, 0xB4B0AC, 30};
  const AreaSurface metal{0, 0x8890A0, 10};
  const AreaSurface glow{0, 0xFFF0C8, 10, true};
  const AreaSurface red{0, 0xFF3020, 10, true};
  const AreaSurface windows{2, 0xFFFFFF, 24, true};
  const AreaSurface city{3, 0xFFFFFF, 160, true};
  kit.Floor(roof, -160, 160, 160, -460, 0, 40);
  // The parapet round the roof's edge.
  kit.Box(concrete, {-163, 0, -463}, {163, 9, -457}, 60);
  kit.Box(concrete, {-163, 0, 157}, {163, 9, 163}, 60);
  kit.Box(concrete, {-163, 0, -460}, {-157, 9, 160}, 60);
  kit.Box(concrete, {157, 0, -460}, {163, 9, 160}, 60);
  // The roof's face below the parapet, lit windows down the tower.
  for (float side : {-1.0f, 1.0f}) {
    kit.Quad(windows, {side * 163, -400, 163}, {0, 0, -626}, {0, 400, 0});
  }
  kit.Quad(windows, {-163, -400, -463}, {326, 0, 0}, {0, 400, 0});
  kit.Box(concrete, {60, 0, -370}, {115, 36, -300}, 30);  // the stair house
  kit.Quad(AreaSurface{0, 0x705840, 10}, {75, 0, -299.6f}, {18, 0, 0}, {0, 26, 0});
  kit.Box(glow, {82, 30, -299}, {88, 33, -297});
  // The water tank on its legs.
  for (float x : {-120.0f, -90.0f}) {
    for (float z : {-380.0f, -350.0f}) kit.Box(metal, {x - 1, 0, z - 1}, {x + 1, 20, z + 1});
  }
  kit.Box(AreaSurface{0, 0x6A8CA8, 20}, {-125, 20, -385}, {-85, 50, -345}, 20);
  // Air conditioners.
  for (int i = 0; i < 5; ++i) {
    const float x = -120 + 28 * static_cast<float>(i);
    kit.Box(AreaSurface{0, 0xC8CCD0, 10}, {x, 0, 110}, {x + 20, 12, 135}, 20);
  }
  // The aerial and its red light.
  kit.Box(metal, {129, 0, -431}, {131, 90, -429});
  kit.Box(red, {127.5f, 90, -432.5f}, {132.5f, 95, -427.5f}, 0, true);
  // Towers round it, their lit windows from far below up to the skyline.
  for (int i = 0; i < 16; ++i) {
    const float angle = 2 * kPi * static_cast<float>(i) / 16 + Vary(i, 4, -0.1f, 0.1f);
    const float distance = Vary(i, 5, 600, 950);
    const float x = distance * std::cos(angle);
    const float z = -150 + distance * std::sin(angle);
    const float half = Vary(i, 6, 60, 110);
    const float top = Vary(i, 7, -150, 220);
    kit.Box(windows, {x - half, -700, z - half}, {x + half, top, z + half});
  }
  kit.Floor(city, -2400, 2400, 2400, -2700, -700, 600);
  return kit;
}

// A tree: a trunk and two clumps of leaves.
void Tree(AreaKit* kit, int i, float x, float z) {
  const AreaSurface bark{3, 0x6A5038, 10};
  const AreaSurface leaves{2, i % 2 == 0 ? 0xC8E0A8u : 0xE0D890u, 20};
  const float height = Vary(i, 8, 28, 45);
  kit->Box(bark, {x - 1.5f, 0, z - 1.5f}, {x + 1.5f, height, z + 1.5f});
  const float size = Vary(i, 9, 14, 22);
  kit->Blob(leaves, {x, height + size * 0.4f, z}, {size, size * 0.9f, size});
  kit->Blob(leaves, {x + size * 0.4f, height - size * 0.1f, z + size * 0.2f}, {size * 0.8f, size * 0.7f, size * 0.8f});
}

// ---- The park at evening: a lawn, a gravel clearing and a path, clumps of
// trees round the clearing and along the path, benches, lamps, railings.
AreaKit Park() {
  AreaLighting lighting{{0.5f, 0.35f, -0.79f}, 0.6f, 0.42f, 0.25f, 0.4f, 0.42f, 0.42f, {}};
  for (float z = -60; z > -1400; z -= 180) {
    lighting.lamps.push_back({{24, 30, z}, 0.8f, 0.65f, 0.35f, 60});
  }
  AreaKit kit("park", kParkPlace.bank,
              {AreaPicture::kGrass, AreaPicture::kGravel, AreaPicture::kLeaves, AreaPicture::kGrain}, lighting);
  const AreaSurface lawn{0, 0xC0D8A0, 30};
  const AreaSurface gravel{1, 0xE0D4C0, 20};
  const AreaSurface wood{3, 0x9A6A40, 10};
  const AreaSurface metal{3, 0x404848, 10};
  const AreaSurface glow{3, 0xFFE8B0, 10, true};
  kit.Floor(lawn, -600, 500, 600, -1600, -0.2f, 150);
  kit.Floor(gravel, -90, 80, 90, -200, 0, 60);
  kit.Floor(gravel, -18, -200, 18, -1500, 0, 60);
  int tree = 0;
  // Round the clearing and along both sides of the path.
  for (int i = 0; i < 14; ++i) {
    const float angle = kPi * (0.15f + 0.7f * static_cast<float>(i) / 13.0f);
    const float r = Vary(i, 10, 140, 200);
    Tree(&kit, tree++, r * std::cos(angle) * 1.3f, 120 - r * std::sin(angle) * 1.6f);
    Tree(&kit, tree++, -r * std::cos(angle) * 1.3f, 200 + r * std::sin(angle) * 0.6f);
  }
  for (float z = -260; z > -1450; z -= 120) {
    for (float side : {-1.0f, 1.0f}) {
      Tree(&kit, tree, side * Vary(tree, 11, 50, 110), z + Vary(tree, 12, -30, 30));
      ++tree;
    }
  }
  // Benches round the clearing, lamps and railings along the path.
  for (float x : {-70.0f, 70.0f}) {
    kit.Box(wood, {x - 3, 6, -110}, {x + 3, 7, -80});
    kit.Box(wood, {x + (x > 0 ? 2.0f : -3.0f), 7, -110}, {x + (x > 0 ? 3.0f : -2.0f), 14, -80});
    kit.Box(metal, {x - 3, 0, -108}, {x + 3, 6, -106});
    kit.Box(metal, {x - 3, 0, -84}, {x + 3, 6, -82});
  }
  for (float z = -60; z > -1400; z -= 180) LampPost(&kit, metal, glow, 24, z, 32, 0);
  for (float side : {-1.0f, 1.0f}) {
    kit.Box(metal, {side * 20 - 0.4f, 7, -1500}, {side * 20 + 0.4f, 8, -210});
    for (float z = -210; z > -1500; z -= 120) kit.Box(metal, {side * 20 - 0.5f, 0, z - 0.5f}, {side * 20 + 0.5f, 8, z + 0.5f});
  }
  return kit;
}

// ---- The arena: a round sand floor with lines, a wall of lit screen
// panels, three tiers of seats and four floodlight masts.
AreaKit Arena() {
  constexpr float kRadius = 320;
  AreaLighting lighting{{0, 1, 0}, 0.2f, 0.2f, 0.2f, 0.45f, 0.45f, 0.5f, {}};
  for (int i = 0; i < 4; ++i) {
    const float angle = kPi / 4 + kPi / 2 * static_cast<float>(i);
    lighting.lamps.push_back({{430 * std::cos(angle), 240, 430 * std::sin(angle)}, 0.35f, 0.35f, 0.33f, 800});
  }
  AreaKit kit("arena", kArenaPlace.bank,
              {AreaPicture::kSand, AreaPicture::kScreenPanel, AreaPicture::kSeatRows, AreaPicture::kGrain},
              lighting);
  const AreaSurface sand{0, 0xE8DCC8, 30};
  const AreaSurface chalk{3, 0xF8F8F0, 10, true};
  const AreaSurface screens{1, 0xFFFFFF, 36, true};
  const AreaSurface seats{2, 0xFFFFFF, 40};
  const AreaSurface concrete{3, 0x9898A0, 30};
  const AreaSurface metal{3, 0x6C7078, 10};
  const AreaSurface flood{3, 0xFFFFF0, 10, true};
  // The floor in rings, so the floodlights' light falls across it.
  for (int ring = 0; ring < 4; ++ring) {
    const float r0 = kRadius * static_cast<float>(ring) / 4;
    const float r1 = kRadius * static_cast<float>(ring + 1) / 4;
    kit.Ring(sand, r0, 0, r1, 0, 32, 30);
  }
  kit.Ring(chalk, 118, 0.2f, 122, 0.2f, 32, 10);
  kit.Ring(chalk, 298, 0.2f, 302, 0.2f, 32, 10);
  kit.Box(chalk, {-2, 0, -300}, {2, 0.25f, 300});
  kit.Ring(screens, kRadius, 0, kRadius, 36, 24, 36);
  kit.Ring(concrete, kRadius, 36, kRadius + 20, 36, 24, 30);
  // Three tiers of seats, each a slope and a walkway above it.
  float radius = kRadius + 20;
  float height = 36;
  for (int tier = 0; tier < 3; ++tier) {
    kit.Ring(seats, radius, height, radius + 70, height + 45, 24, 40);
    kit.Ring(concrete, radius + 70, height + 45, radius + 85, height + 45, 24, 30);
    radius += 85;
    height += 45;
  }
  kit.Ring(concrete, radius, height, radius, height + 20, 24, 30);
  for (int i = 0; i < 4; ++i) {
    const float angle = kPi / 4 + kPi / 2 * static_cast<float>(i);
    const float x = 430 * std::cos(angle);
    const float z = 430 * std::sin(angle);
    kit.Box(metal, {x - 3, 0, z - 3}, {x + 3, 230, z + 3});
    kit.Box(flood, {x - 16, 230, z - 6}, {x + 16, 250, z + 6}, 0, true);
  }
  return kit;
}

std::optional<AreaKit> PlaceOfBank(int32_t group) {
  if (group == kStreetPlace.bank) return Street();
  if (group == kHospitalPlace.bank) return Hospital();
  if (group == kTowerTopPlace.bank) return TowerTop();
  if (group == kParkPlace.bank) return Park();
  if (group == kArenaPlace.bank) return Arena();
  return std::nullopt;
}

int PlaceModelCount(int32_t group) {
  for (const BGPlaceModels& place : {kStreetPlace, kHospitalPlace, kTowerTopPlace, kParkPlace, kArenaPlace}) {
    if (place.bank == group) return place.count;
  }
  return 0;
}

}  // namespace

bool IsAreaBank(int32_t group) { return PlaceModelCount(group) > 0; }

std::vector<BankModel> AreaBankModels(int32_t group) {
  const std::optional<AreaKit> kit = PlaceOfBank(group);
  if (!kit) return {};
  std::vector<ModelSource> sources = kit->Models();
  if (static_cast<int>(sources.size()) > PlaceModelCount(group)) {
    std::fprintf(stderr, "datagen: the place of model bank %d takes %zu models, more than its %d ids\n", group,
                 sources.size(), PlaceModelCount(group));
    return {};
  }
  std::vector<BankModel> models;
  int index = 0;
  for (ModelSource& model : sources) models.push_back({index++, std::move(model)});
  return models;
}

std::vector<BankTextureFile> AreaBankTextures(int32_t group) {
  const std::optional<AreaKit> kit = PlaceOfBank(group);
  if (!kit) return {};
  std::vector<BankTextureFile> textures;
  int index = 0;
  for (AreaPicture picture : kit->pictures()) {
    const std::optional<std::vector<uint8_t>> dds = WriteDds(MakeAreaPicture(picture), platform::D3DFMT_DXT1, DdsOptions{0});
    if (!dds) return {};
    textures.push_back({index, GetModelGroupRow(group).name + std::string("_area_") + std::to_string(index) + ".dds",
                        *dds});
    ++index;
  }
  return textures;
}

}  // namespace kwal::datagen
