#include "app/pause/pause_textures.h"

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "app/pause/pause_draw_calls.h"
#include "app/shell/region_language.h"
#include "engine/unusable_data_files.h"
#include "gamestate/file_read.h"
#include "platform/game_path.h"
#include "platform/log.h"
#include "render3d/texture_archive.h"
#include "render3d/texture_loaders.h"

namespace kwal {
namespace {

constexpr int kAnyLanguage = -1;

struct PauseArchiveRow {
  int region;
  int language;
  std::string_view archive;
  std::string_view confirmation_member;
};

constexpr PauseArchiveRow kPauseArchives[] = {
    {2, kAnyLanguage, ".//fs2//spr_pauseextras.zip", "resetframe.dds"},
    {1, kAnyLanguage, ".//fs2//spr_pauseextras_e.zip", "resetframe_e.dds"},
    {4, 1, ".//fs2//spr_pauseextras_e.zip", "resetframe_e.dds"},
    {4, 3, ".//fs2//spr_pauseextras_g.zip", "resetframe_g.dds"},
    {4, 4, ".//fs2//spr_pauseextras_f.zip", "resetframe_f.dds"},
    {4, 5, ".//fs2//spr_pauseextras_s.zip", "resetframe_s.dds"},
    {4, 6, ".//fs2//spr_pauseextras_i.zip", "resetframe_i.dds"},
};

struct PauseSpriteRow {
  std::int16_t width;
  std::int16_t height;
  std::string_view member;  // empty: the confirmation member of the archive
};

constexpr PauseSpriteRow kPauseSprites[kPauseSpriteCount] = {
    {512, 128, ""},
    {512, 128, "exitframe.dds"},
    {256, 32, "paselect.dds"},
};

// The pause archive is a few small pictures; anything far larger is not one.
constexpr std::uintmax_t kMaxPauseArchiveBytes = 32u << 20;

KzTexture* g_slots[kPauseSpriteCount] = {};
FreeSpritePart g_parts[kPauseSpriteCount] = {};
FreeSpriteDef g_definitions[kPauseSpriteCount] = {};

bool IsDefinition(int definition) { return definition >= 0 && definition < kPauseSpriteCount; }

// The archive's bytes; what is wrong with it when they cannot be had.
std::optional<std::string> ReadArchiveImage(std::string_view spelled, std::vector<std::uint8_t>* image) {
  const std::optional<std::filesystem::path> path = platform::ResolveDataPath(spelled);
  if (!path) return "it is not a name inside the data folder";
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(*path, error);
  if (error) return "it cannot be opened";
  if (size > kMaxPauseArchiveBytes) return "it is too large for the pause archive";
  if (ReadFilePrefix(*path, static_cast<std::size_t>(size), *image) != FileReadStatus::kRead) {
    return "it cannot be read";
  }
  return std::nullopt;
}

// Points each definition's single part at its slot's texture.
void PointDefinitionsAtSlots() {
  for (int i = 0; i < kPauseSpriteCount; ++i) {
    g_parts[i].width = kPauseSprites[i].width;
    g_parts[i].height = kPauseSprites[i].height;
    g_parts[i].texture = g_slots[i];
    g_definitions[i].width = kPauseSprites[i].width;
    g_definitions[i].height = kPauseSprites[i].height;
    g_definitions[i].part_count = 1;
    g_definitions[i].parts = &g_parts[i];
  }
}

}  // namespace

PauseArchiveChoice ChoosePauseArchive(int region, int language) {
  for (const PauseArchiveRow& row : kPauseArchives) {
    if (row.region == region && (row.language == kAnyLanguage || row.language == language)) {
      return {row.archive, row.confirmation_member};
    }
  }
  return {};
}

std::string_view PauseTextureMember(int definition, const PauseArchiveChoice& choice) {
  if (!IsDefinition(definition)) return {};
  return kPauseSprites[definition].member.empty() ? choice.confirmation_member
                                                  : kPauseSprites[definition].member;
}

PauseSpriteSize GetPauseSpriteSize(int definition) {
  if (!IsDefinition(definition)) return {0, 0};
  return {kPauseSprites[definition].width, kPauseSprites[definition].height};
}

void LoadPauseTextures() { LoadPauseTexturesFor(GetRegionCode(), GetLanguageCode()); }

void LoadPauseTexturesFor(int region, int language) {
  const PauseArchiveChoice choice = ChoosePauseArchive(region, language);
  std::vector<std::uint8_t> archive;
  if (choice.archive.empty()) {
    platform::LogDebug("pause textures: no archive for region %d, language %d", region, language);
    PointDefinitionsAtSlots();
    return;
  }
  // The pause and quit dialogs cannot be shown without their pictures: a
  // missing or damaged archive ends the run as the other sheets' do (every
  // scene change loads again; the file is reported once).
  if (const std::optional<std::string> problem = ReadArchiveImage(choice.archive, &archive)) {
    ReportUnusableDataFile(DataFileLabel(choice.archive), *problem);
    PointDefinitionsAtSlots();
    return;
  }
  std::string unusable_members;
  for (int i = 0; i < kPauseSpriteCount; ++i) {
    const std::string_view member = PauseTextureMember(i, choice);
    std::vector<std::uint8_t> image;
    if (!KzReadArchiveMember(archive, member, &image) || DdsImageProblem(image)) {
      unusable_members += unusable_members.empty() ? "\"" : ", \"";
      unusable_members.append(member).append("\"");
      // A slot whose member is unusable now stays empty: a picture an earlier
      // archive gave it would be shown in place of the one this archive lacks.
      if (g_slots[i] != nullptr) KzTextureRelease(g_slots[i]);
      g_slots[i] = nullptr;
      continue;
    }
    KzTextureImageSize = static_cast<std::int32_t>(image.size());
    KzTexture* loaded = KzLoadTextureImage(image.data(), member);
    static_cast<void>(KzFreeFileImage(&image));
    if (loaded == nullptr) continue;  // the device refused it (logged)
    // Every scene change loads again; the slot gives back the reference it
    // held, so that the shared record is not kept alive by references
    // nobody will release.
    KzTexture* previous = g_slots[i];
    g_slots[i] = loaded;
    if (previous != nullptr) KzTextureRelease(previous);
  }
  if (!unusable_members.empty()) {
    ReportUnusableDataFile(
        DataFileLabel(choice.archive),
        "its members " + unusable_members + " are missing or not pictures the game can load");
  }
  PointDefinitionsAtSlots();
}

void ReleasePauseTextures() {
  for (int i = 0; i < kPauseSpriteCount; ++i) {
    g_parts[i].texture = nullptr;
    KzTextureRelease(g_slots[i]);
    g_slots[i] = nullptr;
  }
}

KzTexture* GetPauseTexture(int definition) {
  return IsDefinition(definition) ? g_slots[definition] : nullptr;
}

const FreeSpriteDef* GetPauseSpriteDef(int definition) {
  return IsDefinition(definition) ? &g_definitions[definition] : nullptr;
}

void PutPauseSprite(int definition, std::uint16_t anchor_flags, float x, float y, float depth, int immediate,
                    float alpha) {
  if (!IsDefinition(definition) || g_parts[definition].texture == nullptr) return;
  GetPauseDrawCalls().put_sprite_def(immediate, anchor_flags, &g_definitions[definition], x, y, depth, 1.0f,
                                     1.0f, alpha);
}

}  // namespace kwal
