/*
 * Holds the single process-wide violence value, starting at the default setting.
 */
#include "enemy/violence_setting.h"

namespace kwal {
namespace {

int g_violence = kDefaultViolenceSetting;

}  // namespace

int ViolenceSetting() { return g_violence; }
void SetViolenceSetting(int value) { g_violence = value; }

}  // namespace kwal
