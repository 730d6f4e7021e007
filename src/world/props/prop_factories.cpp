/*
 * Maps a put kind number to the function that spawns the matching task. The lookup itself creates
 * nothing; the task comes into being when the returned factory is called with a put record. A new
 * prop needs its header and a case here, with the template chosen by whether its constructor takes
 * the record.
 */
#include "world/props/prop_factories.h"

#include "engine/task_system.h"
#include "world/props/grading_screen.h"
#include "world/props/ike_object.h"
#include "world/props/kuruma.h"
#include "world/props/moving_doors.h"
#include "world/props/parking_car.h"
#include "world/props/st2_doors.h"
#include "world/props/st2_elevator.h"
#include "world/props/st3_cuts.h"
#include "world/props/st5_elevator_door.h"
#include "world/props/two_weeks_later.h"
#include "world/props/year_counter.h"
#include "world/put_dispatch.h"

namespace kwal {
namespace {

// Both templates have the same signature, so either one fits PutFactory.
template <class T>
void CreateWithBody(const PutBody& body) {
  SpawnTask<T>(body);
}

// For props with a default constructor; the record is ignored.
template <class T>
void CreateAlone(const PutBody&) {
  SpawnTask<T>();
}

}  // namespace

PutFactory StagePropFactory(std::int32_t kind) {
  switch (kind) {
    case 33:
      return &CreateWithBody<TIkeObject>;
    case 34:
      return &CreateWithBody<TKuruma>;
    case 35:
      return &CreateAlone<T2WeeksLater>;
    case 36:
      return &CreateAlone<TParkingCar>;
    case 40:
      return &CreateAlone<TST2Elevator>;
    case 41:
      return &CreateAlone<TST2DoorA>;
    case 42:
      return &CreateAlone<TST2DoorB>;
    case 43:
      return &CreateWithBody<TDoorSlide>;
    case 44:
      return &CreateWithBody<TDoorUp>;
    case 45:
      return &CreateWithBody<TST3KanaamiCut>;
    case 46:
      return &CreateWithBody<TST3DoorCut>;
    case 47:
      return &CreateWithBody<TST3Reiki>;
    case 48:
      return &CreateAlone<TST5ElevatorDoor>;
    case 49:
      return &CreateAlone<TPreMirtResult>;
    case 50:
      return &CreateAlone<TPreMirtDrumCount>;
    // Kinds 37 to 39 also end here, so callers must test for null.
    default:
      return nullptr;
  }
}

}  // namespace kwal
