#include "app/pause/pause_textures.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "app/pause/pause_draw_calls.h"
#include "app/shell/region_language.h"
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

bool ReadArchiveImage(std::string_view spelled, std::vector<std::uint8_t>* image) {
  const std::optional<std::filesystem::path> path = platform::ResolveDataPath(spelled);
  if (!path) return false;
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(*path, error);
  if (error) return false;
  if (size > kMaxPauseArchiveBytes) {
    platform::LogWarning("%.*s: %ju bytes is too large for the pause archive; not read",
                         static_cast<int>(spelled.size()), spelled.data(), size);
    return false;
  }
  return ReadFilePrefix(*path, static_cast<std::size_t>(size), *image) == FileReadStatus::kRead;
}

// Every scene change loads the textures again: a missing or damaged archive
// is reported the first time, not at every scene change.
void ReportOnce(const std::string& problem) {
  static std::string last_reported;
  if (problem == last_reported) return;
  last_reported = problem;
  platform::LogWarning("%s", problem.c_str());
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
  if (!ReadArchiveImage(choice.archive, &archive)) {
    ReportOnce("pause textures: cannot read the archive " + std::string(choice.archive));
    PointDefinitionsAtSlots();
    return;
  }
  std::string unread_members;
  for (int i = 0; i < kPauseSpriteCount; ++i) {
    const std::string_view member = PauseTextureMember(i, choice);
    std::vector<std::uint8_t> image;
    if (!KzReadArchiveMember(archive, member, &image)) {
      unread_members += ' ';
      unread_members += member;
      continue;
    }
    KzTextureImageSize = static_cast<std::int32_t>(image.size());
    KzTexture* loaded = KzLoadTextureImage(image.data(), member);
    static_cast<void>(KzFreeFileImage(&image));
    if (loaded == nullptr) continue;
    // Every scene change loads again; the slot gives back the reference it
    // held, so that the shared record is not kept alive by references
    // nobody will release.
    KzTexture* previous = g_slots[i];
    g_slots[i] = loaded;
    if (previous != nullptr) KzTextureRelease(previous);
  }
  if (!unread_members.empty()) {
    ReportOnce("pause textures: the archive " + std::string(choice.archive) +
               " is damaged or lacks its pictures:" + unread_members);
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
