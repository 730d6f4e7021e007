#pragma once
// `SequentialWordBoxClass` (box type 8): a word and its key string written at
// places its user sets, with no frame and no layout of its own. Only the
// box whose owner's id the manager was given (`SetWordBoxMgrParam`) can be
// locked on. Its key flashes live in a second animation list, placed from
// the key string's place.

#include <cstdint>

#include "typing/single_word_box.h"
#include "typing/word_box_anime.h"

namespace kwal {

class SequentialWordBoxClass : public SingleWordBoxClass {
 public:
  SequentialWordBoxClass();
  ~SequentialWordBoxClass() override;

  void DrawWord() override;
  void DrawSpelling() override;
  void DrawShown() override;
  // The state steps only: opening to shown at once, finishing to finished
  // once no shatter runs.
  void Ctrl() override;
  void Put() override;
  // Its own Put draws all it shows; nothing is drawn ahead.
  void PrepareTextTexture(BoxTextureTarget&) override {}
  // A finish counts as side 0's key; a key adds a flash; nothing else shows.
  void React(int kind, int side) override;
  void CancelReaction(int kind, int side) override;
  void Invalidate() override;
  void Restore() override;

  // Where the word and the key string are written.
  float text_x = 0.0f;
  float text_y = 0.0f;
  float keys_x = 0.0f;
  float keys_y = 0.0f;
  WordBoxAnimeMgrClass key_animes;
};

}  // namespace kwal
