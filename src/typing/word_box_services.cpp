/*
 * Passes a typing target's requests on to word selection and the word-box manager through one
 * replaceable pointer. That pointer starts at the game's own object and goes back to it when null
 * is installed, so GetWordBoxServices can dereference it unchecked.
 */
#include "typing/word_box_services.h"

#include "typing/word_box_commands.h"
#include "typing/word_box_mgr.h"
#include "typing/word_selection.h"

namespace kwal {
namespace {

// The game's: word selection picks, the running stage's manager keeps boxes.
class GameWordBoxServices final : public WordBoxServices {
 public:
  bool WordBoxManagerExists() override { return GetWordBoxMgr() != nullptr; }
  void PickWordForTarget(WordJudges& judges, int kind) override { PickWord(judges, kind); }
  void ReleaseTargetWord(WordJudges& judges) override { FreeWordJudges(judges); }
  // RepickWord takes the judges first, the reverse of this interface's order.
  void RepickTargetWord(int kind, WordJudges& judges) override { RepickWord(judges, kind); }
  int RegisterWordBox(ColliObjTask* target, WordJudges& judges) override {
    // Without the kwal:: prefix the name would find this member first and call itself without end;
    // the box calls below need it for the same reason.
    return kwal::RegisterWordBox(target, judges);
  }
  void ReleaseWordBoxText(int id) override { kwal::ReleaseWordBoxText(id); }
  void AcquireWordBoxText(int id) override { kwal::AcquireWordBoxText(id); }
  void RestartWordBox(int id) override { kwal::RestartWordBox(id); }
  void FinishWordBox(int id) override { kwal::FinishWordBox(id); }
  void RemoveWordBox(int id) override { kwal::RemoveWordBox(id); }
  void UnlinkWordBoxTarget(ColliObjTask* target) override {
    if (WordBoxMgrClass* manager = GetWordBoxMgr()) manager->RemovePendingOwner(target);
  }
};

GameWordBoxServices g_game_services;
WordBoxServices* g_services = &g_game_services;

}  // namespace

void InstallWordBoxServices(WordBoxServices* services) {
  g_services = services != nullptr ? services : &g_game_services;
}

WordBoxServices& GetWordBoxServices() { return *g_services; }

}  // namespace kwal
