/*
 * Gives objects their identity: the copy constructor delegates to the default one, so no id is
 * ever copied.
 */
#include "app/objects/c_object.h"

namespace kwal {
namespace {

int g_object_id_counter = 0;

}  // namespace

CObject::CObject() : id(++g_object_id_counter) {}

CObject::CObject(const CObject&) : CObject() {}

CObject::~CObject() = default;

bool CObject::IsSameObject(const CObject* other) const { return other != nullptr && other->id == id; }

}  // namespace kwal
