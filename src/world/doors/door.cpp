/*
 * Checks a door's put record, builds the door with its parts under the component root, and then
 * polls its points each frame. The end point wins over all else and destroys the door. Otherwise
 * the state decides whether the second or the opening point is asked after, and the parts are told
 * to start or stop before they are stepped.
 */
#include "world/doors/door.h"

#include <cmath>
#include <cstring>
#include <string>

#include "platform/log.h"
#include "stage/event/event_interpreter.h"
#include "stage/event/event_script_state.h"
#include "world/camera_point.h"
#include "world/doors/door_parts.h"

namespace kwal {
namespace {

DoorPoint ReadPoint(const PutBody& body, std::size_t at) { return {body.Int(at), body.Int(at + 4)}; }

// The second word holds the bits of a float, so they are copied, not converted.
float TimeOf(const DoorPoint& point) {
  float time;
  std::memcpy(&time, &point.second, sizeof(time));
  return time;
}

template <class Door>
void PutDoorOf(const PutBody& body, const char* name) {
  if (!body.Holds(kDoorHeadSize)) {
    ReportEventFileDamage(std::string(name) + ": its put record is shorter than its head");
    return;
  }
  const std::int32_t count = body.Int(24);
  // Dividing the room, not multiplying the count, keeps a huge count from overflowing. A 120-byte
  // body gives (120 - 28) / 40 = 2 parts.
  const std::size_t room = (body.bytes().size() - kDoorHeadSize) / kDoorPartRecordSize;
  if (count < 0 || static_cast<std::size_t>(count) > room) {
    ReportEventFileDamage(std::string(name) + ": its " + std::to_string(count) +
                          " parts do not fit its put record");
    return;
  }
  CComponentRoot* root = GetComponentRoot();
  if (root == nullptr) return;
  // The constructor links the door into the root, so the pointer is not kept here.
  new Door(root, body);
}

}  // namespace

CDoor::CDoor(IComponent* parent, const PutBody& body)
    : CComponentContainer(parent),
      opening(ReadPoint(body, 0)),
      second(ReadPoint(body, 8)),
      end(ReadPoint(body, 16)) {
  const std::int32_t count = body.Int(24);
  for (std::int32_t i = 0; i < count; ++i) {
    const std::size_t at = kDoorHeadSize + static_cast<std::size_t>(i) * kDoorPartRecordSize;
    if (at + kDoorPartRecordSize > body.bytes().size()) break;
    // A part of an unknown type is left out; the records after it still count.
    CreateDoorPart(this, body.bytes().subspan(at, kDoorPartRecordSize));
  }
}

CDoor::~CDoor() { parts_.Clear(); }

template <class F>
void CDoor::EachPart(F&& f) {
  IIterator* walk = parts_.CreateIterator();
  for (walk->Reset(); walk->IsValid(); walk->Next())
    f(static_cast<CDoorPart*>(static_cast<IComponent*>(walk->Current())));
  parts_.ReleaseIterator(walk);
}

bool CDoor::Reached(const DoorPoint& point) const {
  const CameraPathProgress camera = GetCameraPathProgress();
  // With time 10 and step 0.5 the point holds from 9.5 to 10.5, both ends included.
  return camera.path_id == point.first && std::fabs(camera.time - TimeOf(point)) <= camera.step;
}

bool CDoorFlg::Reached(const DoorPoint& point) const {
  // The index comes from the put record; one outside the table counts as not reached.
  if (point.first < 0 || point.first >= kEventItemCount) return false;
  return GetEventItemFlags()[static_cast<std::size_t>(point.first)] == point.second;
}

void CDoor::Ctrl() {
  if (Reached(end)) {
    GetParent()->RemoveChild(this);  // destroys the door and its parts
    return;
  }
  if (state == kDoorOpened) {
    if (Reached(second)) {
      state = kDoorSecondPassed;
      platform::LogDebug("door %d: past its second point", id);
      EachPart([](CDoorPart* part) { part->Stop(); });
    }
  } else if (Reached(opening)) {
    state = kDoorOpened;
    platform::LogDebug("door %d: opened", id);
    EachPart([](CDoorPart* part) { part->Start(); });
  }
  parts_.Ctrl();
}

void PutDoor(const PutBody& body) { PutDoorOf<CDoor>(body, "a door"); }

void PutDoorFlg(const PutBody& body) { PutDoorOf<CDoorFlg>(body, "a flag door"); }

}  // namespace kwal
