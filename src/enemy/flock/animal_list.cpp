/*
 * Links the flock's members through pointers in the animals themselves and keeps a register of
 * open iterators. Unlink uses that register to move each affected iterator on before the animal
 * leaves the list.
 */
#include "enemy/flock/animal_list.h"

#include <algorithm>

#include "enemy/flock/mola.h"

namespace kwal {

AnimalListIterator::AnimalListIterator(const AnimalList& list) : list_(&list) {
  list_->iterators_.push_back(this);
}

// Writes to the list's register, so the list must outlive its iterators.
AnimalListIterator::~AnimalListIterator() { std::erase(list_->iterators_, this); }

CAnimal* AnimalListIterator::First() {
  next_ = list_->first_;
  return Next();
}

CAnimal* AnimalListIterator::Next() {
  // The successor is fetched before the member is handed out, so the caller may unlink that member
  // and walk on.
  CAnimal* current = next_;
  if (current != nullptr) next_ = current->next_link;
  return current;
}

AnimalList::~AnimalList() { Clear(); }

void AnimalList::Append(std::unique_ptr<CAnimal> animal) {
  CAnimal* node = animal.release();
  node->previous_link = last_;
  node->next_link = nullptr;
  if (last_ != nullptr) {
    last_->next_link = node;
  } else {
    first_ = node;
  }
  last_ = node;
  ++count_;
}

std::unique_ptr<CAnimal> AnimalList::Unlink(CAnimal* animal) {
  if (animal == nullptr) return nullptr;
  for (AnimalListIterator* iterator : iterators_) {
    // Must run while the animal still has its links. With A, B, C and B just handed out, next_ is
    // C; unlinking C moves it to null and the walk ends after B.
    if (iterator->next_ == animal) iterator->next_ = animal->next_link;
  }
  if (animal->previous_link != nullptr) {
    animal->previous_link->next_link = animal->next_link;
  } else {
    first_ = animal->next_link;
  }
  if (animal->next_link != nullptr) {
    animal->next_link->previous_link = animal->previous_link;
  } else {
    last_ = animal->previous_link;
  }
  animal->previous_link = animal->next_link = nullptr;
  --count_;
  return std::unique_ptr<CAnimal>(animal);
}

void AnimalList::Clear() {
  while (first_ != nullptr) Unlink(first_).reset();
}

}  // namespace kwal
