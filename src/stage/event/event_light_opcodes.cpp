// The scene-light opcodes of the stage scripts: the ambient colour, single
// light settings, light records applied at once or faded in, and the shadow
// light's angles, number and colour.
#include <optional>

#include "app/lights/light_sup_task.h"
#include "app/shadows/shadow_manager.h"
#include "platform/log.h"
#include "render3d/scene_lights.h"
#include "stage/event/event_handlers.h"
#include "stage/event/event_interpreter.h"

namespace kwal {
namespace {

// The light record at a file offset: nothing when it names no light 0 to 7
// (it is skipped with a warning), and nothing with the script stopped when
// it lies outside the file.
std::optional<LightRecord> ReadLightRecord(std::int32_t offset) {
  const std::span<const std::uint8_t> head = ReadEventBlock(offset, 4);
  if (head.empty()) return std::nullopt;
  const std::int32_t type = head[2] | (head[3] << 8);
  const std::span<const std::uint8_t> bytes = ReadEventBlock(offset, LightRecordSize(type));
  if (bytes.empty()) return std::nullopt;
  LightRecord record;
  if (!ParseLightRecord(bytes, &record)) {
    platform::LogWarning("event script: the light record at %d names no light 0 to 7; skipped", offset);
    return std::nullopt;
  }
  return record;
}

// The offsets of a list record, after `fixed` fixed words, up to the -1.
template <class Function>
void ForEachListedRecord(const EventRecord& record, int fixed, Function function) {
  const int words = static_cast<int>(record.length / 4);
  for (int word = 1 + fixed; word < words; ++word) {
    const std::int32_t offset = record.Word(word);
    if (offset == -1) break;
    const std::optional<LightRecord> light = ReadLightRecord(offset);
    if (GetEventScriptState().stopped) return;
    if (light) function(*light);
  }
}

void SetGlobalAmbient(const EventRecord& record) {
  const std::int32_t offset = record.Word(1);
  const float r = ReadEventFloat(offset);
  const float g = ReadEventFloat(offset + 4);
  const float b = ReadEventFloat(offset + 8);
  SetAmbientColour(r, g, b);
}

// {opcode, setting, light index, value or offset, (second value)}.
void SetOneLightValue(const EventRecord& record) {
  const int index = record.Word(2);
  const std::int32_t value = record.Word(3);
  auto floats = [&](int count, float* out) {
    for (int i = 0; i < count; ++i) out[i] = ReadEventFloat(value + 4 * i);
  };
  float f[4] = {};
  switch (record.Word(1)) {
    case 0:
      SetLightEnableFlag(index, value == 1);
      break;
    case 1:
      SetLightType(index, value);
      break;
    case 2:
      floats(3, f);
      SetLightDiffuse(index, f[0], f[1], f[2]);
      break;
    case 3:
      floats(3, f);
      SetLightSpecular(index, f[0], f[1], f[2]);
      break;
    case 4:
      floats(3, f);
      SetLightAmbient(index, f[0], f[1], f[2]);
      break;
    case 5:
      floats(3, f);
      SetLightPosition(index, f[0], f[1], f[2]);
      break;
    case 6:
      SetLightDirectionAngles(record.Word(4), value, index);
      break;
    case 7:
      floats(4, f);
      SetLightRange(index, f[0], f[1], f[2], f[3]);
      break;
    case 8:
      floats(2, f);
      SetLightSpot(index, f[0], f[1]);
      break;
    default:
      break;  // the interpreter refuses other kinds before they get here
  }
}

}  // namespace

void EventLight(const EventRecord& record) {
  switch (record.opcode) {
    case 10:  // EVENT_SETGAMB
      SetGlobalAmbient(record);
      break;
    case 11:  // EVENT_SETLIGHT
      SetOneLightValue(record);
      break;
    case 12:  // EVENT_SETLPARA
      SetLightInterpolationStop(true);
      ForEachListedRecord(record, 0, [](const LightRecord& light) { ApplyLightRecord(light); });
      break;
    case 13: {  // EVENT_SUPLPARA
      SetLightInterpolationStop(false);
      const std::int32_t duration = record.Word(1);
      ForEachListedRecord(record, 1,
                          [duration](const LightRecord& light) { SpawnLightSupTask(light, duration); });
      break;
    }
    case 14:  // EVENT_SHDWLT
      SetShadowLightAngles(record.Word(2), record.Word(1));
      break;
    case 15:  // EVENT_CHG_SHDWLT_NO
      SetShadowLightNumber(record.Word(1));
      break;
    case 16:  // EVENT_CHG_SHDWCOL
      SetShadowManagerColour(static_cast<std::uint32_t>(record.Word(1)));
      break;
    default:
      break;
  }
  if (!GetEventScriptState().stopped) AdvanceEventScript(record);
}

}  // namespace kwal
