/*
 * Keeps one texture slot per table row and fills it by an eager load, by a draw that asks for the
 * row, or by a deferred request. Acquire and Release count the users and must be paired, while Row
 * loads on demand under every policy, even before the first Acquire. Slots own their texture
 * references, which Unload or a replacing load gives back. The table itself is only viewed and
 * must outlive the sheet.
 */
#include "render2d/screen_sheet.h"

#include "render2d/sheet_requests.h"
#include "render3d/texture_loaders.h"

namespace kwal {

NamedSheetRows::NamedSheetRows(std::string_view archive, std::string_view prefix,
                               std::span<const std::string_view> names, std::string_view suffix) {
  textures_.reserve(names.size());
  for (std::string_view name : names) {
    std::string texture(prefix);
    texture += name;
    texture += suffix;
    textures_.push_back(std::move(texture));
  }
  // Views into the strings only once they no longer move.
  rows_.reserve(names.size());
  // The archive name is kept as the caller's view, so its characters must outlive this object. The
  // texture views point into textures_, which must not change from here on.
  for (const std::string& texture : textures_) rows_.push_back({archive, texture});
}

// The slots get their final size here. Request hands out their addresses, so the vector must not
// be resized later.
ScreenSheet::ScreenSheet(std::span<const SheetRow> rows, SheetOptions options)
    : rows_(rows), options_(options), slots_(rows.size(), nullptr) {}

void ScreenSheet::Acquire() {
  // Companions are taken on every call, not just the first, to match Release, which gives them
  // back on every call.
  if (options_.acquire_companions != nullptr) options_.acquire_companions();
  if (reference_count_ > 0) {
    ++reference_count_;
    return;
  }
  static_cast<void>(Load());
  reference_count_ = 1;
}

void ScreenSheet::Release() {
  --reference_count_;
  if (reference_count_ <= 0) {
    Unload();
    // Puts the count back to 0 after a Release without an Acquire, so the next Acquire still
    // counts as the first and loads.
    reference_count_ = 0;
  }
  if (options_.release_companions != nullptr) options_.release_companions();
}

bool ScreenSheet::Load() {
  if (options_.policy == SheetLoadPolicy::kLazy) {
    // A slot filled by a draw before the first acquire is given back, not
    // forgotten: its reference would otherwise never be released.
    for (KzTexture*& slot : slots_) {
      if (slot != nullptr) KzTextureRelease(slot);
      slot = nullptr;
    }
    return true;
  }
  for (int row = 0; row < row_count(); ++row) {
    if (options_.policy == SheetLoadPolicy::kEagerSkipFilled && slots_[static_cast<size_t>(row)] != nullptr) {
      continue;
    }
    KzTexture*& slot = slots_[static_cast<size_t>(row)];
    KzTexture* loaded =
        LoadTextureFile(rows_[static_cast<size_t>(row)].archive, rows_[static_cast<size_t>(row)].texture);
    // A load over a filled slot gives the old reference back instead of losing it.
    if (slot != nullptr) KzTextureRelease(slot);
    slot = loaded;
    // The failed row is left null and the rows after it are not tried, but a draw can still load
    // each of them through Row.
    if (slot == nullptr) return false;
  }
  return true;
}

void ScreenSheet::Unload() {
  if (options_.has_request_entry) ClearTextureRequests();
  for (KzTexture*& slot : slots_) {
    if (slot != nullptr) KzTextureRelease(slot);
    slot = nullptr;
  }
}

// A failed load leaves the slot null, so nothing remembers the failure and each later call tries
// the file again.
bool ScreenSheet::LoadRow(int row) {
  if (!InTable(row)) return false;
  KzTexture*& slot = slots_[static_cast<size_t>(row)];
  if (slot == nullptr) {
    slot = LoadTextureFile(rows_[static_cast<size_t>(row)].archive, rows_[static_cast<size_t>(row)].texture);
  }
  return slot != nullptr;
}

KzTexture* ScreenSheet::Row(int row) { return LoadRow(row) ? slots_[static_cast<size_t>(row)] : nullptr; }

KzTexture* ScreenSheet::Slot(int row) const {
  return InTable(row) ? slots_[static_cast<size_t>(row)] : nullptr;
}

void ScreenSheet::Request(int row) {
  if (!InTable(row)) return;
  const SheetRow& names = rows_[static_cast<size_t>(row)];
  // Passes the slot's address, not its content, so that the texture can be put there later.
  RequestSheetTexture(names.archive, &slots_[static_cast<size_t>(row)], names.texture);
}

int ScreenSheet::loaded_count() const {
  int count = 0;
  for (const KzTexture* slot : slots_) count += slot != nullptr ? 1 : 0;
  return count;
}

}  // namespace kwal
