#pragma once
// The stage-layout dispatcher: `EVENT_ENTC` (opcode 7) hands each put record
// of its list to `DispatchPutRecord`, which creates the object its kind
// names, as a child of the running task (the event controller) at the end
// of its list. The body must lie inside the event file for its family's
// size; a record that does not is reported and creates nothing.

#include <cstdint>
#include <span>

#include "world/put_record.h"

namespace kwal {

struct EventRecord;

// A kind's factory: gets the body, which stays valid while the stage runs.
using PutFactory = void (*)(const PutBody& body);

struct PutKindRow {
  const char* class_name;  // what the kind creates; null for kinds that create nothing
  PutFactory factory;
};

// What a kind creates (null for kinds that create nothing).
const char* PutKindClassName(std::int32_t kind);
// The row of a kind (an empty row for kinds that create nothing, every
// negative kind and every kind above 50).
PutKindRow GetPutKindRow(std::int32_t kind);
// Installs the factory of a kind (null puts the built object's own factory
// back, or none for a kind that creates nothing).
void SetPutFactory(std::int32_t kind, PutFactory factory);

// `DispatchPutRecord`: the record at `offset` of the event file `image`.
// Kind 6 first loads the bank of its model and waits for it.
void DispatchPutRecord(std::span<const std::uint8_t> image, std::int64_t offset);

// `EVENT_ENTC`: the list of record offsets (relative to the start of the
// event file) up to -1, in list order. While the event skip runs, nothing
// is created. In stage 3, event scene 4 or 12, variant 5, the first three
// offsets are stepped over. The script goes on after the terminator.
void EventEnterPuts(const EventRecord& record);

// Installs `EventEnterPuts` as the handler of opcode 7.
void InstallStagePuts();

}  // namespace kwal
