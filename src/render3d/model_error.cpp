/*
 * Keeps the code in one plain variable for the whole process, not one per thread.
 */
#include "render3d/model_error.h"

namespace kwal {
namespace {

int32_t g_last_error = 0;

}  // namespace

int32_t Kz3DGetLastError() { return g_last_error; }
void Kz3DSetLastError(int32_t code) { g_last_error = code; }
bool Kz3DNoError() { return g_last_error == 0; }
void Kz3DClearLastError() { g_last_error = 0; }

}  // namespace kwal
