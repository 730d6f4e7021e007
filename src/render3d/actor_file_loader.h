#pragma once
// Loading actor files (actor_file_layout.h) step by step: the body is copied
// in pieces of 16,384 bytes, then read section by section (a weight-list
// budget of 120 lists and a node budget of 12 node blocks per call), so that
// a model-set loader can spread an actor over frames. Every tag, size and
// offset is checked against the body; the records become an actor whose
// records all live in one arena, released at once by Kz3DActorFree.
//
// Calling order: Init; then each frame Step followed by Build, until Step
// answers false; then Failed or IsParsed, and GetResult.

#include <cstddef>
#include <cstdint>
#include <span>

#include "render3d/actor_records.h"
#include "render3d/model_arena.h"

namespace kwal {

// Loader errors (also the last-error codes of the model code).
inline constexpr int32_t kActorLoaderNoMemory = 2;
inline constexpr int32_t kActorLoaderTooSmall = 9;
inline constexpr int32_t kActorLoaderFormat = 10;

inline constexpr int32_t kActorLoaderParsed = 20;

struct Kz3DActorLoader {
  int32_t error = 0;
  uint32_t flags = 0;  // bit 2 one-block mode, bit 31 finished
  uint8_t* destination = nullptr;
  uint32_t capacity = 0;
  const uint8_t* body = nullptr;
  uint32_t body_size = 0;
  uint32_t copied = 0;
  uint32_t cursor = 0;
  int32_t state = 0;
  int32_t section_index = 0;  // the weight list or envelope being read
  int32_t section_count = 0;
  uint32_t unit_counter = 0;
  uint32_t budget = 1;
  // What the sections read so far promise about the rest.
  uint32_t weight_table = 0;      // offset of the list-offset table
  uint32_t node_table_count = 0;  // m
  uint32_t deformer_count = 0;    // k
  uint32_t expected_node = 0;     // where the next node's record must start
  // The actor being built.
  KzArena* arena = nullptr;
  Kz3DActor* actor = nullptr;
  Kz3DActorNode* node = nullptr;  // the node being read
  Kz3DActorNode* parent = nullptr;
  uint32_t built_state = 0xFFFFFFFF;  // the section last built (Build runs twice)
  uint32_t built_cursor = 0xFFFFFFFF;
};

// `Kz3DActorCheckHeader`: 0 when the header is an actor file's; 6 wrong magic,
// 7 another platform, 5 another major or a newer minor version (also recorded
// as the last error). The body's length is handed out.
int32_t Kz3DActorCheckHeader(std::span<const uint8_t> image, uint32_t* body_length);

// `Kz3DActorLoaderSize`.
size_t Kz3DActorLoaderSize();
// `Kz3DActorLoaderInit`: a fresh context over the body. A destination of
// `capacity` bytes (0: none) receives the body's copy.
bool Kz3DActorLoaderInit(Kz3DActorLoader* context, uint8_t* destination, uint32_t capacity,
                         const uint8_t* body, uint32_t body_size);
// `Kz3DActorLoaderStep`: false once finished or failed.
bool Kz3DActorLoaderStep(Kz3DActorLoader* context);
bool Kz3DActorLoaderFailed(const Kz3DActorLoader* context);
bool Kz3DActorLoaderIsParsed(const Kz3DActorLoader* context);
// `Kz3DActorLoaderBuild`: the section of the current state built (again);
// true while no error.
bool Kz3DActorLoaderBuild(Kz3DActorLoader* context);
// `Kz3DActorLoaderGetResult`: the actor (ownership passes to the caller) and
// the bytes read; false when the context holds an error.
bool Kz3DActorLoaderGetResult(Kz3DActorLoader* context, Kz3DActor** actor, uint32_t* bytes_read);
// Frees what a loader that is not taken from holds (an abandoned load).
void Kz3DActorLoaderDiscard(Kz3DActorLoader* context);

// A whole actor file (header checked) loaded at once; null with the last error set.
Kz3DActor* LoadActorImage(std::span<const uint8_t> image);

}  // namespace kwal
