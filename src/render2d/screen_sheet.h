#pragma once
// The pattern every screen-sheet module follows: a constant texture table
// (one row per texture, each naming its archive and member), one texture
// slot per row, and a reference count. Acquire takes the companions first,
// then loads on the first reference; release unloads on the last and then
// gives the companions back. The load is eager (every row in table order,
// stopping at the first that fails) or lazy (slots emptied; each draw loads
// the rows it uses). A sheet counts as acquired even when its load failed:
// its draws skip whatever is missing.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "render3d/texture.h"

namespace kwal {

struct SheetRow {
  std::string_view archive;
  std::string_view texture;
};

enum class SheetLoadPolicy {
  kEager,
  // Eager, leaving rows that already hold a texture as they are.
  kEagerSkipFilled,
  kLazy,
};

struct SheetOptions {
  SheetLoadPolicy policy = SheetLoadPolicy::kLazy;
  // Sheets with a request entry drop every sheet's pending requests when
  // they unload, so that none is served into a slot being emptied.
  bool has_request_entry = false;
  void (*acquire_companions)() = nullptr;
  void (*release_companions)() = nullptr;
};

// A texture table built from row names: every texture is prefix + the row's
// name + suffix, in one archive.
class NamedSheetRows {
 public:
  NamedSheetRows(std::string_view archive, std::string_view prefix, std::span<const std::string_view> names,
                 std::string_view suffix);
  std::span<const SheetRow> rows() const { return rows_; }

 private:
  std::vector<std::string> textures_;
  std::vector<SheetRow> rows_;
};

class ScreenSheet {
 public:
  ScreenSheet(std::span<const SheetRow> rows, SheetOptions options);
  ScreenSheet(const ScreenSheet&) = delete;
  ScreenSheet& operator=(const ScreenSheet&) = delete;

  void Acquire();
  void Release();
  // Eager: false when a row failed (the rows before it stay loaded).
  bool Load();
  void Unload();

  // Loads the row now when its slot is empty; false when it stays empty or
  // the row is outside the table.
  bool LoadRow(int row);
  // The row's texture, loaded first when its slot is empty (null when it
  // cannot be loaded or the row is outside the table).
  KzTexture* Row(int row);
  // The row's slot as it is, without loading.
  KzTexture* Slot(int row) const;
  // `Request<Sheet>Texture`: a deferred request for the row when its slot is empty.
  void Request(int row);

  int32_t reference_count() const { return reference_count_; }
  int row_count() const { return static_cast<int>(rows_.size()); }
  const SheetRow& row_names(int row) const { return rows_[static_cast<size_t>(row)]; }
  int loaded_count() const;

 private:
  bool InTable(int row) const { return row >= 0 && row < row_count(); }

  std::span<const SheetRow> rows_;
  SheetOptions options_;
  int32_t reference_count_ = 0;
  std::vector<KzTexture*> slots_;
};

}  // namespace kwal
