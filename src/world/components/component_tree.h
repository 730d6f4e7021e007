#pragma once
// The component tree: the stage's interactive props as components under
// one root task, stepped and drawn once a frame. A component links itself
// into its parent's child list when it is built; a container walks its
// children with its own iterator, so a child may remove itself (or a
// sibling) through its parent during the walk. A component removed in its
// own `Ctrl` is destroyed at once: nothing may touch it afterwards.
//
// The root is a task: "&CComponentRoot::ctrl" (0x10001) steps the tree,
// "&CComponentRoot::disp" (0x20004) draws it, and a requested kill adds
// "&CComponentRoot::kill" (0x10004), which ends the task on its next run;
// the tree itself is cleared at the request.

#include <cstdint>

#include "app/objects/c_object.h"
#include "app/objects/system_task_level_check.h"
#include "engine/task_node.h"
#include "world/components/component_list.h"

namespace kwal {

inline constexpr std::int32_t kComponentRootCtrlPriority = 0x10001;
inline constexpr std::int32_t kComponentRootKillPriority = 0x10004;
inline constexpr std::int32_t kComponentRootDispPriority = 0x20004;

class IComponent : public INode {
 public:
  virtual void Disp() = 0;
  virtual void Ctrl() = 0;
  virtual std::int32_t AddChild(INode* node) = 0;
  virtual std::int32_t RemoveChild(INode* node) = 0;
  virtual IComponent* GetParent() const = 0;
  virtual IIterator* CreateIterator() = 0;
  virtual void ReleaseIterator(IIterator* iterator) = 0;
  virtual int HitTest(float x, float y, float z, float r) = 0;
};

// The leaf: linked into its parent from birth; does nothing of its own.
class CComponentAdapter : public IComponent, public CObject {
 public:
  explicit CComponentAdapter(IComponent* parent);

  int GetObjectId() const override { return id; }
  INode* GetNext() const override { return next_; }
  INode* GetPrev() const override { return prev_; }
  void SetNext(INode* node) override { next_ = node; }
  void SetPrev(INode* node) override { prev_ = node; }
  bool IsSameObject(const INode* other) const override;
  using CObject::IsSameObject;

  void Disp() override {}
  void Ctrl() override {}
  std::int32_t AddChild(INode*) override { return 0; }
  std::int32_t RemoveChild(INode*) override { return 0; }
  IComponent* GetParent() const override { return parent_; }
  IIterator* CreateIterator() override { return nullptr; }
  void ReleaseIterator(IIterator*) override {}
  int HitTest(float, float, float, float) override { return 0; }

 private:
  INode* prev_ = nullptr;
  INode* next_ = nullptr;
  IComponent* parent_;
};

// What the root and the containers share: a child list and its walk.
class ComponentChildren {
 public:
  ComponentChildren();
  ~ComponentChildren();
  ComponentChildren(const ComponentChildren&) = delete;
  ComponentChildren& operator=(const ComponentChildren&) = delete;

  void Disp();
  void Ctrl();
  int HitTest(float x, float y, float z, float r);
  std::int32_t Add(INode* node) { return list_.AddTail(node); }
  std::int32_t Remove(INode* node) { return list_.Remove(node); }
  IIterator* CreateIterator() { return list_.CreateIterator(); }
  void ReleaseIterator(IIterator* iterator) { list_.RemoveFirstMatch(iterator); }
  void Clear() { list_.Clear(); }
  CList& list() { return list_; }

 private:
  template <class F>
  void Walk(F&& f);

  CList list_;
  IIterator* walker_;
};

class CComponentContainer : public CComponentAdapter {
 public:
  explicit CComponentContainer(IComponent* parent) : CComponentAdapter(parent) {}

  void Disp() override { children_.Disp(); }
  void Ctrl() override { children_.Ctrl(); }
  std::int32_t AddChild(INode* node) override { return children_.Add(node); }
  std::int32_t RemoveChild(INode* node) override { return children_.Remove(node); }
  IIterator* CreateIterator() override { return children_.CreateIterator(); }
  void ReleaseIterator(IIterator* iterator) override { children_.ReleaseIterator(iterator); }
  int HitTest(float x, float y, float z, float r) override { return children_.HitTest(x, y, z, r); }

  CList& children() { return children_.list(); }

 private:
  ComponentChildren children_;
};

class CComponentRoot : public IComponent, public CObject, public virtual SystemTaskLevelCheck {
 public:
  CComponentRoot();
  ~CComponentRoot() override;

  int GetObjectId() const override { return id; }
  INode* GetNext() const override { return next_; }
  INode* GetPrev() const override { return prev_; }
  void SetNext(INode* node) override { next_ = node; }
  void SetPrev(INode* node) override { prev_ = node; }
  bool IsSameObject(const INode* other) const override;
  using CObject::IsSameObject;

  void Disp() override { children_.Disp(); }
  void Ctrl() override { children_.Ctrl(); }
  std::int32_t AddChild(INode* node) override { return children_.Add(node); }
  std::int32_t RemoveChild(INode* node) override { return children_.Remove(node); }
  IComponent* GetParent() const override { return nullptr; }
  IIterator* CreateIterator() override { return children_.CreateIterator(); }
  void ReleaseIterator(IIterator* iterator) override { children_.ReleaseIterator(iterator); }
  int HitTest(float x, float y, float z, float r) override { return children_.HitTest(x, y, z, r); }

  // The tree cleared now; the task ends on its next run.
  void RequestKill();

  CList& children() { return children_.list(); }

 private:
  void CtrlState() { Ctrl(); }
  void DispState() { Disp(); }
  void KillState();

  ComponentChildren children_;
  INode* prev_ = nullptr;
  INode* next_ = nullptr;
};

// `CreateComponentRoot`: the root as a task at the end of `list`, unless one
// exists; nothing when the task heap is full (a later call tries again).
void CreateComponentRoot(SYSTEM_TASK* list);
// The same in the running task's list.
void CreateComponentRoot();
// `KillComponentRoot`: the root's kill requested and the global cleared;
// nothing without a root.
void KillComponentRoot();
CComponentRoot* GetComponentRoot();
// Root `AddChild`; the root (null without one, and the node is then not taken).
CComponentRoot* AddToComponentRoot(INode* node);

}  // namespace kwal
