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

template <class T>
void CreateWithBody(const PutBody& body) {
  SpawnTask<T>(body);
}

template <class T>
void CreateAlone(const PutBody&) {
  SpawnTask<T>();
}

}  // namespace

void InstallStageProps() {
  SetPutFactory(33, &CreateWithBody<TIkeObject>);
  SetPutFactory(34, &CreateWithBody<TKuruma>);
  SetPutFactory(35, &CreateAlone<T2WeeksLater>);
  SetPutFactory(36, &CreateAlone<TParkingCar>);
  SetPutFactory(40, &CreateAlone<TST2Elevator>);
  SetPutFactory(41, &CreateAlone<TST2DoorA>);
  SetPutFactory(42, &CreateAlone<TST2DoorB>);
  SetPutFactory(43, &CreateWithBody<TDoorSlide>);
  SetPutFactory(44, &CreateWithBody<TDoorUp>);
  SetPutFactory(45, &CreateWithBody<TST3KanaamiCut>);
  SetPutFactory(46, &CreateWithBody<TST3DoorCut>);
  SetPutFactory(47, &CreateWithBody<TST3Reiki>);
  SetPutFactory(48, &CreateAlone<TST5ElevatorDoor>);
  SetPutFactory(49, &CreateAlone<TPreMirtResult>);
  SetPutFactory(50, &CreateAlone<TPreMirtDrumCount>);
}

}  // namespace kwal
