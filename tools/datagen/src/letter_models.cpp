/*
 * Turns small dot-pattern glyphs into block models and gives them their bank ids. GlyphModel
 * builds the geometry for both public functions, which share the letter patterns but number them
 * differently. LetterModels derives each id from the character itself, while NameEntryKeyModels
 * counts upwards in table order. Reordering the letters in the table therefore leaves the first
 * set's ids alone but changes the second's.
 */
#include "letter_models.h"

#include <array>
#include <utility>

#include "demo_models.h"

namespace kwal::datagen {
namespace {

// Each pattern string must hold at least kColumns characters, since GlyphModel reads that many
// from it unchecked.
constexpr int kColumns = 5;
constexpr int kRows = 7;
// Side of one grid cell in model units: a full glyph is 5 * 0.3 = 1.5 wide and 7 * 0.3 = 2.1 high.
constexpr float kCell = 0.3f;
constexpr float kDepth = 0.4f;

using Glyph = std::array<const char*, kRows>;

// The project's own 5 x 7 block letters, top row first.
const std::pair<char, Glyph> kGlyphs[] = {
    {'-', {".....", ".....", ".....", "#####", ".....", ".....", "....."}},
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"####.", "....#", "....#", ".###.", "....#", "....#", "####."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {'6', {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}},
    {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."}},
    {'A', {"..#..", ".#.#.", "#...#", "#...#", "#####", "#...#", "#...#"}},
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'D', {"###..", "#..#.", "#...#", "#...#", "#...#", "#..#.", "###.."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'I', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'J', {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'N', {"#...#", "#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."}},
    {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
};

// The name entry's keys beyond the letters: the four signs, delete (an
// arrow pointing left) and end (a hooked return arrow).
const std::pair<char, Glyph> kNameKeyGlyphs[] = {
    {'.', {".....", ".....", ".....", ".....", ".....", ".##..", ".##.."}},
    {'-', {".....", ".....", ".....", "#####", ".....", ".....", "....."}},
    {'?', {".###.", "#...#", "....#", "...#.", "..#..", ".....", "..#.."}},
    {'!', {"..#..", "..#..", "..#..", "..#..", "..#..", ".....", "..#.."}},
    {'<', {".....", "..#..", ".#...", "#####", ".#...", "..#..", "....."}},
    {'>', {"....#", "....#", "..#.#", ".#..#", "#####", ".#...", "..#.."}},
};

constexpr Glyph kStartArrow = {"#....", "###..", "#####", "#####", "#####", "###..", "#...."};
// The one lit cell, row 3 and column 2, becomes a box from x -0.15 to 0.15 and y 0.9 to 1.2, so it
// floats at mid-height and does not stand on the ground.
constexpr Glyph kSeparateGlyph = {".....", ".....", ".....", "..#..", ".....", ".....", "....."};

// The glyph's lit cells as one box per horizontal run, centred on x and
// standing on y = 0.
ModelSource GlyphModel(const std::string& name, const Glyph& glyph, const std::string& texture) {
  ModelSource model;
  model.name = name;
  MeshSource mesh;
  mesh.name = name;
  mesh.texture = texture;
  mesh.material.Diffuse = {1.0f, 0.85f, 0.3f, 1};
  mesh.material.Ambient = {0.8f, 0.7f, 0.3f, 1};
  // Bright in an unlit stage as well.
  mesh.material.Emissive = {0.7f, 0.55f, 0.15f, 1};
  // The boxes of all rows gather in this one group, so a glyph is a single mesh with a single
  // material.
  GroupSource group;
  for (int row = 0; row < kRows; ++row) {
    const std::string line = glyph[static_cast<std::size_t>(row)];
    // The loop header has no increment: the body steps one column over an unlit cell, or jumps to
    // the end of a run.
    for (int column = 0; column < kColumns;) {
      if (line[static_cast<std::size_t>(column)] != '#') {
        ++column;
        continue;
      }
      // `end` stops one past the last lit cell. For "##.##" the first run is columns 0 to 2 and
      // the second 3 to 5, giving two boxes.
      int end = column;
      while (end < kColumns && line[static_cast<std::size_t>(end)] == '#') ++end;
      // Halving by 2.0f keeps the middle at column 2.5; integer division would shift the glyph
      // half a cell. A full row runs from -0.75 to 0.75.
      const float left = (static_cast<float>(column) - kColumns / 2.0f) * kCell;
      const float right = (static_cast<float>(end) - kColumns / 2.0f) * kCell;
      // Row 0 is the top of the pattern while y grows upwards, so the row is counted down from
      // kRows: row 0 tops out at 2.1, and row 6 spans 0.3 down to 0.
      const float top = static_cast<float>(kRows - row) * kCell;
      const GroupSource run = BoxGroup({left, top - kCell, -kDepth / 2}, {right, top, kDepth / 2});
      // Must be read before the insertion below. The run's indices count from its own first
      // vertex, so each is raised by the number of vertices already in the group; without that,
      // every box would refer to the first one's vertices. The indices are 16 bits wide, which
      // limits how many vertices a group can address.
      const auto base = static_cast<uint16_t>(group.vertices.size());
      group.vertices.insert(group.vertices.end(), run.vertices.begin(), run.vertices.end());
      for (uint16_t index : run.indices) group.indices.push_back(static_cast<uint16_t>(base + index));
      column = end;
    }
  }
  mesh.groups.push_back(std::move(group));
  model.meshes.push_back(std::move(mesh));
  return model;
}

// Relies on ASCII codes: '0' is 48 and gives 4, '9' gives 13, 'A' is 65 and gives 14, 'Z' gives
// 39. Only characters of kGlyphs are meant to come here; others would get an id too, possibly one
// already taken.
int32_t LetterModelId(char c) { return c == '-' ? 1 : c <= '9' ? c - 44 : c - 51; }

}  // namespace

std::vector<BankModel> LetterModels(const std::string& texture) {
  std::vector<BankModel> models;
  for (const auto& [c, glyph] : kGlyphs) {
    models.push_back({LetterModelId(c), GlyphModel(std::string("letter_") + c, glyph, texture)});
  }
  // These two ids are fixed and lie above 39, the highest a letter gets, so they cannot collide
  // with the table's.
  models.push_back({kDemoStartObjectModel, GlyphModel("start_arrow", kStartArrow, texture)});
  models.push_back({kDemoSeparateGlyphModel, GlyphModel("separate_glyph", kSeparateGlyph, texture)});
  return models;
}

std::vector<BankModel> NameEntryKeyModels(const std::string& texture) {
  std::vector<BankModel> models;
  int32_t id = kDemoFirstNameKeyModel;
  for (const auto& [c, glyph] : kGlyphs) {
    // Skips the digits and the '-' of the shared table. They would use up ids and push the later
    // keys out of place; the dash key comes from kNameKeyGlyphs instead.
    if (c < 'A' || c > 'Z') continue;
    models.push_back({id++, GlyphModel(std::string("name_key_") + c, glyph, texture)});
  }
  // Matched to kNameKeyGlyphs by position, so both lists need the same order and length; a glyph
  // without a name here would read past the array.
  const char* const names[] = {"dot", "dash", "question", "exclamation", "delete", "end"};
  int name = 0;
  for (const auto& [c, glyph] : kNameKeyGlyphs) {
    // The count carries on from the letters: A to Z took 351 to 376, so the dot gets 377 and the
    // end key 382.
    models.push_back({id++, GlyphModel(std::string("name_key_") + names[name++], glyph, texture)});
  }
  return models;
}

}  // namespace kwal::datagen
