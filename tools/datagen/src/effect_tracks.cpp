#include "effect_tracks.h"

#include <array>
#include <cmath>
#include <cstring>
#include <map>

#include "world/effects/fcv_effect_table.h"

namespace kwal::datagen {
namespace {

constexpr float kPi = 3.14159265f;

// A key: at a frame, a value and the slope through it (per frame); the
// Hermite parameter runs with the frames.
struct Key {
  float frame;
  float value;
  float slope = 0.0f;
};
using Track = std::vector<Key>;

struct PartTracks {
  std::array<Track, 3> position;
  std::array<Track, 3> rotation;  // degrees
  std::array<Track, 3> scale;
};

struct ColourTracks {
  std::array<Track, 3> colour;
  // x: fade (alpha is 1 - x); y and z: the texture scroll u and v.
  std::array<Track, 3> fade;
};

void Put(std::vector<uint8_t>& bytes, float value) {
  uint8_t raw[4];
  std::memcpy(raw, &value, 4);
  bytes.insert(bytes.end(), raw, raw + 4);
}

template <std::size_t N>
std::vector<uint8_t> WriteSets(const std::array<const std::array<Track, 3>*, N>& sets) {
  std::vector<uint8_t> bytes;
  for (const auto* set : sets) {
    for (const Track& track : *set) Put(bytes, static_cast<float>(track.size()));
  }
  for (const auto* set : sets) {
    for (const Track& track : *set) {
      for (const Key& key : track) {
        for (float value : {key.frame, key.frame, key.slope, key.slope, key.value}) Put(bytes, value);
      }
    }
  }
  return bytes;
}

std::vector<uint8_t> Write(const PartTracks& tracks) {
  return WriteSets<3>({&tracks.position, &tracks.rotation, &tracks.scale});
}

std::vector<uint8_t> Write(const ColourTracks& tracks) {
  return WriteSets<2>({&tracks.colour, &tracks.fade});
}

Track Still(float value) { return {{0.0f, value}}; }

// From a to b between two frames, at an even pace.
Track Line(float f0, float a, float f1, float b) {
  const float slope = (b - a) / (f1 - f0);
  return {{f0, a, slope}, {f1, b, slope}};
}

// A throw from p0 with speed v under an acceleration g (per frame), keyed
// at both ends and the middle with exact slopes, which a Hermite curve
// follows without error.
Track Throw(float f0, float f1, float p0, float v, float g) {
  Track track;
  for (float f : {f0, (f0 + f1) / 2.0f, f1}) {
    const float t = f - f0;
    track.push_back({f, p0 + v * t + 0.5f * g * t * t, v + g * t});
  }
  return track;
}

// A value swinging between two levels over a period.
Track Swing(float f0, float f1, float low, float high, float period) {
  Track track;
  for (float f = f0; f <= f1 + 0.001f; f += period / 4.0f) {
    const float phase = (f - f0) / period * 2.0f * kPi;
    const float mid = (low + high) / 2.0f;
    const float amplitude = (high - low) / 2.0f;
    track.push_back(
        {f, mid + amplitude * std::sin(phase), amplitude * 2.0f * kPi / period * std::cos(phase)});
  }
  return track;
}

// Spread directions: part j of n round a cone opening upward.
void Direction(int j, int n, float rise, float* x, float* y, float* z) {
  const float a = 2.0f * kPi * (static_cast<float>(j) + 0.5f) / static_cast<float>(n);
  const float tilt = 0.35f + 0.5f * static_cast<float>((j * 7) % 5) / 4.0f;
  *x = std::cos(a) * std::cos(tilt);
  *z = std::sin(a) * std::cos(tilt);
  *y = std::sin(tilt) * rise;
}

enum class Style : uint8_t {
  kPuff,
  kSlime,
  kBlood,
  kSplash,
  kRecoil,
  kSpark,
  kEmbers,
  kRising,
  kColourCards,
  kScroll,
  kRing,
  kFirework,
};

Style StyleOf(int effect) {
  switch (effect) {
    case 0:
      return Style::kSlime;
    case 1:
    case 2:
    case 3:
      return Style::kBlood;
    case 7:
    case 8:
    case 78:
      return Style::kSplash;
    case 9:
      return Style::kRecoil;
    case 15:
    case 83:
      return Style::kSpark;
    case 37:
      return Style::kRising;
    case 38:
    case 39:
    case 40:
    case 79:
    case 86:
      return Style::kEmbers;
    case 41:
      return Style::kColourCards;
    case 42:
      return Style::kScroll;
    case 44:
      return Style::kRing;
    case 51:
      return Style::kFirework;
    default:
      return Style::kPuff;
  }
}

PartTracks PartMotion(Style style, int j, int n, const FcvPartRow& part) {
  const float f0 = part.first_time;
  const float f1 = part.last_time;
  PartTracks m;
  m.scale = {Still(1.0f), Still(1.0f), Still(1.0f)};
  float dx = 0.0f, dy = 0.0f, dz = 0.0f;
  switch (style) {
    case Style::kSlime: {
      // Scattered over the side's half of the screen, in camera space.
      const float a = 2.39996f * static_cast<float>(j);
      const float r = 5.5f * std::sqrt((static_cast<float>(j) + 0.5f) / static_cast<float>(n));
      m.position = {Still(r * std::cos(a)), Still(0.8f * r * std::sin(a)), Still(0.0f)};
      m.rotation = {Still(0.0f), Still(0.0f), Still(static_cast<float>((j * 47) % 360))};
      const float s = 0.8f + 0.2f * static_cast<float>(j % 3);
      m.scale = {Still(s), Still(s), Still(1.0f)};
      break;
    }
    case Style::kBlood:
      m.position = {Line(f0, 0.0f, f1, 0.6f * static_cast<float>(j - 1)), Throw(f0, f1, 0.0f, 0.08f, -0.02f),
                    Still(0.0f)};
      m.scale = {Line(f0, 1.2f, f1, 0.5f), Line(f0, 1.6f, f1, 0.8f), Still(1.0f)};
      break;
    case Style::kSplash:
      Direction(j, n, 1.0f, &dx, &dy, &dz);
      m.position = {Line(f0, 0.0f, f1, dx * 6.0f), Throw(f0, f1, 0.0f, 0.35f + 0.2f * dy, -0.025f),
                    Line(f0, 0.0f, f1, dz * 6.0f)};
      m.scale = {Line(f0, 1.0f, f1, 0.4f), Line(f0, 1.0f, f1, 0.4f), Still(1.0f)};
      break;
    case Style::kRecoil:
      m.scale = {Line(f0, 0.5f, f1, 2.0f), Line(f0, 0.5f, f1, 2.0f), Still(1.0f)};
      m.rotation = {Still(0.0f), Still(0.0f), Line(f0, 0.0f, f1, 45.0f * static_cast<float>(j + 1))};
      break;
    case Style::kSpark:
      if (j < 16) {
        Direction(j, 16, 1.2f, &dx, &dy, &dz);
        const float speed = 0.55f + 0.1f * static_cast<float>(j % 4);
        m.position = {Line(f0, 0.0f, f1, dx * speed * (f1 - f0)), Throw(f0, f1, 0.0f, dy * speed, -0.012f),
                      Line(f0, 0.0f, f1, dz * speed * (f1 - f0))};
        // The streak lies along its flight as the camera sees it.
        m.rotation = {Still(0.0f), Still(0.0f), Still(std::atan2(dy, dx) * 180.0f / kPi)};
        m.scale = {Line(f0, 1.4f, f1, 0.3f), Line(f0, 1.0f, f1, 0.5f), Still(1.0f)};
      } else {
        m.scale = {Line(f0, 0.6f, f1, 2.4f), Line(f0, 0.6f, f1, 2.4f), Still(1.0f)};
      }
      break;
    case Style::kEmbers:
    case Style::kFirework:
      if (style == Style::kFirework && j == 0) {
        m.scale = {Line(f0, 1.0f, f1, 5.0f), Line(f0, 1.0f, f1, 5.0f), Still(1.0f)};
        break;
      }
      Direction(j, n, 1.0f, &dx, &dy, &dz);
      {
        const float reach = style == Style::kFirework ? 25.0f : 5.0f;
        m.position = {Line(f0, 0.0f, f1, dx * reach),
                      Throw(f0, f1, 0.0f, dy * reach / (f1 - f0) * 1.6f, -0.01f),
                      Line(f0, 0.0f, f1, dz * reach)};
        m.scale = {Line(f0, 1.0f, f1, 0.2f), Line(f0, 1.0f, f1, 0.2f), Still(1.0f)};
      }
      break;
    case Style::kRising: {
      const float x = 3.0f * std::sin(static_cast<float>(j) * 1.7f);
      const float z = 3.0f * std::cos(static_cast<float>(j) * 2.3f);
      m.position = {Swing(f0, f1, x - 0.5f, x + 0.5f, 30.0f), Line(f0, 0.0f, f1, 18.0f), Still(z)};
      m.scale = {Line(f0, 1.2f, f1, 0.3f), Line(f0, 1.2f, f1, 0.3f), Still(1.0f)};
      break;
    }
    case Style::kColourCards: {
      // Four cards going round a circle, a quarter turn apart.
      Track x;
      Track y;
      for (float f = f0; f <= f1 + 0.001f; f += 7.0f) {
        const float a = 2.0f * kPi * (f / 84.0f + static_cast<float>(j) / 4.0f);
        const float w = 2.0f * kPi / 84.0f;
        x.push_back({f, 4.0f * std::cos(a), -4.0f * w * std::sin(a)});
        y.push_back({f, 4.0f * std::sin(a), 4.0f * w * std::cos(a)});
      }
      m.position = {x, y, Still(0.0f)};
      break;
    }
    case Style::kScroll:
      m.position = {Still(3.0f * static_cast<float>(j) - 4.5f), Still(0.0f), Still(0.0f)};
      break;
    case Style::kRing:
      if (j < 24) {
        const float a = 2.0f * kPi * static_cast<float>(j) / 24.0f;
        m.position = {Line(f0, 0.0f, f1, 12.0f * std::cos(a)), Still(1.0f),
                      Line(f0, 0.0f, f1, 12.0f * std::sin(a))};
        m.rotation = {Still(0.0f), Still(0.0f), Still(static_cast<float>(j) * 15.0f)};
        m.scale = {Line(f0, 1.5f, f1, 0.2f), Line(f0, 1.0f, f1, 0.4f), Still(1.0f)};
      } else {
        m.scale = {Line(f0, 1.0f, f1, 4.0f), Line(f0, 1.0f, f1, 4.0f), Still(1.0f)};
      }
      break;
    case Style::kPuff: {
      Direction(j, n, 0.4f, &dx, &dy, &dz);
      m.position = {Line(f0, 0.0f, f1, dx * 2.5f), Line(f0, 0.0f, f1, 3.0f + dy),
                    Line(f0, 0.0f, f1, dz * 2.5f)};
      m.scale = {Line(f0, 0.6f, f1, 2.2f), Line(f0, 0.6f, f1, 2.2f), Still(1.0f)};
      m.rotation = {Still(0.0f), Still(0.0f), Line(f0, 0.0f, f1, 40.0f)};
      break;
    }
  }
  return m;
}

ColourTracks ColourMotion(Style style, int j, const FcvPartRow& part) {
  const float f0 = part.first_time;
  const float f1 = part.last_time;
  ColourTracks c;
  c.colour = {Still(1.0f), Still(1.0f), Still(1.0f)};
  switch (style) {
    case Style::kSpark:
    case Style::kRing:
    case Style::kFirework:
      c.colour = {Still(1.0f), Line(f0, 0.95f, f1, 0.55f), Line(f0, 0.7f, f1, 0.15f)};
      c.fade[0] = Line(f0, 0.0f, f1, 1.0f);
      break;
    case Style::kColourCards:
      // Each card's colour wanders round the hues; its transparency swings.
      c.colour = {Swing(f0, f1, 0.2f, 1.0f, 42.0f),
                  Swing(f0 + 10.0f * static_cast<float>(j), f1, 0.2f, 1.0f, 56.0f),
                  Swing(f0, f1, 0.3f, 1.0f, 28.0f)};
      c.fade[0] = Swing(f0, f1, 0.0f, 0.7f, 42.0f);
      break;
    case Style::kScroll:
      c.colour = {Still(0.6f), Still(0.9f), Still(1.0f)};
      c.fade = {Line(f0, 0.0f, f1, 0.6f), Line(f0, 0.0f, f1, 4.0f), Line(f0, 0.0f, f1, 1.0f)};
      break;
    case Style::kPuff:
      c.fade[0] = Line(f0, 0.3f, f1, 1.0f);
      break;
    default:
      c.fade[0] = Line(f0, 0.0f, f1, 1.0f);
      break;
  }
  return c;
}

// The moving coins' paths (blocks 576 and 577), from the broken prop: the
// gold coin jumps up and circles round where the prop stood, turning on its
// upright axis; the silver one jumps higher and swings from side to side
// while it drifts away, rolling as it goes. Keyed over the coins' five
// seconds of life.
constexpr int16_t kGoldCoinPath = 576;
constexpr int16_t kSilverCoinPath = 577;
constexpr float kCoinLife = 300.0f;

PartTracks CoinPath(int16_t block) {
  PartTracks m;
  m.scale = {Still(1.0f), Still(1.0f), Still(1.0f)};
  if (block == kGoldCoinPath) {
    m.position = {Swing(20.0f, kCoinLife, -4.0f, 4.0f, 80.0f),
                  {{0.0f, 0.0f, 0.8f}, {20.0f, 8.0f, 0.0f}, {kCoinLife, 8.0f, 0.0f}},
                  Swing(0.0f, kCoinLife, -4.0f, 4.0f, 80.0f)};
    m.rotation = {Still(0.0f), Line(0.0f, 0.0f, kCoinLife, 1800.0f), Still(0.0f)};
  } else {
    m.position = {Swing(0.0f, kCoinLife, -6.0f, 6.0f, 60.0f),
                  {{0.0f, 0.0f, 1.0f}, {30.0f, 12.0f, 0.0f}, {kCoinLife, 12.0f, 0.0f}},
                  Line(0.0f, 0.0f, kCoinLife, -20.0f)};
    m.rotation = {Still(0.0f), Still(0.0f), Line(0.0f, 0.0f, kCoinLife, 1440.0f)};
  }
  return m;
}

// Every block the table names, the first (effect, part) naming it deciding
// its tracks; then the coins' paths.
const std::map<int16_t, std::vector<uint8_t>>& Blocks() {
  static const std::map<int16_t, std::vector<uint8_t>> blocks = [] {
    std::map<int16_t, std::vector<uint8_t>> written;
    for (int effect = 0; effect < kFcvEffectCount; ++effect) {
      const FcvEffectRow* row = GetFcvEffectRow(effect);
      const Style style = StyleOf(effect);
      const int n = static_cast<int>(row->parts.size());
      for (int j = 0; j < n; ++j) {
        const FcvPartRow& part = row->parts[static_cast<std::size_t>(j)];
        if (!written.contains(part.track)) written[part.track] = Write(PartMotion(style, j, n, part));
        if (part.extra > 0 && !written.contains(part.extra))
          written[part.extra] = Write(ColourMotion(style, j, part));
      }
    }
    for (int16_t coin : {kGoldCoinPath, kSilverCoinPath}) written[coin] = Write(CoinPath(coin));
    return written;
  }();
  return blocks;
}

}  // namespace

std::vector<uint8_t> EffectTrackBlock(int16_t item) {
  const auto& blocks = Blocks();
  if (const auto it = blocks.find(item); it != blocks.end()) return it->second;
  // Nine key counts of 0 (position, rotation, scale) and six of the colour block.
  return std::vector<uint8_t>(15 * 4, 0);
}

}  // namespace kwal::datagen
