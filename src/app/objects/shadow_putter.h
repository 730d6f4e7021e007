#pragma once
// Objects that cast shadow volumes register with the shadow manager through
// this interface; the manager tells them apart by object id.

#include "app/objects/c_object.h"

namespace kwal {

class IShadowPutter {
 public:
  // Draws the object's shadow volumes.
  virtual void PutShadow() = 0;
  virtual int GetObjectId() const = 0;
  virtual bool IsSameObject(const IShadowPutter* other) const = 0;
  virtual ~IShadowPutter() = default;
};

// The usual pairing: the interface followed by the CObject part that gives
// the id. Derived classes draw their own shadows.
class ShadowPutterObject : public IShadowPutter, public CObject {
 public:
  int GetObjectId() const override { return id; }
  bool IsSameObject(const IShadowPutter* other) const override {
    return other != nullptr && other->GetObjectId() == id;
  }
  bool IsSameObject(const CObject* other) const override { return CObject::IsSameObject(other); }
};

}  // namespace kwal
