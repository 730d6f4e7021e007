#pragma once
// An intrusive doubly linked list of nodes whose iterators stay valid while
// nodes come and go during a walk: the list tells every registered iterator
// about an append (`Begin`) before and a removal (`OnRemove`) before it
// unlinks the node, and the iterator moves off the node that goes. So a
// node may remove itself, or a sibling, while the list is walked, and two
// walks of one list survive each other's removals. The list owns its nodes
// (removing one destroys it) and its registry owns its iterators.

#include <cstdint>
#include <vector>

#include "app/objects/c_object.h"

namespace kwal {

class INode {
 public:
  virtual int GetObjectId() const = 0;
  virtual INode* GetNext() const = 0;
  virtual INode* GetPrev() const = 0;
  virtual void SetNext(INode* node) = 0;
  virtual void SetPrev(INode* node) = 0;
  virtual bool IsSameObject(const INode* other) const = 0;
  virtual ~INode() = default;
};

class IIterator {
 public:
  // 0 when ended; 1 when a restart is pending; else whether current has a next.
  virtual int HasNext() const = 0;
  virtual bool IsValid() const = 0;
  virtual INode* Next() = 0;
  // Null while any flag is set.
  virtual INode* Current() const = 0;
  virtual void Reset() = 0;
  virtual void Begin(INode* node) = 0;
  virtual void OnRemove(INode* node) = 0;
  virtual void Invalidate() = 0;
  virtual int GetObjectId() const = 0;
  virtual std::int32_t Count() const = 0;
  virtual bool IsSameObject(const IIterator* other) const = 0;
  virtual ~IIterator() = default;
};

inline constexpr std::int32_t kIteratorRegistryStep = 128;

// The registry of live iterators. Room grows by 128 when it fills and
// shrinks by 128 when a removal leaves fewer than the room minus 128.
class CAggregate {
 public:
  CAggregate();
  CAggregate(const CAggregate&) = delete;
  CAggregate& operator=(const CAggregate&) = delete;
  virtual ~CAggregate();
  virtual IIterator* CreateIterator() = 0;

  void RegisterIterator(IIterator* iterator);
  // Destroys and unregisters the first registered iterator that is the same
  // object; no match changes nothing.
  void RemoveFirstMatch(const IIterator* iterator);

  std::int32_t IteratorCount() const { return static_cast<std::int32_t>(iterators_.size()); }
  std::int32_t IteratorCapacity() const { return capacity_; }

 protected:
  // The iterators in registration order.
  const std::vector<IIterator*>& Iterators() const { return iterators_; }

 private:
  std::vector<IIterator*> iterators_;
  std::int32_t capacity_ = kIteratorRegistryStep;
};

class CList : public CAggregate {
 public:
  CList() = default;
  // Every node still linked, then every iterator.
  ~CList() override;

  // A `CListIterator` on this list, registered (the list owns it).
  IIterator* CreateIterator() override;

  // Appends at the tail; the new count.
  std::int32_t AddTail(INode* node);
  // Unlinks and destroys a node of this list; the count (unchanged for a
  // node that is not in it).
  std::int32_t Remove(INode* node);
  // Destroys every node and invalidates every iterator.
  void Clear();

  std::int32_t count() const { return count_; }
  INode* head() const { return head_; }
  INode* tail() const { return tail_; }

 private:
  std::int32_t count_ = 0;
  INode* head_ = nullptr;
  INode* tail_ = nullptr;
};

class CListIterator : public IIterator, public CObject {
 public:
  static constexpr std::uint32_t kPending = 1;
  static constexpr std::uint32_t kRestart = 2;
  static constexpr std::uint32_t kEnded = 4;

  explicit CListIterator(CList* list);

  int HasNext() const override;
  bool IsValid() const override;
  INode* Next() override;
  INode* Current() const override;
  void Reset() override;
  void Begin(INode* node) override;
  void OnRemove(INode* node) override;
  void Invalidate() override;
  int GetObjectId() const override { return id; }
  std::int32_t Count() const override { return list_->count(); }
  bool IsSameObject(const IIterator* other) const override;
  using CObject::IsSameObject;

  std::uint32_t flags() const { return flags_; }

 private:
  CList* list_;
  INode* first_;
  INode* current_;
  std::uint32_t flags_ = 0;
};

}  // namespace kwal
