/*
 * Turns a clone record into short texts and draws them with its icon in a slot frame, and keeps
 * such texts in the font cache. Screens cache the texts before drawing and release the same
 * strings afterwards. CloneNameCache does this for a range of slots by holding its own copies, so
 * a record may change between the two calls.
 */
#include "net/clone/clone_slot_draw.h"

#include <cstdio>
#include <cstring>

#include "gamestate/ability_rating.h"
#include "gamestate/clone_record_layout.h"
#include "gamestate/clone_slots.h"
#include "render2d/chara_icon_sheet.h"
#include "render2d/font_module.h"
#include "render2d/menu_sheet.h"

namespace kwal {
namespace {

using namespace clone_layout;

constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kYellow = 0xFFFFFF00;
constexpr float kIconScale = 0.75f;
constexpr const char* kRankTexts[] = {"[ S ]", "[ A ]", "[ B ]", "[ C ]", "[ D ]", "[ E ]"};
constexpr const char* kNoRankText = "[ - ]";

// Replaces the top byte and keeps the colour: white at 0.5 becomes 0x7FFFFFFF, as 127.5 is cut to
// 127. Alpha must lie in 0 to 1, since the mask wraps larger values instead of clamping them.
std::uint32_t WithAlpha(std::uint32_t argb, float alpha) {
  const auto a = static_cast<std::uint32_t>(alpha * 255.0f) & 0xFF;
  return (argb & 0x00FFFFFF) | (a << 24);
}

}  // namespace

// The bounded length matters for a name that fills its field with no zero byte behind it.
std::string CloneNameText(const CloneRecord& clone) {
  const char* name = reinterpret_cast<const char*>(clone.bytes + kName);
  return std::string(name, strnlen(name, kNameMaxLength));
}

std::string CloneDateText(const CloneRecord& clone) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d/%02d/%02d", Load<std::uint16_t>(clone, kRegYear), clone.bytes[kRegMonth],
                clone.bytes[kRegDay]);
  return text;
}

// The range check guards the table, which has entries for ranks 0 to 5.
std::string CloneRankText(const CloneRecord& clone) {
  const int rank = ScoreToRank(Load<float>(clone, kScore));
  return rank >= 0 && rank < 6 ? kRankTexts[rank] : kNoRankText;
}

void CacheCloneRankTexts(bool cache) {
  for (const char* text : kRankTexts) cache ? CacheCloneText(text) : ReleaseCloneText(text);
  cache ? CacheCloneText(kNoRankText) : ReleaseCloneText(kNoRankText);
}

void DrawCloneSlot(const CloneRecord& clone, float x, float y, const CloneSlotLook& look) {
  DrawMenuMesB(x - 4.0f, y - 4.0f, 64.0f, 96.0f, kCloneSlotDepth, look.alpha);
  // An empty record ends here with icon 0, before its name, date or selection is looked at.
  if (clone.bytes[kInUse] == 0) {
    DrawCharaIcon(0, x + 4.0f, y + 4.0f, kCloneSlotDepth, kIconScale);
    return;
  }
  DrawCharaIcon(clone.bytes[kSex] == 1 ? 2 : 1, x + 4.0f, y + 4.0f, kCloneSlotDepth, kIconScale);
  const std::uint32_t white = WithAlpha(kWhite, look.alpha);
  // x + 28 is the middle of the frame, which starts at x - 4 and is 64 wide.
  FontDrawStringCentered(white, static_cast<int>(x + 28.0f), static_cast<int>(y + 57.0f), kCloneSlotDepth, 10, 10,
                         CloneNameText(clone).c_str());
  FontDrawStringCentered(white, static_cast<int>(x + 28.0f), static_cast<int>(y + 70.0f), kCloneSlotDepth, 12, 12,
                         CloneDateText(clone).c_str());
  if (look.show_rank) {
    FontDrawStringCentered(WithAlpha(kYellow, look.alpha), static_cast<int>(x + 28.0f),
                           static_cast<int>(y + 84.0f), kCloneSlotDepth, 12, 12, CloneRankText(clone).c_str());
  }
  if (look.selected) DrawMenuCursorArrow(3, x + 60.0f, y + 20.0f, look.alpha, kCloneSlotDepth, 0);
}

void DrawCloneSlotCursor(float x, float y, float pulse) {
  // Reaches 2 pixels beyond the slot frame on each side; a pulse from 0 to 1 gives alpha 0.4 to 1,
  // so the cursor never fades out fully.
  DrawMenuSelectBar(x - 6.0f, y - 6.0f, 68.0f, 100.0f, kCloneSlotDepth, 0.4f + 0.6f * pulse);
}

// Empty text is skipped here and in ReleaseCloneText alike, which keeps the two calls paired.
void CacheCloneText(const std::string& text) {
  if (text.empty()) return;
  FontCacheString(0, text.c_str(), false);
  FontUpdateTexture(0);
}

void ReleaseCloneText(const std::string& text) {
  if (!text.empty()) FontReleaseString(0, text.c_str());
}

CloneNameCache::CloneNameCache(int first, int last) : first_(first), last_(last) { Refresh(); }

CloneNameCache::~CloneNameCache() { Release(); }

// Clearing the list after the release keeps a later Refresh or the destructor from releasing the
// same names again.
void CloneNameCache::Release() {
  for (const std::string& name : names_) ReleaseCloneText(name);
  names_.clear();
}

void CloneNameCache::Refresh() {
  Release();
  for (int slot = first_; slot <= last_; ++slot) {
    const CloneRecord* clone = GetCurrentCloneRecord(slot);
    // A slot without a record adds an empty string, which caching and releasing both pass over.
    names_.push_back(clone != nullptr ? CloneNameText(*clone) : std::string());
    CacheCloneText(names_.back());
  }
}

}  // namespace kwal
