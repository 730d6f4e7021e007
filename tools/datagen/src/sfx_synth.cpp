#include "sfx_synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kwal::datagen {
namespace {

enum class Wave { kSine, kSquare, kNoise };

// One stretch of sound: a wave gliding from one pitch to another under an
// exponentially decaying envelope (decay 0 holds the level).
struct Segment {
  Wave wave;
  double start_hz;
  double end_hz;
  std::uint32_t samples;
  double amplitude;
  double decay_per_second;
};

struct EffectRecipe {
  const char* name;
  std::vector<Segment> segments;
};

constexpr std::uint32_t Ms(std::uint32_t milliseconds) { return kEffectSampleRate * milliseconds / 1000; }

// The sound a typing game needs first: keys, misses, a finished word, the
// menu cursor, and a looping alarm for the handle-played effects; the
// enemies' voices; and the quizzes' own three.
const std::vector<EffectRecipe>& EffectRecipes() {
  static const std::vector<EffectRecipe> recipes = {
      {"media\\se_key.aif", {{Wave::kSine, 1800, 1800, Ms(30), 0.5, 60}}},
      {"media\\se_miss.aif", {{Wave::kSquare, 140, 110, Ms(180), 0.35, 8}}},
      {"media\\se_word.aif", {{Wave::kSine, 600, 1800, Ms(160), 0.5, 6}}},
      {"media\\se_cursor.aif", {{Wave::kSine, 1200, 1200, Ms(40), 0.4, 40}}},
      {"media\\se_decide.aif",
       {{Wave::kSine, 880, 880, Ms(60), 0.45, 10}, {Wave::kSine, 1320, 1320, Ms(90), 0.45, 12}}},
      {"media\\se_cancel.aif", {{Wave::kSine, 900, 400, Ms(120), 0.45, 10}}},
      {"media\\se_shot.aif", {{Wave::kNoise, 0, 0, Ms(200), 0.6, 18}}},
      {"media\\se_hit.aif",
       {{Wave::kNoise, 0, 0, Ms(40), 0.6, 40}, {Wave::kSquare, 90, 60, Ms(100), 0.5, 20}}},
      {"media\\se_alarm_loop.aif",
       {{Wave::kSquare, 660, 660, Ms(250), 0.3, 0}, {Wave::kSquare, 880, 880, Ms(250), 0.3, 0}}},
      // The human-type enemies' voices: two low moans, the shout of an
      // attack, a shuffling footstep, the grunt of a hit and a falling
      // death cry.
      {"media\\se_enemy_moan.aif",
       {{Wave::kSquare, 110, 140, Ms(250), 0.25, 1}, {Wave::kSquare, 140, 95, Ms(400), 0.25, 3}}},
      {"media\\se_enemy_moan2.aif",
       {{Wave::kSquare, 90, 120, Ms(300), 0.25, 1}, {Wave::kSine, 120, 80, Ms(450), 0.35, 3}}},
      {"media\\se_enemy_attack.aif",
       {{Wave::kNoise, 0, 0, Ms(40), 0.3, 30}, {Wave::kSquare, 260, 170, Ms(260), 0.3, 6}}},
      {"media\\se_enemy_step.aif", {{Wave::kNoise, 0, 0, Ms(60), 0.35, 50}}},
      {"media\\se_enemy_hit.aif", {{Wave::kSquare, 200, 130, Ms(140), 0.3, 12}}},
      {"media\\se_enemy_death.aif",
       {{Wave::kSquare, 220, 160, Ms(200), 0.3, 2}, {Wave::kSine, 160, 50, Ms(600), 0.4, 4}}},
      // Three effects the word quizzes play by their own file names (the
      // common play table gives each a key of its own): a board turning up,
      // a question's set of items all recalled, and a sequence typed
      // without a miss.
      {"media\\reload2mirt.aif", {{Wave::kSquare, 300, 700, Ms(70), 0.3, 14}}},
      {"media\\item_d2.aif",
       {{Wave::kSine, 1046, 1046, Ms(80), 0.45, 8}, {Wave::kSine, 1568, 1568, Ms(160), 0.45, 8}}},
      {"media\\KWL_congratulation.aif",
       {{Wave::kSine, 523, 523, Ms(110), 0.45, 4},
        {Wave::kSine, 659, 659, Ms(110), 0.45, 4},
        {Wave::kSine, 784, 784, Ms(110), 0.45, 4},
        {Wave::kSine, 1046, 1046, Ms(300), 0.45, 5}}},
      // The fifth boss's: an electric crackle, launches, bursts, glass and
      // two claps of lightning.
      {"media\\se_arc_kuttuki.aif",
       {{Wave::kNoise, 0, 0, Ms(60), 0.5, 30},
        {Wave::kSquare, 220, 180, Ms(80), 0.3, 20},
        {Wave::kNoise, 0, 0, Ms(120), 0.45, 12}}},
      {"media\\se_lsbs_shot10.aif", {{Wave::kSine, 300, 1500, Ms(220), 0.5, 8}}},
      {"media\\se_lsbs_shot11.aif", {{Wave::kSquare, 1200, 500, Ms(180), 0.35, 10}}},
      {"media\\se_tama_koware.aif",
       {{Wave::kNoise, 0, 0, Ms(30), 0.6, 50}, {Wave::kSine, 700, 200, Ms(150), 0.45, 10}}},
      {"media\\se_glass1.aif",
       {{Wave::kSine, 3200, 2600, Ms(90), 0.4, 20}, {Wave::kNoise, 0, 0, Ms(250), 0.35, 10}}},
      {"media\\se_thunder_06.aif", {{Wave::kNoise, 0, 0, Ms(600), 0.6, 4}}},
      {"media\\se_thunder_07.aif",
       {{Wave::kNoise, 0, 0, Ms(40), 0.65, 40}, {Wave::kNoise, 0, 0, Ms(450), 0.5, 5}}},
      // Its shots and hits: a bright zap, a dull deflection, two metal
      // clanks, a light and a heavy blow.
      {"media\\se_lsbs_shot1.aif", {{Wave::kSquare, 1800, 400, Ms(140), 0.4, 12}}},
      {"media\\se_lsbs_shot9.aif", {{Wave::kSine, 500, 350, Ms(160), 0.45, 14}}},
      {"media\\se_bullet_met4.aif",
       {{Wave::kSquare, 2400, 2200, Ms(30), 0.3, 40}, {Wave::kSine, 1500, 1300, Ms(120), 0.3, 20}}},
      {"media\\se_bullet_met5.aif",
       {{Wave::kSquare, 1900, 1700, Ms(30), 0.3, 40}, {Wave::kSine, 1100, 900, Ms(140), 0.3, 18}}},
      {"media\\se_las_dmgs01.aif",
       {{Wave::kNoise, 0, 0, Ms(50), 0.55, 30}, {Wave::kSine, 400, 200, Ms(120), 0.4, 14}}},
      {"media\\se_las_dmgl02.aif",
       {{Wave::kNoise, 0, 0, Ms(80), 0.6, 20}, {Wave::kSquare, 120, 50, Ms(300), 0.45, 6}}},
      // The patterns': a far rumble, a swish, two flybys, two barrage
      // blasts, a boom, a flash, an explosion and two charges.
      {"media\\se_thunder_01.aif", {{Wave::kNoise, 0, 0, Ms(900), 0.5, 3}}},
      {"media\\se_gls_tobi.aif",
       {{Wave::kNoise, 0, 0, Ms(220), 0.4, 10}, {Wave::kSine, 2000, 3000, Ms(80), 0.2, 20}}},
      {"media\\se_lsbs_mov1.aif", {{Wave::kSine, 200, 600, Ms(400), 0.45, 4}}},
      {"media\\se_lsbs_mov2.aif", {{Wave::kSine, 600, 180, Ms(400), 0.45, 4}}},
      {"media\\se_las_danmatuma03.aif",
       {{Wave::kSquare, 900, 300, Ms(90), 0.35, 16}, {Wave::kSquare, 900, 300, Ms(90), 0.35, 16}}},
      {"media\\se_las_danmatuma02.aif",
       {{Wave::kSquare, 700, 250, Ms(90), 0.35, 16}, {Wave::kSquare, 700, 250, Ms(90), 0.35, 16}}},
      {"media\\se_bobobo.aif",
       {{Wave::kSine, 70, 50, Ms(150), 0.6, 4},
        {Wave::kSine, 70, 50, Ms(150), 0.55, 4},
        {Wave::kSine, 70, 45, Ms(250), 0.5, 4}}},
      {"media\\se_flash.aif",
       {{Wave::kNoise, 0, 0, Ms(30), 0.5, 50}, {Wave::kSine, 4000, 2500, Ms(200), 0.25, 10}}},
      {"media\\se_lsbs_explosion.aif",
       {{Wave::kNoise, 0, 0, Ms(60), 0.65, 20}, {Wave::kNoise, 0, 0, Ms(700), 0.55, 4}}},
      {"media\\se_little_chrg_01.aif", {{Wave::kSine, 200, 1200, Ms(600), 0.35, 0}}},
      {"media\\se_little_chrg_03.aif", {{Wave::kSine, 300, 2000, Ms(900), 0.35, 0}}},
      // The roulette's: the stop's clunk and the wheel's whirr.
      {"media\\se_rrte_stop_01.aif",
       {{Wave::kSquare, 300, 250, Ms(40), 0.45, 30}, {Wave::kSine, 800, 800, Ms(250), 0.35, 8}}},
      {"media\\se_roulette_revol.aif",
       {{Wave::kSquare, 1000, 1000, Ms(25), 0.25, 60},
        {Wave::kSquare, 1000, 1000, Ms(25), 0.25, 60},
        {Wave::kSquare, 1000, 1000, Ms(25), 0.25, 60},
        {Wave::kSquare, 1000, 1000, Ms(25), 0.25, 60}}},
      // Its loops, held level: the finale's low hum, the roulette's wind, the
      // beam's charge and the orbit's drone.
      {"media\\se_lfe_loop.aif", {{Wave::kSine, 55, 55, Ms(500), 0.5, 0}}},
      {"media\\se_wind1.aif", {{Wave::kNoise, 0, 0, Ms(500), 0.3, 0}}},
      {"media\\se_engy_chrg_02.aif",
       {{Wave::kSquare, 110, 110, Ms(250), 0.25, 0}, {Wave::kSquare, 116, 116, Ms(250), 0.25, 0}}},
      {"media\\se_lsbs_mov3.aif",
       {{Wave::kSine, 180, 180, Ms(250), 0.4, 0}, {Wave::kSine, 190, 190, Ms(250), 0.4, 0}}},
  };
  return recipes;
}

std::vector<std::int16_t> Render(const std::vector<Segment>& segments) {
  std::vector<std::int16_t> out;
  std::uint32_t noise = 1;
  double phase = 0.0;
  const auto attack = static_cast<double>(Ms(2));
  for (const Segment& segment : segments) {
    for (std::uint32_t i = 0; i < segment.samples; ++i) {
      const double t = static_cast<double>(i) / kEffectSampleRate;
      const double along = static_cast<double>(i) / segment.samples;
      const double hz = segment.start_hz + (segment.end_hz - segment.start_hz) * along;
      phase += 2.0 * std::numbers::pi * hz / kEffectSampleRate;
      double value = 0.0;
      switch (segment.wave) {
        case Wave::kSine:
          value = std::sin(phase);
          break;
        case Wave::kSquare:
          value = std::sin(phase) >= 0.0 ? 1.0 : -1.0;
          break;
        case Wave::kNoise:
          noise = noise * 1103515245u + 12345u;
          value = static_cast<double>((noise >> 16) & 0x7FFF) / 16384.0 - 1.0;
          break;
      }
      // A short fade in and out keeps each segment from clicking.
      const double fade = std::min({1.0, i / attack, (segment.samples - i) / attack});
      const double level = segment.amplitude * std::exp(-segment.decay_per_second * t) * fade;
      out.push_back(static_cast<std::int16_t>(std::lround(std::clamp(value * level, -1.0, 1.0) * 32767.0)));
    }
  }
  return out;
}

}  // namespace

std::vector<SynthesisedEffect> SynthesiseEffects() {
  std::vector<SynthesisedEffect> effects;
  for (const EffectRecipe& recipe : EffectRecipes())
    effects.push_back({recipe.name, Render(recipe.segments)});
  return effects;
}

}  // namespace kwal::datagen
