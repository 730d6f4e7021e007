/*
 * Keeps one component tree under a global root and passes each frame's step and draw, and any hit
 * test, down through its child lists. Components link themselves to their parent while being
 * built, and a container's own passes run on one iterator made with its list. The task system
 * drives the root through the states added in its constructor. The create functions do nothing
 * while a root is set; the kill function forgets the root at once, though its task ends later.
 */
#include "world/components/component_tree.h"

#include "engine/task_runner.h"
#include "engine/task_state.h"
#include "engine/task_system.h"

namespace kwal {
namespace {

CComponentRoot* g_root = nullptr;

}  // namespace

CComponentAdapter::CComponentAdapter(IComponent* parent) : parent_(parent) {
  if (parent_ != nullptr) parent_->AddChild(this);
}

bool CComponentAdapter::IsSameObject(const INode* other) const {
  return other != nullptr && other->GetObjectId() == id;
}

// walker_ comes from list_, so list_ must stay declared first.
ComponentChildren::ComponentChildren() : walker_(list_.CreateIterator()) {}

ComponentChildren::~ComponentChildren() { list_.RemoveFirstMatch(walker_); }

template <class F>
void ComponentChildren::Walk(F&& f) {
  // Walks of one container share walker_, so f must not start another on the same container.
  walker_->Reset();
  while (walker_->IsValid()) {
    // The child may be gone when f returns: only the iterator is asked after.
    f(static_cast<IComponent*>(walker_->Current()));
    walker_->Next();
  }
}

void ComponentChildren::Disp() {
  Walk([](IComponent* child) { child->Disp(); });
}

void ComponentChildren::Ctrl() {
  Walk([](IComponent* child) { child->Ctrl(); });
}

int ComponentChildren::HitTest(float x, float y, float z, float r) {
  int hits = 0;
  Walk([&](IComponent* child) { hits += child->HitTest(x, y, z, r); });
  return hits;
}

CComponentRoot::CComponentRoot() {
  AddState(this, &CComponentRoot::CtrlState, kComponentRootCtrlPriority, "&CComponentRoot::ctrl", this);
  AddState(this, &CComponentRoot::DispState, kComponentRootDispPriority, "&CComponentRoot::disp", this);
}

CComponentRoot::~CComponentRoot() {
  // A new root may have been created since the kill request, and must not be forgotten here.
  if (g_root == this) g_root = nullptr;
}

bool CComponentRoot::IsSameObject(const INode* other) const {
  return other != nullptr && other->GetObjectId() == id;
}

void CComponentRoot::RequestKill() {
  AddState(this, &CComponentRoot::KillState, kComponentRootKillPriority, "&CComponentRoot::kill", this);
  children_.Clear();
}

void CComponentRoot::KillState() { KillSelf(); }

void CreateComponentRoot(SYSTEM_TASK* list) {
  if (g_root != nullptr || list == nullptr) return;
  g_root = CreateTask<CComponentRoot>(list, list->prev, nullptr);
}

void CreateComponentRoot() {
  if (g_root != nullptr) return;
  g_root = SpawnTask<CComponentRoot>();
}

void KillComponentRoot() {
  if (g_root == nullptr) return;
  g_root->RequestKill();
  g_root = nullptr;
}

CComponentRoot* GetComponentRoot() { return g_root; }

CComponentRoot* AddToComponentRoot(INode* node) {
  if (g_root == nullptr) return nullptr;
  g_root->AddChild(node);
  return g_root;
}

}  // namespace kwal
