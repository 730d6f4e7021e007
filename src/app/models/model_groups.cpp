/*
 * Maps model and texture ids to groups, archive files and member locators. The table of counts is
 * the single source: InitModelGroupTable lays the groups end to end and records where each starts
 * and which group owns each id. The range and lookup functions reach that data through Built(),
 * which fills it on first use, so callers need no set-up call. Changing a count shifts the ids of
 * the groups after it.
 */
#include "app/models/model_groups.h"

#include <array>
#include <cstdio>

#include "app/loading/archive_files.h"

namespace kwal {

namespace {

// Rows 1 .. 120: {name, model count, texture count}. The counts of the rows
// the game names are the game's; the others are the demo data's, spread so
// that the totals come to 5,173 models and 3,126 textures.
constexpr ModelGroupRow kModelGroups[kModelGroupCount + 1] = {
    // clang-format off
    {"", 0, 0},
    {"common", 59, 1},
    {"item", 10, 20},
    {"game", 281, 66},
    {"name", 33, 27},
    {"baketu", 33, 27},
    {"bombe", 33, 27},
    {"capsule", 33, 27},
    {"danbol", 33, 27},
    {"drum", 33, 27},
    {"garasu", 33, 27},
    {"kibako", 33, 27},
    {"blod_ply", 149, 13},
    {"blod_pg", 33, 27},
    {"blod_pb", 33, 27},
    {"blod_pd", 33, 27},
    {"blod_pl", 33, 27},
    {"blod_po", 149, 13},
    {"blod_pp", 33, 27},
    {"blod_py", 33, 27},
    {"blod_ene", 78, 8},
    {"blod_eg", 78, 8},
    {"blod_eb", 33, 27},
    {"blod_ed", 33, 27},
    {"blod_el", 33, 27},
    {"blod_eo", 33, 27},
    {"blod_ep", 33, 27},
    {"blod_ey", 33, 27},
    {"gun_pf01", 33, 27},
    {"gun_pm01", 33, 27},
    {"gun_pm02", 33, 26},
    {"gun_pm03", 33, 26},
    {"gun_pm04", 33, 26},
    {"aim_enemy", 33, 26},
    {"stt", 33, 26},
    {"stg1", 33, 26},
    {"stg1_1", 33, 26},
    {"stg1_2", 33, 26},
    {"stg1_3", 33, 26},
    {"stg1_4", 33, 26},
    {"stg2", 33, 26},
    {"stg2_1", 33, 26},
    {"stg2_2", 33, 26},
    {"stg2_3", 33, 26},
    {"stg2_4", 33, 26},
    {"stg2_5", 33, 26},
    {"stg3_1", 33, 26},
    {"stg3_2", 33, 26},
    {"stg3_3", 33, 26},
    {"stg4_1", 33, 26},
    {"stg4_2", 33, 26},
    {"stg4_3", 33, 26},
    {"stg4_4", 33, 26},
    {"stg4_5", 33, 26},
    {"stg4_6", 32, 26},
    {"stg4_7", 32, 26},
    {"stg5_1", 32, 26},
    {"stg5_2", 32, 26},
    {"stg5_3", 32, 26},
    {"stg5_r", 32, 26},
    {"stg5_bs", 32, 26},
    {"ho2", 32, 26},
    {"end", 32, 26},
    {"stg7", 32, 26},
    {"stgi", 32, 26},
    {"stec", 32, 26},
    {"ste0", 32, 26},
    {"ste1", 32, 26},
    {"ste1_3", 32, 26},
    {"ste2", 32, 26},
    {"ste3", 32, 26},
    {"ste4", 32, 26},
    {"baiyou", 32, 26},
    {"htank", 32, 26},
    {"zm00", 1, 2},
    {"zm02", 32, 26},
    {"zm04", 32, 26},
    {"zm06", 32, 26},
    {"zm07", 32, 26},
    {"zm08", 32, 26},
    {"zm09", 32, 26},
    {"zm10", 32, 26},
    {"zmsi", 32, 26},
    {"stg2zm99", 32, 26},
    {"kzm99", 32, 26},
    {"zc02", 32, 26},
    {"zc03", 32, 26},
    {"zc04", 32, 26},
    {"zs01", 32, 26},
    {"zs02", 32, 26},
    {"zs03", 32, 26},
    {"zs03y", 32, 26},
    {"zs04", 32, 26},
    {"zl03", 32, 26},
    {"zlsi", 32, 26},
    {"zb01", 32, 26},
    {"zb02", 32, 26},
    {"zb03", 32, 26},
    {"zb05", 828, 126},
    {"ze02", 32, 26},
    {"zesi", 32, 26},
    {"pf01", 32, 26},
    {"pm01", 32, 26},
    {"pm02", 32, 26},
    {"pm03", 32, 26},
    {"pm04", 32, 26},
    {"pm06", 32, 26},
    {"pc03", 32, 26},
    {"px00", 5, 5},
    {"pp01", 32, 26},
    {"pp02", 32, 26},
    {"plasma", 32, 26},
    {"bump", 32, 26},
    {"test", 32, 26},
    {"name_pal", 32, 26},
    {"kwal_extra", 32, 26},
    {"kwal_backpack", 32, 26},
    {"kwal_item", 32, 26},
    {"kwal_wordbox", 32, 26},
    {"kwal_tutorial", 32, 26},
    {"kwal_bakudan", 1, 8},
    // clang-format on
};

constexpr int32_t CountModels() {
  int32_t total = 0;
  for (const ModelGroupRow& row : kModelGroups) total += row.model_count;
  return total;
}
constexpr int32_t CountTextures() {
  int32_t total = 0;
  for (const ModelGroupRow& row : kModelGroups) total += row.texture_count;
  return total;
}
// Model ids start at 1, so the slot count is one more than the 5173 models; texture ids start at 0
// and need no spare slot. A count edited without its total stops the build here.
static_assert(CountModels() == kModelSlotCount - 1);
static_assert(CountTextures() == kTextureSlotCount);

struct GroupRanges {
  bool built = false;
  // Index 0 is unused and the entry after the last group holds the end, so a group's last id can
  // be read from its successor's first.
  std::array<int32_t, kModelGroupCount + 2> first_model{};
  std::array<int32_t, kModelGroupCount + 2> first_texture{};
  std::array<uint8_t, kModelSlotCount> bank_of_model{};
  std::array<uint8_t, kTextureSlotCount> bank_of_texture{};
};

GroupRanges& Ranges() {
  static GroupRanges ranges;
  return ranges;
}

const GroupRanges& Built() {
  InitModelGroupTable();
  return Ranges();
}

bool IsGroup(int32_t group) { return group >= 1 && group <= kModelGroupCount; }

}  // namespace

// A number that is no group gets row 0, with an empty name and zero counts.
const ModelGroupRow& GetModelGroupRow(int32_t group) { return kModelGroups[IsGroup(group) ? group : 0]; }

void InitModelGroupTable() {
  GroupRanges& ranges = Ranges();
  if (ranges.built) return;
  // Id 0 is left out, so group 1 has models 1 to 59 and group 2 begins at 60.
  int32_t model = 1;
  int32_t texture = 0;
  for (int32_t g = 1; g <= kModelGroupCount; ++g) {
    ranges.first_model[g] = model;
    ranges.first_texture[g] = texture;
    for (int32_t i = 0; i < kModelGroups[g].model_count; ++i)
      ranges.bank_of_model[model++] = static_cast<uint8_t>(g);
    for (int32_t i = 0; i < kModelGroups[g].texture_count; ++i) {
      ranges.bank_of_texture[texture++] = static_cast<uint8_t>(g);
    }
  }
  // Closes the last group: the model cursor stands at 5174 here, which makes its last model 5173.
  ranges.first_model[kModelGroupCount + 1] = model;
  ranges.first_texture[kModelGroupCount + 1] = texture;
  ranges.built = true;
}

int32_t FirstModelOfGroup(int32_t group) { return IsGroup(group) ? Built().first_model[group] : 0; }
// Group 2 ends at 69, one before group 3's first model, 70. For a number that is no group the pair
// is 0 and -1, so a loop from first to last does not run.
int32_t LastModelOfGroup(int32_t group) { return IsGroup(group) ? Built().first_model[group + 1] - 1 : -1; }
int32_t FirstTextureOfGroup(int32_t group) { return IsGroup(group) ? Built().first_texture[group] : 0; }
int32_t LastTextureOfGroup(int32_t group) {
  return IsGroup(group) ? Built().first_texture[group + 1] - 1 : -1;
}

// Returns 0, which is no bank, for id 0 and for ids outside the table.
int32_t ModelBankOf(int32_t model) {
  return model > 0 && model < kModelSlotCount ? Built().bank_of_model[model] : 0;
}

// Group 1 uses files 0 and 1 and group 2 files 176 and 177; the demo data
// puts the other groups' pairs from file 2 on, around those two.
int32_t GroupTextureArchiveFile(int32_t group) {
  if (group == 1) return 0;
  if (group == 2) return 176;
  if (!IsGroup(group)) return -1;
  const int32_t file = 2 * (group - 2);
  // Steps over the pair that group 2 holds: group 89 gets 174, while group 90 would get 176 and is
  // moved to 178.
  return file >= 176 ? file + 2 : file;
}

std::string ModelMemberLocator(int32_t index_in_group) {
  char text[32];
  // Both numbers are written in hexadecimal: the member's offset, 4 past a multiple of the
  // spacing, and the spacing itself.
  std::snprintf(text, sizeof(text), ":%x,%x", static_cast<unsigned>(index_in_group) * kMemberSpacing + 4,
                static_cast<unsigned>(kMemberSpacing));
  return text;
}

std::string ModelLocator(int32_t model) {
  if (model <= 0 || model >= kModelSlotCount) return ":dummy";
  // Locators count from the start of the group, so model 60, the first of group 2, has index 0.
  return ModelMemberLocator(model - FirstModelOfGroup(ModelBankOf(model)));
}

std::string TextureLocator(int32_t texture) {
  if (texture < 0 || texture >= kTextureSlotCount) return ":dummy";
  const int32_t group = Built().bank_of_texture[texture];
  return TextureMemberLocator(texture - FirstTextureOfGroup(group));
}

// `texture` is an id across the whole table, while `group` only supplies the archive name. The two
// must belong together, because the locator is worked out from the texture's own group; texture
// 426 goes with group 17.
std::string BankTextureName(int32_t group, int32_t texture) {
  return std::string(kDataRoot) + "FS/tex_" + GetModelGroupRow(group).name + ".zip/" +
         TextureLocator(texture) + ".dds";
}

}  // namespace kwal
