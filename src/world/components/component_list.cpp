/*
 * Links and destroys the nodes of a list and keeps the iterators in its registry usable through
 * the changes. `AddTail`, `Remove` and `Clear` each pass the change to the registered iterators,
 * which adjust two node pointers and three flags: pending hides `Current` until the next step,
 * restart makes that step yield the first node, and ended stops the walk until an append. `Remove`
 * must tell them before it unlinks or counts down, because `OnRemove` reads the links and the
 * count.
 */
#include "world/components/component_list.h"

#include <algorithm>

namespace kwal {

CAggregate::CAggregate() { iterators_.reserve(static_cast<std::size_t>(capacity_)); }

CAggregate::~CAggregate() {
  for (IIterator* iterator : iterators_) delete iterator;
}

void CAggregate::RegisterIterator(IIterator* iterator) {
  iterators_.push_back(iterator);
  // Room grows as it fills, not after: the 128th iterator raises it to 256.
  if (IteratorCount() >= capacity_) {
    capacity_ += kIteratorRegistryStep;
    iterators_.reserve(static_cast<std::size_t>(capacity_));
  }
}

void CAggregate::RemoveFirstMatch(const IIterator* iterator) {
  if (iterator == nullptr) return;
  const auto match = std::find_if(iterators_.begin(), iterators_.end(),
                                  [&](const IIterator* entry) { return iterator->IsSameObject(entry); });
  if (match == iterators_.end()) return;
  IIterator* gone = *match;
  iterators_.erase(match);
  // `iterator` may be this very entry, so it is not read again from here on.
  delete gone;
  // At a room of 128 the bound is 0, so it never shrinks below that. `reserve` cannot give room
  // back, hence the new vector.
  if (IteratorCount() < capacity_ - kIteratorRegistryStep) {
    capacity_ -= kIteratorRegistryStep;
    std::vector<IIterator*> smaller;
    smaller.reserve(static_cast<std::size_t>(capacity_));
    smaller.assign(iterators_.begin(), iterators_.end());
    iterators_.swap(smaller);
  }
}

CList::~CList() {
  INode* node = head_;
  while (node != nullptr) {
    INode* next = node->GetNext();
    delete node;
    node = next;
  }
  head_ = tail_ = nullptr;
  count_ = 0;
}

IIterator* CList::CreateIterator() {
  auto* iterator = new CListIterator(this);
  RegisterIterator(iterator);
  return iterator;
}

std::int32_t CList::AddTail(INode* node) {
  if (node == nullptr) return count_;
  if (head_ == nullptr) {
    head_ = tail_ = node;
    node->SetNext(nullptr);
    node->SetPrev(nullptr);
  } else {
    tail_->SetNext(node);
    node->SetPrev(tail_);
    node->SetNext(nullptr);
    tail_ = node;
  }
  ++count_;
  // Called once the node is linked, since `Begin` reads the list's head.
  for (IIterator* iterator : Iterators()) iterator->Begin(node);
  return count_;
}

std::int32_t CList::Remove(INode* node) {
  INode* match = head_;
  while (match != nullptr && match != node) match = match->GetNext();
  if (match == nullptr) return count_;
  // The iterators move off the node while its links still hold.
  for (IIterator* iterator : Iterators()) iterator->OnRemove(node);
  INode* prev = node->GetPrev();
  INode* next = node->GetNext();
  if (prev != nullptr && next != nullptr) {
    prev->SetNext(next);
    next->SetPrev(prev);
  } else if (prev != nullptr) {
    tail_ = prev;
    prev->SetNext(nullptr);
  } else if (next != nullptr) {
    head_ = next;
    next->SetPrev(nullptr);
  } else {
    head_ = tail_ = nullptr;
  }
  --count_;
  delete node;
  return count_;
}

void CList::Clear() {
  INode* node = head_;
  while (node != nullptr) {
    INode* next = node->GetNext();
    delete node;
    node = next;
  }
  head_ = tail_ = nullptr;
  count_ = 0;
  // The nodes are gone by now; `Invalidate` drops the pointers without following them.
  for (IIterator* iterator : Iterators()) iterator->Invalidate();
}

// Starts on the first node, so `Next` gives the second.
CListIterator::CListIterator(CList* list) : list_(list), first_(list->head()), current_(list->head()) {}

int CListIterator::HasNext() const {
  if ((flags_ & kEnded) != 0) return 0;
  if ((flags_ & kRestart) != 0) return 1;
  return current_ != nullptr && current_->GetNext() != nullptr ? 1 : 0;
}

bool CListIterator::IsValid() const { return flags_ == 0 && current_ != nullptr; }

INode* CListIterator::Next() {
  if ((flags_ & kEnded) != 0) return nullptr;
  flags_ &= ~kPending;
  if ((flags_ & kRestart) != 0) {
    flags_ &= ~(kPending | kRestart);
    current_ = first_;
    return current_;
  }
  if (current_ == nullptr) return nullptr;
  current_ = current_->GetNext();
  return current_;
}

INode* CListIterator::Current() const { return flags_ != 0 ? nullptr : current_; }

void CListIterator::Reset() {
  current_ = first_;
  flags_ &= ~(kPending | kRestart);
}

void CListIterator::Begin(INode*) {
  // An iterator whose list had emptied gets a first node again, but `current_` is left as it is.
  if (first_ == nullptr) first_ = list_->head();
  flags_ &= ~kEnded;
}

void CListIterator::OnRemove(INode* node) {
  // The node is still counted, so 1 means the list is about to be empty.
  if (list_->count() == 1) {
    flags_ |= kPending | kEnded;
    first_ = current_ = nullptr;
    return;
  }
  if (first_ != nullptr && first_->IsSameObject(node)) {
    if (current_ != nullptr && first_->IsSameObject(current_)) {
      // The walk stands on the first node: the next step yields the new first.
      flags_ |= kPending | kRestart;
      current_ = nullptr;
    } else if ((flags_ & kRestart) != 0) {
      flags_ |= kPending;
    }
    first_ = first_->GetNext();
    return;
  }
  // Stepping back lets the next step reach the right node: in A, B, C, losing B while on it moves
  // to A, and `Next` gives C.
  if (current_ != nullptr && current_->IsSameObject(node)) current_ = current_->GetPrev();
}

void CListIterator::Invalidate() {
  flags_ |= kEnded;
  flags_ &= ~(kPending | kRestart);
  first_ = current_ = nullptr;
}

bool CListIterator::IsSameObject(const IIterator* other) const {
  return other != nullptr && other->GetObjectId() == id;
}

}  // namespace kwal
