/*
 * Makes private model copies ahead of need and hands them out. Orders wait in a queue;
 * DupliMdlStep expands the oldest into a list of model ids and adds copies to the prepared list,
 * from which GetDupliModel takes one or, finding none, copies on the spot. A copy belongs to the
 * list until it is taken, then to the taker.
 */
#include "app/models/model_duplicates.h"

#include <deque>
#include <list>
#include <vector>

#include "app/models/effect_model_parts.h"
#include "app/models/model_banks.h"
#include "render3d/model_duplicate.h"
#include "render3d/model_lifetime.h"

namespace kwal {

namespace {

struct Prepared {
  int32_t model;
  Kz3DModel* duplicate;
};

struct Order {
  int16_t kind;
  int16_t index;
  int16_t copies;
};

// Kind 2: two built-in lists of model ids.
constexpr int32_t kModelLists[2][5] = {{3588, 3590, 3586, 3587, 3589}, {3703, 3705, 3701, 3702, 3704}};

struct Duplicator {
  std::list<Prepared> prepared;  // newest first
  std::deque<Order> orders;      // oldest first
  bool busy = false;
  Order current{};
  // An entry of -1 stands for a part that needs no copies; DupliMdlStep passes over it.
  std::vector<int32_t> entries;  // the model of each entry of the current order
  size_t entry = 0;
  int16_t made = 0;
};

Duplicator& State() {
  static Duplicator duplicator;
  return duplicator;
}

// `BeginDuplicationOrder`: the oldest order and the model of each of its entries.
void BeginOrder(Duplicator& d) {
  d.current = d.orders.front();
  d.orders.pop_front();
  d.entries.clear();
  d.entry = 0;
  d.made = 0;
  switch (d.current.kind) {
    case 0:
      d.entries.push_back(d.current.index);
      break;
    case 1:
      // Only parts that ask for private copies and are drawn at all are duplicated.
      for (const EffectModelPart& part : GetEffectModelParts(d.current.index)) {
        d.entries.push_back((part.flags & 0x40) != 0 && part.count > 0 ? part.model : -1);
      }
      break;
    case 2:
      if (d.current.index == 0 || d.current.index == 1) {
        for (int32_t model : kModelLists[d.current.index]) d.entries.push_back(model);
      }
      break;
    default:
      break;
  }
  d.busy = true;
}

// `MakePreparedDuplicate`.
void MakePrepared(Duplicator& d, int32_t model) {
  const ModelSlot* slot = GetModelSlot(model);
  // A model whose bank is not loaded is skipped rather than waited for.
  if (slot == nullptr || !IsResourceLoaded(slot->state) || slot->model == nullptr) return;
  Kz3DModel* duplicate = Kz3DModelDuplicate(slot->model, kDuplicatePacked);
  if (duplicate != nullptr) d.prepared.push_front({model, duplicate});
}

}  // namespace

void QueueModelDuplication(int16_t kind, int16_t index, int16_t copies) {
  State().orders.push_back({kind, index, copies});
}

Kz3DModel* TakePreparedDuplicate(int32_t model) {
  // Comes before the search because pumping the load queue may run DupliMdlStep, which changes the
  // prepared list.
  LoadModelBankAndWait(model);
  Duplicator& d = State();
  for (auto it = d.prepared.begin(); it != d.prepared.end(); ++it) {
    if (it->model != model) continue;
    Kz3DModel* duplicate = it->duplicate;
    d.prepared.erase(it);
    return duplicate;
  }
  return nullptr;
}

Kz3DModel* GetDupliModel(int32_t model) {
  if (Kz3DModel* prepared = TakePreparedDuplicate(model)) return prepared;
  const ModelSlot* slot = GetModelSlot(model);
  if (slot == nullptr || slot->model == nullptr) return nullptr;
  return Kz3DModelDuplicate(slot->model, kDuplicatePacked);
}

// Works off one order per job. Kind 2 with 2 copies has five entries, so ten calls each try one
// copy and the eleventh finishes. Orders behind it wait for a later job.
int32_t DupliMdlStep(const LoadJob&) {
  Duplicator& d = State();
  if (!d.busy) {
    if (d.orders.empty()) return kLoadResultFinished;
    BeginOrder(d);
  }
  // `DuplicationStep`: one copy per call.
  while (d.entry < d.entries.size() && (d.entries[d.entry] < 0 || d.made >= d.current.copies)) {
    ++d.entry;
    d.made = 0;
  }
  if (d.entry >= d.entries.size()) {
    d.busy = false;
    return kLoadResultFinished;
  }
  MakePrepared(d, d.entries[d.entry]);
  // Counts attempts, not successes; otherwise a model that cannot be copied would hold the order
  // forever.
  ++d.made;
  return kLoadResultInProgress;
}

int32_t FreeAllDuplicates(const LoadJob&) {
  ReleaseAllPreparedDuplicates();
  return kLoadResultFinished;
}

void ReleaseAllPreparedDuplicates() {
  Duplicator& d = State();
  // Copies already taken are no longer in the list and are not released here.
  for (Prepared& prepared : d.prepared) Kz3DModelRelease(prepared.duplicate);
  d.prepared.clear();
  d.orders.clear();
  d.busy = false;
}

void ForgetDuplicates() {
  Duplicator& d = State();
  d.prepared.clear();
  d.orders.clear();
  d.busy = false;
}

}  // namespace kwal
