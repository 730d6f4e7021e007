#pragma once
// `WordListSlots`: the seven word lists held during play. A typing target
// names the slot it takes its words from by its word-list kind:
//   0  the stage's general list, chosen by word level within two bounds
//   1  the mode list (a second general list by level, or the word mode's list)
//   2 to 6  fix_01 to fix_05, loaded at start-up and kept
// Levels pick list names; a slot is reloaded only when its name changes.

#include <array>
#include <memory>
#include <string_view>

#include "typing/word_file.h"
#include "typing/word_list_names.h"
#include "typing/word_services.h"

namespace kwal {

inline constexpr int kWordListSlotCount = 7;
inline constexpr int kGeneralWordSlot = 0;
inline constexpr int kModeWordSlot = 1;
inline constexpr int kFirstFixedWordSlot = 2;

// The modes of `SetWordListLevel`.
inline constexpr int kSetWordLevel = 0;
inline constexpr int kSetWordLevelHighest = 2;  // slot 0: highest name index; others: level at most
inline constexpr int kSetWordLevelLowest = 3;   // slot 0: lowest name index; others: level at least

// Word modes (the selection state's; `EnsureWordList` falls back by them).
inline constexpr int kWordModeNormal = 0;
inline constexpr int kWordModeMulti = 1;
inline constexpr int kWordModeZoom = 3;
inline constexpr int kWordModeQuiz = 4;
inline constexpr int kWordModeStaffRoll = 5;

// Where lists come from: the sealed word files of the data folder in the
// game, lists made in memory in tests.
class WordFileSource {
 public:
  virtual ~WordFileSource() = default;
  // The list at `path` ("word/fix_01.bin"); null when it cannot be used.
  virtual std::unique_ptr<WordList> Load(std::string_view path) = 0;
};

class SealedWordFileSource : public WordFileSource {
 public:
  std::unique_ptr<WordList> Load(std::string_view path) override { return LoadWordFile(path).list; }
};

class WordListSlots {
 public:
  WordListSlots(WordFileSource& source, WordRecordServices& services);

  void SetServices(WordRecordServices& services) { services_ = &services; }

  // The list in the slot; null when empty or for a slot outside 0 to 6.
  const WordList* List(int slot) const;
  int Level(int slot) const;
  // The name index the slot was last loaded by level or index (-1 none).
  int LoadedIndex(int slot) const;
  int LowestGeneralIndex() const { return lowest_general_; }
  int HighestGeneralIndex() const { return highest_general_; }

  // `GetWordListCount`: the record count in the header of the slot's list.
  int GetWordListCount(int slot) const;
  // `GetGeneralWordListIndex`: slot 0's loaded name index.
  int GetGeneralWordListIndex() const { return LoadedIndex(kGeneralWordSlot); }

  // `PreloadFixedWordFiles`: fix_01 to fix_05 into slots 2 to 6, every level
  // and loaded index -1.
  void PreloadFixedWordFiles();
  // `FreeWordLists`: every slot empty, levels and loaded indexes -1.
  void FreeWordLists();

  // `SetWordListLevel`: sets a level or a level bound and reloads the slot
  // when the chosen name changes.
  void SetWordListLevel(int mode, int slot, int value);
  // `ResetWordLevels`: slot 0 bounded to general_020..general_210 at the
  // stage's word level, slot 1 at level 10.
  void ResetWordLevels();
  // `LoadWordListFile`: the list `name_index` into the slot.
  void LoadWordListFile(int slot, int name_index);
  // `LoadWordListAtRandomLevel`: a general list of a level between low and
  // high (standard generator).
  void LoadWordListAtRandomLevel(int slot, int low, int high);
  // `EnsureWordList`: when the slot is empty, the word mode's default list
  // or the first list of the name table that has words; the level record
  // stays. True when the slot holds a list with words.
  bool EnsureWordList(int slot, int word_mode);

 private:
  struct Slot {
    std::unique_ptr<WordList> list;
    int level = -1;
    int loaded_index = -1;
  };

  // Replaces the slot's list by the named one (empty when it can't be read).
  void LoadNamed(Slot& slot, std::string_view list_name);
  Slot* SlotAt(int slot);

  WordFileSource* source_;
  WordRecordServices* services_;
  std::array<Slot, kWordListSlotCount> slots_;
  int lowest_general_ = kFirstGeneralListIndex;
  int highest_general_ = kLastGeneralListIndex;
};

// The game's slots, reading the sealed word files of the data folder.
WordListSlots& GetWordListSlots();

// The free functions the rest of the game calls, over the game's slots.
void PreloadFixedWordFiles();  // also empties the used first keys
void FreeWordLists();          // likewise
void SetWordListLevel(int mode, int slot, int value);
void ResetWordLevels();
void LoadWordListFile(int slot, int name_index);
void LoadWordListAtRandomLevel(int slot, int low, int high);
bool EnsureWordList(int slot);  // by the current word mode
int GetGeneralWordListIndex();
int GetWordListCount(int slot);

// `SetWordDisplayFlag`: set by the script's word-display opcode, cleared at
// stage start, read by the stage-object code.
void SetWordDisplayFlag(int value);
int GetWordDisplayFlag();

}  // namespace kwal
