#pragma once
// Object identity: every object with this base takes the next value of one
// program-wide counter as its id (1 for the first; never reset), so two
// references can be told to be the same object across bases and lists.

namespace kwal {

class CObject {
 public:
  CObject();
  // A copy is another object: it takes a new id, and assignment keeps the id.
  CObject(const CObject&);
  CObject& operator=(const CObject&) { return *this; }
  virtual ~CObject();

  // True when `other` has this object's id; false for null.
  virtual bool IsSameObject(const CObject* other) const;

  int id;
};

}  // namespace kwal
