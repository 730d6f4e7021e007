#pragma once
// The model group table: 120 model banks, each a contiguous range of model
// ids and of global texture indices, with two files in "MDL.AFS": a zip of
// the bank's textures and, right after it, a zip of its model images. Members
// are found by locators ":" offset "," size (lower-case hexadecimal) that
// follow one rule, shared with the data generator that lays the archives out
// (ModelMemberLocator, TextureMemberLocator).

#include <cstdint>
#include <string>

namespace kwal {

inline constexpr int32_t kModelGroupCount = 120;
inline constexpr int32_t kModelSlotCount = 5174;  // ids 0 .. 5173; 0 is a placeholder
inline constexpr int32_t kTextureSlotCount = 3126;
inline constexpr int32_t kCommonModelBank = 1;

struct ModelGroupRow {
  const char* name;
  uint16_t model_count;
  uint16_t texture_count;
};

// Rows 1 .. 120 (index 0 is unused).
const ModelGroupRow& GetModelGroupRow(int32_t group);

// `InitModelGroupTable`: the counts turned into first model ids (from 1) and
// first texture indices (from 0). Runs its work once; later calls do nothing.
void InitModelGroupTable();
int32_t FirstModelOfGroup(int32_t group);
int32_t LastModelOfGroup(int32_t group);
int32_t FirstTextureOfGroup(int32_t group);
int32_t LastTextureOfGroup(int32_t group);
// The bank of a model id (0 for model 0 and ids outside the table).
int32_t ModelBankOf(int32_t model);

// File indices in "MDL.AFS": the texture archive, and the model archive after it.
int32_t GroupTextureArchiveFile(int32_t group);
inline int32_t GroupModelArchiveFile(int32_t group) { return GroupTextureArchiveFile(group) + 1; }

// The member of the i-th model (texture) of a group: its local header lies at
// i x kMemberSpacing, and its locator names that offset plus 4 (the reader
// takes a header up to 4 bytes before the stated offset).
inline constexpr uint32_t kMemberSpacing = 0x4000;
std::string ModelMemberLocator(int32_t index_in_group);
inline std::string TextureMemberLocator(int32_t index_in_group) { return ModelMemberLocator(index_in_group); }
// The locator of a model id or a global texture index in its group's archive;
// ":dummy" for model 0.
std::string ModelLocator(int32_t model);
std::string TextureLocator(int32_t texture);
// The name a bank texture is loaded under, which the bank's models name in
// their stages: data root + "FS/" + "tex_" + group + ".zip/" + locator + ".dds".
std::string BankTextureName(int32_t group, int32_t texture);

}  // namespace kwal
