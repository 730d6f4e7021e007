#pragma once
// The member list of a flock: an owning, doubly linked list of animals with
// live iterators. A member may leave the list while iterators walk it (a
// member that dies during the flock's step, a neighbour search that is still
// open): every live iterator is told, so none is left on a removed member.

#include <cstddef>
#include <memory>
#include <vector>

namespace kwal {

class CAnimal;
class AnimalList;

class AnimalListIterator {
 public:
  explicit AnimalListIterator(const AnimalList& list);
  ~AnimalListIterator();
  AnimalListIterator(const AnimalListIterator&) = delete;
  AnimalListIterator& operator=(const AnimalListIterator&) = delete;

  // Back to the first member; answers it (null for an empty list).
  CAnimal* First();
  // The member after the one last answered (null at the end).
  CAnimal* Next();

 private:
  friend class AnimalList;
  const AnimalList* list_;
  CAnimal* next_ = nullptr;
};

class AnimalList {
 public:
  AnimalList() = default;
  ~AnimalList();
  AnimalList(const AnimalList&) = delete;
  AnimalList& operator=(const AnimalList&) = delete;

  // Takes the animal at the end.
  void Append(std::unique_ptr<CAnimal> animal);
  // Unlinks the animal (live iterators step past it) and hands it back.
  std::unique_ptr<CAnimal> Unlink(CAnimal* animal);
  // Deletes every member, first to last.
  void Clear();

  CAnimal* first() const { return first_; }
  int count() const { return count_; }

 private:
  friend class AnimalListIterator;
  CAnimal* first_ = nullptr;
  CAnimal* last_ = nullptr;
  int count_ = 0;
  mutable std::vector<AnimalListIterator*> iterators_;
};

}  // namespace kwal
