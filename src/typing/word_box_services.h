#pragma once
// What a typing target (ColliObjTask) asks of word selection and the word-box
// manager. The calls go to the installed WordBoxServices; until the word-box
// manager installs itself, a STAND-IN answers as the game does while no manager
// exists: no box is registered (id -1), and every box call does nothing.
//
// Tests install their own services to watch the calls.

#include "typing/word_entry.h"

namespace kwal {

class ColliObjTask;

class WordBoxServices {
 public:
  virtual ~WordBoxServices() = default;

  virtual bool WordBoxManagerExists() = 0;
  // Loads the word list of the kind when needed and picks a word into the entry.
  virtual void PickWordForTarget(WordEntry* entry, int kind) = 0;
  // Gives the entry's word back to its list and clears both words.
  virtual void ReleaseTargetWord(WordEntry* entry) = 0;
  // Gives the entry's word back and picks a new one of the same kind.
  virtual void RepickTargetWord(int kind, WordEntry* entry) = 0;
  // A new box for the target from its word entry; -1 without a manager or entry.
  virtual int RegisterWordBox(ColliObjTask* target, WordEntry* entry) = 0;
  // Unregisters or registers the box's display strings with the font manager.
  virtual void ReleaseWordBoxText(int id) = 0;
  virtual void AcquireWordBoxText(int id) = 0;
  // The box is shown from the start again.
  virtual void RestartWordBox(int id) = 0;
  // The box plays its closing reaction.
  virtual void FinishWordBox(int id) = 0;
  // Releases the box's text, drops the targets pointing at it, deletes it.
  virtual void RemoveWordBox(int id) = 0;
  // Removes every reference of the manager to the target.
  virtual void UnlinkWordBoxTarget(ColliObjTask* target) = 0;
};

// Null goes back to the stand-in. The caller keeps `services` alive while installed.
void InstallWordBoxServices(WordBoxServices* services);

bool WordBoxManagerExists();
void PickWordForTarget(WordEntry* entry, int kind);
void ReleaseTargetWord(WordEntry* entry);
void RepickTargetWord(int kind, WordEntry* entry);
[[nodiscard]] int RegisterWordBox(ColliObjTask* target, WordEntry* entry);
void ReleaseWordBoxText(int id);
void AcquireWordBoxText(int id);
void RestartWordBox(int id);
void FinishWordBox(int id);
void RemoveWordBox(int id);
void UnlinkWordBoxTarget(ColliObjTask* target);

}  // namespace kwal
