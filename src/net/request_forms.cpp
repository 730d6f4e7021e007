/*
 * Builds the parts that request forms have in common: the network key, the typing and genre
 * records and the finished request. The Add functions append to the caller's FormBuilder in call
 * order, so the caller decides the field order, and MakeRequest comes last because it copies the
 * form as it stands.
 */
#include "net/request_forms.h"

#include <algorithm>
#include <cstring>

#include "engine/float_to_int.h"
#include "gamestate/network_identity.h"
#include "gamestate/typing_readouts.h"
#include "net/network_settings.h"

namespace kwal {
namespace {

constexpr std::size_t kKeyGroup = 4;
constexpr const char* kGenreKeys[6] = {"ACD", "CUL", "TRD", "PLS", "CMN", "SPO"};

}  // namespace

std::string RecordFieldName(std::string_view category, std::string_view key, std::string_view prefix) {
  std::string name(prefix);
  name += '[';
  name += category;
  name += "][";
  name += key;
  name += ']';
  return name;
}

void AddNetworkKeyField(FormBuilder& form) {
  const char* field = GetIdentityField2();
  // Bounded, so a key that fills its field needs no zero byte at the end.
  const std::size_t length = strnlen(field, kNetworkKeyLength);
  std::string key;
  for (std::size_t i = 0; i < length; ++i) {
    // The dash goes before a group, never after the last: "ABCDEF" becomes "ABCD-EF".
    if (i > 0 && i % kKeyGroup == 0) key += '-';
    key += field[i];
  }
  // The key is letters and digits; escaping keeps anything else in its field.
  form.AddEscaped("nwk", key);
}

EventServerRequest MakeRequest(const char* path, const FormBuilder& form) {
  EventServerRequest request;
  // The + 1 copies the terminating zero byte into the path as well.
  request.path.assign(path, path + std::strlen(path) + 1);
  request.body = form.Finish();
  return request;
}

// The factors keep decimals in whole-number fields: a speed of 2.5 is sent as 25000, an evaluation
// of 87.5 as 8750. DeviationScale divides by the same factors.
void AddTypingFields(FormBuilder& form, const TypingTotals& totals, const float (&evaluations)[6]) {
  auto add = [&form](const char* key, float value) {
    form.AddDecimal(RecordFieldName("TA", key), TruncateToInt32(value));
  };
  add("TS_", GetStatSpeed(totals) * 10000.0f);
  add("TSE", evaluations[0] * 100.0f);
  add("AL_", GetStatAcceleration(totals) * 10000.0f);
  add("ALE", evaluations[1] * 100.0f);
  add("AR_", GetStatAccuracy(totals) * 100.0f);
  add("ARE", evaluations[2] * 100.0f);
  add("RF_", GetStatReflex(totals));
  add("RFE", evaluations[3] * 100.0f);
  add("JG_", GetStatJudgement(totals) * 100.0f);
  add("JGE", evaluations[4] * 100.0f);
  add("FAW", evaluations[5] * 100.0f);
}

void AddGenreFields(FormBuilder& form, const float (&genres)[6]) {
  for (int i = 0; i < 6; ++i)
    form.AddDecimal(RecordFieldName("WG", kGenreKeys[i]), TruncateToInt32(genres[i] * 100.0f));
}

}  // namespace kwal
