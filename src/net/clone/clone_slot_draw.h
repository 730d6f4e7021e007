#pragma once
// One clone's frame as the clone screens list them (the main menu, the slot
// change window, the search results): an empty frame for an empty record,
// else the sex icon, the name and the registration date under it, and the
// selection mark for the clone that plays against the player.

#include <string>
#include <vector>

#include "gamestate/player_data.h"

namespace kwal {

inline constexpr float kCloneSlotDepth = 0.0001f;

// The record's owner name, ended inside its field.
std::string CloneNameText(const CloneRecord& clone);
// "%04d/%02d/%02d" of the registration date.
std::string CloneDateText(const CloneRecord& clone);
// The rank mark of the record's score: "[ S ]" to "[ E ]", "[ - ]" outside.
std::string CloneRankText(const CloneRecord& clone);
// Every rank mark into the font cache or out of it.
void CacheCloneRankTexts(bool cache);

struct CloneSlotLook {
  bool selected = false;   // the selection mark
  bool show_rank = false;  // the search results add the rank
  float alpha = 1.0f;
};

// The frame's top left at (x, y), its texts centred on x + 28.
void DrawCloneSlot(const CloneRecord& clone, float x, float y, const CloneSlotLook& look);
// The pulsing cursor frame over a slot frame.
void DrawCloneSlotCursor(float x, float y, float pulse);

// Font-cache helpers for the names the screens list.
void CacheCloneText(const std::string& text);
void ReleaseCloneText(const std::string& text);
// The names of the current profile's clone slots first to last as they
// were cached, so that they are released as cached even after the slots
// changed.
class CloneNameCache {
 public:
  CloneNameCache(int first, int last);
  ~CloneNameCache();
  CloneNameCache(const CloneNameCache&) = delete;
  CloneNameCache& operator=(const CloneNameCache&) = delete;
  // The names as the slots hold them now.
  void Refresh();

 private:
  void Release();
  int first_;
  int last_;
  std::vector<std::string> names_;
};

}  // namespace kwal
