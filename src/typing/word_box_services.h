#pragma once
// What a typing target (ColliObjTask) asks of word selection and the word-box
// manager. The game's services pick through the game's word selection and
// reach the word-box manager of the running stage; between stages (no
// manager) no box is registered (id -1) and every box call does nothing.
//
// Tests install their own services to watch the calls.

#include "typing/word_judges.h"

namespace kwal {

class ColliObjTask;

class WordBoxServices {
 public:
  virtual ~WordBoxServices() = default;

  virtual bool WordBoxManagerExists() = 0;
  // `PickWord`: loads the word list of the kind when needed and picks a word
  // into the judges.
  virtual void PickWordForTarget(WordJudges& judges, int kind) = 0;
  // `FreeWordJudges`: gives the word's first keys back and frees both judges.
  virtual void ReleaseTargetWord(WordJudges& judges) = 0;
  // `RepickWord`: gives the word back and picks a new one of the same kind.
  virtual void RepickTargetWord(int kind, WordJudges& judges) = 0;
  // A new box for the target; -1 without a manager or judges, or while the
  // target only joins a multi-word group.
  virtual int RegisterWordBox(ColliObjTask* target, WordJudges& judges) = 0;
  // Unregisters or registers the box's display strings with the font manager.
  virtual void ReleaseWordBoxText(int id) = 0;
  virtual void AcquireWordBoxText(int id) = 0;
  // The box is shown from the start again.
  virtual void RestartWordBox(int id) = 0;
  // The box plays its closing reaction.
  virtual void FinishWordBox(int id) = 0;
  // Releases the box's text, drops the targets pointing at it, deletes it.
  virtual void RemoveWordBox(int id) = 0;
  // The manager forgets the target (`RemovePendingOwner`): it no longer
  // waits for a multi-word box nor belongs to one.
  virtual void UnlinkWordBoxTarget(ColliObjTask* target) = 0;
};

// Null puts the game's services back. The caller keeps `services` alive
// while installed.
void InstallWordBoxServices(WordBoxServices* services);
WordBoxServices& GetWordBoxServices();

}  // namespace kwal
