#include "effect_models.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "app/models/model_groups.h"
#include "dds_writer.h"
#include "world/effects/effect_defs.h"

namespace kwal::datagen {
namespace {

constexpr uint32_t kSize = 64;

enum class Look : uint8_t {
  kGlow,
  kStreak,
  kSmoke,
  kDrop,
  kSplash,
  kCard,
  kStripes,
  kStar,
  kRing,
  kSlime,
  kClaw,
  kBlotch,
  kImpact,
  kDecay,
};

enum class Blend : uint8_t { kAdd, kOver };

struct TextureSlot {
  int32_t index;
  Look look;
  int32_t variant = 0;  // the decay frame
};

struct Card {
  int32_t id;
  Look look;
  float width;
  float height;
  uint32_t colour;  // 0xAARRGGBB of the vertices (unlit cards)
  Blend blend;
  bool lit = false;    // coloured through its material (FCV colour tracks)
  float depth = 0.0f;  // along local z
  int32_t variant = 0;
};

// A deterministic scatter of values 0 to 255.
uint32_t Hash(uint32_t x, uint32_t y, uint32_t seed) {
  uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return (h ^ (h >> 16)) & 0xFF;
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// The coverage of a texel: -1 to 1 across the picture.
float LookAlpha(Look look, float x, float y, uint32_t tx, uint32_t ty, int32_t variant) {
  const float r = std::sqrt(x * x + y * y);
  switch (look) {
    case Look::kGlow:
      return std::pow(Clamp01(1.0f - r), 2.0f);
    case Look::kStreak: {
      const float e = std::sqrt(x * x + 16.0f * y * y);
      return std::pow(Clamp01(1.0f - e), 1.5f);
    }
    case Look::kSmoke:
      return Clamp01(1.0f - r) * (0.45f + 0.35f * static_cast<float>(Hash(tx / 4, ty / 4, 3)) / 255.0f);
    case Look::kDrop:
      return r < 0.6f ? 1.0f : Clamp01((1.0f - r) / 0.4f);
    case Look::kSplash:
      return std::pow(Clamp01(1.0f - r), 0.7f);
    case Look::kCard:
      return Clamp01((1.0f - std::max(std::fabs(x), std::fabs(y))) * 6.0f);
    case Look::kStripes:
      return ((tx + ty) / 8) % 2 == 0 ? Clamp01((1.0f - r) * 2.0f) : 0.15f * Clamp01(1.0f - r);
    case Look::kStar: {
      const float rays = Clamp01(1.0f - std::fabs(x) * 12.0f) * Clamp01(1.0f - std::fabs(y)) +
                         Clamp01(1.0f - std::fabs(y) * 12.0f) * Clamp01(1.0f - std::fabs(x));
      return Clamp01(rays + std::pow(Clamp01(1.0f - 2.0f * r), 2.0f));
    }
    case Look::kRing:
      return Clamp01(1.0f - std::fabs(r - 0.7f) * 8.0f);
    case Look::kSlime: {
      // A wobbling blob with a few drips running down from it.
      const float angle = std::atan2(y, x);
      const float edge = 0.5f + 0.1f * std::sin(5.0f * angle) + 0.06f * std::sin(9.0f * angle + 1.3f);
      float a = Clamp01((edge - r) * 16.0f);
      for (const float column : {-0.35f, 0.05f, 0.3f}) {
        const float length = 0.75f + 0.2f * column;
        if (y > 0.0f && y < length) a = std::max(a, Clamp01((0.05f - std::fabs(x - column)) * 30.0f));
      }
      return 0.85f * a;
    }
    case Look::kClaw: {
      float a = 0.0f;
      for (int k = -1; k <= 1; ++k) {
        const float d = std::fabs((x - y) * 0.7071f - 0.4f * static_cast<float>(k));
        a = std::max(a, Clamp01(1.0f - d * 14.0f) * Clamp01(1.0f - std::fabs(x + y) * 0.8f));
      }
      return a;
    }
    case Look::kBlotch: {
      const float angle = std::atan2(y, x);
      const float edge = 0.6f + 0.12f * std::sin(5.0f * angle + 0.4f) + 0.08f * std::sin(11.0f * angle + 2.0f);
      return 0.9f * Clamp01((edge - r) * 12.0f);
    }
    case Look::kImpact: {
      const float angle = std::atan2(y, x);
      const float rays = std::pow(std::fabs(std::cos(angle * 4.0f)), 8.0f) * Clamp01(1.0f - r);
      return Clamp01(rays + std::pow(Clamp01(1.0f - 2.5f * r), 2.0f));
    }
    case Look::kDecay:
      return 1.0f;
  }
  (void)variant;
  return 0.0f;
}

// Texels: white (the vertices tint them), except the decay frames, whose
// flesh darkens and mottles frame by frame.
uint32_t LookColour(Look look, uint32_t tx, uint32_t ty, int32_t variant) {
  if (look != Look::kDecay) return 0xFFFFFF;
  const uint32_t spot = Hash(tx / 4, ty / 4, 19);
  const auto rot = static_cast<uint32_t>(variant * 16);
  const bool rotten = spot < rot;
  const uint32_t r = rotten ? 0x30 : 0x90 - static_cast<uint32_t>(variant) * 3;
  const uint32_t g = rotten ? 0x38 : 0x88 - static_cast<uint32_t>(variant) * 2;
  const uint32_t b = rotten ? 0x20 : 0x70 - static_cast<uint32_t>(variant) * 3;
  return r << 16 | g << 8 | b;
}

Picture LookPicture(Look look, int32_t variant) {
  Picture picture;
  picture.width = kSize;
  picture.height = kSize;
  picture.texels.resize(static_cast<size_t>(kSize) * kSize);
  for (uint32_t ty = 0; ty < kSize; ++ty) {
    for (uint32_t tx = 0; tx < kSize; ++tx) {
      const float x = (2.0f * static_cast<float>(tx) + 1.0f) / kSize - 1.0f;
      const float y = (2.0f * static_cast<float>(ty) + 1.0f) / kSize - 1.0f;
      const auto alpha = static_cast<uint32_t>(LookAlpha(look, x, y, tx, ty, variant) * 255.0f);
      picture.texels[static_cast<size_t>(ty) * kSize + tx] = alpha << 24 | LookColour(look, tx, ty, variant);
    }
  }
  return picture;
}

constexpr int32_t kGameBank = 3;
constexpr int32_t kFirstDecayTexture = 10;
constexpr int32_t kDecayFrames = 16;
constexpr int32_t kFirstDustModel = 70;
constexpr int32_t kDustFrames = 40;

std::vector<TextureSlot> TextureSlots(int32_t group) {
  switch (group) {
    case kGameBank: {
      std::vector<TextureSlot> slots = {
          {1, Look::kGlow}, {2, Look::kStreak},  {3, Look::kSmoke}, {4, Look::kDrop}, {5, Look::kSplash},
          {6, Look::kCard}, {7, Look::kStripes}, {8, Look::kStar},  {9, Look::kRing},
      };
      for (int32_t i = 0; i < kDecayFrames; ++i) slots.push_back({kFirstDecayTexture + i, Look::kDecay, i});
      return slots;
    }
    case 8:
    case 9:
      return {{0, Look::kSlime}};
    case 10:
      return {{0, Look::kSlime}, {1, Look::kClaw}};
    case 11:
      return {{0, Look::kClaw}, {1, Look::kBlotch}};
    case 12:
    case 17:
      return {{0, Look::kBlotch}, {1, Look::kImpact}};
    case 34:
    case 35:
      return {{0, Look::kGlow}};
    // The aphids' own picture holds the first place of this bank.
    case 97:
      return {{1, Look::kGlow}};
    default:
      return {};
  }
}

// The texture index of a look in a group (the decay frames by variant).
int32_t TextureIndex(int32_t group, Look look, int32_t variant) {
  for (const TextureSlot& slot : TextureSlots(group)) {
    if (slot.look == look && (look != Look::kDecay || slot.variant == variant)) return slot.index;
  }
  return -1;
}

uint32_t WithAlpha(uint32_t colour, float alpha) {
  return static_cast<uint32_t>(Clamp01(alpha) * 255.0f) << 24 | (colour & 0xFFFFFF);
}

// The cards of the bank the id lies in.
std::vector<Card> Cards() {
  std::vector<Card> cards;
  // Kinds 4 and 8 share their models: the first card of an id stays.
  const auto add = [&](Card card) {
    if (std::none_of(cards.begin(), cards.end(), [&](const Card& c) { return c.id == card.id; })) {
      cards.push_back(card);
    }
  };
  // The decay frames' carriers: the first sixteen models of the "game" bank,
  // cards of no size (only their textures are taken). Their ids are also the
  // first frames of the second boss's dust (models 70 to 109), which thus
  // shows from its sixteenth frame: a grey cloud that swells and thins.
  for (int32_t i = 0; i < kDecayFrames; ++i) {
    add({FirstModelOfGroup(kGameBank) + i, Look::kDecay, 0.0f, 0.0f, 0xFFFFFFFF, Blend::kOver, false, 0.0f,
         i});
  }
  for (int32_t f = 0; f < kDustFrames; ++f) {
    const float t = static_cast<float>(f) / static_cast<float>(kDustFrames);
    const float s = 1.0f + 1.2f * t;
    add({kFirstDustModel + f, Look::kSmoke, s, s, WithAlpha(0xB8B0A0, 0.85f * (1.0f - t)), Blend::kOver});
  }
  // The effect definition table's flip-books: each kind's run of models
  // over its life, spreading and fading frame by frame.
  struct KindLook {
    Look look;
    float size;
    uint32_t colour;
  };
  constexpr KindLook kKindLooks[kEffectKindCount] = {
      {Look::kGlow, 3.0f, 0xFFFFFF},  // 0
      {Look::kGlow, 3.0f, 0x80A0FF},  // 1
      {Look::kStar, 0.6f, 0xFFFFFF},  // 2, in camera space
      {Look::kStar, 3.0f, 0xFFFFFF},  // 3
      {Look::kRing, 3.0f, 0xFFE060},  // 4 and 8
      {Look::kGlow, 2.0f, 0xFF4030},  // 5, a hit or a bat's death
      {Look::kGlow, 4.0f, 0xFFA040},  // 6
      {Look::kRing, 1.5f, 0xFFE0C0},  // 7
      {Look::kRing, 3.0f, 0xFFE060},  // 8
      {Look::kGlow, 3.0f, 0x60FF40},  // 9, an aphid's death
  };
  for (int32_t kind = 0; kind < kEffectKindCount; ++kind) {
    const EffectDef& def = *GetEffectDef(kind);
    const KindLook& look = kKindLooks[kind];
    for (int32_t f = 0; f < def.life; ++f) {
      const float t = static_cast<float>(f) / static_cast<float>(def.life);
      const float s = look.size * (1.0f + 0.6f * t);
      add({def.model + f, look.look, s, s, WithAlpha(look.colour, 1.0f - t), Blend::kAdd});
    }
  }
  // The FCV effects' cards.
  add({211, Look::kStar, 3.0f, 3.0f, 0xFFFFFFE0, Blend::kAdd});
  add({214, Look::kStripes, 4.0f, 4.0f, 0xFFFFFFFF, Blend::kAdd, true});
  add({306, Look::kGlow, 3.0f, 3.0f, 0xFFFFFFFF, Blend::kAdd, true});
  add({308, Look::kStreak, 2.5f, 0.5f, 0xFFFFF0A0, Blend::kAdd});
  add({309, Look::kGlow, 0.8f, 0.8f, 0xFFFFA030, Blend::kAdd});
  add({330, Look::kSmoke, 3.0f, 3.0f, 0xC0A0A098, Blend::kOver});
  add({331, Look::kDrop, 1.0f, 1.0f, 0xFF700808, Blend::kOver});
  add({332, Look::kSplash, 0.8f, 0.8f, 0xE0C0D8FF, Blend::kOver});
  add({333, Look::kCard, 3.0f, 3.0f, 0xFFFFFFFF, Blend::kOver, true});
  // The muzzle flashes: a flare on the shot's line, burning down over the
  // shot's frames; side 0 warm, side 1 cold.
  for (int32_t side = 0; side < 2; ++side) {
    for (int32_t f = 0; f < 4; ++f) {
      const float s = 1.2f * (1.0f - 0.2f * static_cast<float>(f));
      const uint32_t colour = side == 0 ? 0xFFFFE890 : 0xFFA0D0FF;
      add({kFirstMuzzleModel + 4 * side + f, Look::kStar, s, s,
           WithAlpha(colour, 1.0f - 0.2f * static_cast<float>(f)), Blend::kAdd, false, -4.0f});
    }
  }
  // A bonus item's pick-up (models 216 to 275, 30 frames per side): a
  // ring that widens and fades where the item was; side 0 gold, side 1 blue.
  for (int32_t side = 0; side < 2; ++side) {
    for (int32_t f = 0; f < 30; ++f) {
      const float t = static_cast<float>(f) / 30.0f;
      const float s = 1.0f + 3.0f * t;
      add({216 + 30 * side + f, Look::kRing, s, s, WithAlpha(side == 0 ? 0xFFE060 : 0x80C0FF, 1.0f - t),
           Blend::kAdd});
    }
  }
  // The slime over the screen (FCV effect 0): it spreads for 20 frames,
  // then thins away.
  for (int32_t f = 0; f < 60; ++f) {
    const float grow = std::min(1.0f, static_cast<float>(f + 1) / 20.0f);
    const float thin = f < 20 ? 0.9f : 0.9f * (1.0f - static_cast<float>(f - 20) / 40.0f);
    add({502 + f, Look::kSlime, 2.5f * grow, 2.5f * grow, WithAlpha(0x50C040, thin), Blend::kOver});
  }
  // The damage flip-books, in front of the side's half of the screen: claw
  // marks (27 frames), a splash (30) and an impact (25), each fading out.
  for (int32_t f = 0; f < 27; ++f) {
    add({566 + f, Look::kClaw, 5.0f, 5.0f, WithAlpha(0xD01010, 1.0f - static_cast<float>(f) / 27.0f),
         Blend::kOver});
  }
  for (int32_t f = 0; f < 30; ++f) {
    const float s = 4.0f + 0.03f * static_cast<float>(f);
    add({593 + f, Look::kBlotch, s, s, WithAlpha(0x800000, 0.9f * (1.0f - static_cast<float>(f) / 30.0f)),
         Blend::kOver});
  }
  for (int32_t f = 0; f < 25; ++f) {
    const float s = 4.0f + 0.08f * static_cast<float>(f);
    add({623 + f, Look::kImpact, s, s, WithAlpha(0xFFE0D0, 1.0f - static_cast<float>(f) / 25.0f),
         Blend::kAdd});
  }
  return cards;
}

ModelSource CardModel(const Card& card, const std::string& texture) {
  MeshSource mesh;
  mesh.name = "card";
  mesh.texture = texture;
  const uint32_t blend = card.blend == Blend::kAdd
                             ? (2u << kMeshSourceBlendShift) | (1u << kMeshDestBlendShift)
                             : (2u << kMeshSourceBlendShift) | (3u << kMeshDestBlendShift);
  mesh.flags = kMeshTranslucent | blend | (card.blend == Blend::kAdd ? kMeshUnfogged : 0u);
  if (card.look == Look::kDecay) mesh.flags = kMeshDepthWrite;
  // Lit cards take their colour from the material alone: what the colour
  // tracks set is what shows.
  mesh.material = {{0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, {1, 1, 1, 1}, 0};
  GroupSource group;
  group.flags = 2;  // a list, drawn from both sides
  group.vertex_code = card.lit ? 0 : 2;
  const float w = card.width / 2.0f;
  const float h = card.height / 2.0f;
  const float corners[4][4] = {{-w, -h, 0, 1}, {w, -h, 1, 1}, {w, h, 1, 0}, {-w, h, 0, 0}};
  for (const auto& c : corners) {
    VertexFields vertex;
    vertex.position = {c[0], c[1], card.depth};
    vertex.normal = {0, 0, 1};
    vertex.diffuse = card.colour;
    vertex.u = c[2];
    vertex.v = c[3];
    group.vertices.push_back(vertex);
  }
  group.indices = {0, 1, 2, 0, 2, 3};
  mesh.groups.push_back(group);
  ModelSource model;
  model.name = "effect_" + std::to_string(card.id);
  model.meshes.push_back(mesh);
  return model;
}

}  // namespace

std::vector<BankTextureFile> EffectBankTextures(int32_t group) {
  InitModelGroupTable();
  std::vector<BankTextureFile> files;
  for (const TextureSlot& slot : TextureSlots(group)) {
    const std::optional<std::vector<uint8_t>> dds =
        WriteDds(LookPicture(slot.look, slot.variant), platform::D3DFMT_DXT5);
    if (!dds) return {};
    files.push_back({slot.index, "effect_" + std::to_string(slot.index) + ".dds", *dds});
  }
  return files;
}

std::vector<BankModel> EffectBankModels(int32_t group) {
  InitModelGroupTable();
  // Bank 12's models also lie in group 17's archive, which stage play reads
  // for bank 12; there they name group 17's textures.
  const int32_t bank = group == 17 ? 12 : group;
  std::vector<BankModel> models;
  for (const Card& card : Cards()) {
    if (ModelBankOf(card.id) != bank) continue;
    const int32_t texture = TextureIndex(group, card.look, card.variant);
    if (texture < 0) continue;
    const std::string name = BankTextureName(group, FirstTextureOfGroup(group) + texture);
    models.push_back({card.id - FirstModelOfGroup(bank), CardModel(card, name)});
  }
  return models;
}

}  // namespace kwal::datagen
