#include "typing/word_box_services.h"

namespace kwal {
namespace {

// STAND-IN for the word-box manager and word selection, which do not exist yet:
// it answers as the calls do while no manager exists.
class NoWordBoxManager final : public WordBoxServices {
 public:
  bool WordBoxManagerExists() override { return false; }
  void PickWordForTarget(WordEntry*, int) override {}
  void ReleaseTargetWord(WordEntry* entry) override {
    if (entry != nullptr) entry->Clear();
  }
  void RepickTargetWord(int, WordEntry*) override {}
  int RegisterWordBox(ColliObjTask*, WordEntry*) override { return -1; }
  void ReleaseWordBoxText(int) override {}
  void AcquireWordBoxText(int) override {}
  void RestartWordBox(int) override {}
  void FinishWordBox(int) override {}
  void RemoveWordBox(int) override {}
  void UnlinkWordBoxTarget(ColliObjTask*) override {}
};

NoWordBoxManager g_no_manager;
WordBoxServices* g_services = &g_no_manager;

}  // namespace

void InstallWordBoxServices(WordBoxServices* services) {
  g_services = services != nullptr ? services : &g_no_manager;
}

bool WordBoxManagerExists() { return g_services->WordBoxManagerExists(); }
void PickWordForTarget(WordEntry* entry, int kind) { g_services->PickWordForTarget(entry, kind); }
void ReleaseTargetWord(WordEntry* entry) { g_services->ReleaseTargetWord(entry); }
void RepickTargetWord(int kind, WordEntry* entry) { g_services->RepickTargetWord(kind, entry); }
int RegisterWordBox(ColliObjTask* target, WordEntry* entry) {
  return g_services->RegisterWordBox(target, entry);
}
void ReleaseWordBoxText(int id) { g_services->ReleaseWordBoxText(id); }
void AcquireWordBoxText(int id) { g_services->AcquireWordBoxText(id); }
void RestartWordBox(int id) { g_services->RestartWordBox(id); }
void FinishWordBox(int id) { g_services->FinishWordBox(id); }
void RemoveWordBox(int id) { g_services->RemoveWordBox(id); }
void UnlinkWordBoxTarget(ColliObjTask* target) { g_services->UnlinkWordBoxTarget(target); }

}  // namespace kwal
