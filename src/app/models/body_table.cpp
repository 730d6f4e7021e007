#include "app/models/body_table.h"

#include <cstdio>

#include "app/loading/archive_files.h"

namespace kwal {

namespace {

// In body id order. Bodies 80 and 81 are two further player bodies.
constexpr const char* kBodyNames[kBodyCount] = {
    // clang-format off
    "zm00", "zm02", "zm03", "zm03a", "zm04", "zm05", "zm06", "zm06a", "zm07", "zm08",
    "zm09", "zm09a", "zm0x", "zm10", "zm11", "zm12", "zm21", "zm22", "zm23", "zm24",
    "zl01", "zl02", "zl03", "zs01", "zs02", "zs03", "zs03y", "zs04", "ze01", "ze01a",
    "ze02", "zenkei01", "zenkei02", "zb01", "zb02", "zb03d", "zb03e", "zb03f", "zb03h", "zb04",
    "zb04s", "zb05", "zc01", "zc03", "zc03b", "zc05", "zl01_buki", "ze02_uder", "zm99", "pf01",
    "pf01a", "pm01", "pm02", "pm03", "pm03z", "pm04", "pm05", "pm06", "pm06b", "pm07",
    "pc03", "pf01_lhand", "pf01_rhand", "pm01_lhand", "pm01_rhand", "pm02_lhand", "pm02_rhand", "pm03_lhand",
    "pm03_rhand", "pm04_lhand", "pm04_rhand", "pm06_lhand", "pm06_rhand", "pm07_lhand", "pm07_rhand", "itm10",
    "itm11", "pp01", "pp02", "kwal_player", "kwal_player2", "kwal_player3", "kwal_wordbox", "kwal_wordbox_test",
    // clang-format on
};

bool IsBody(int32_t body) { return body >= 0 && body < kBodyCount; }

// Body 41's strip textures lie back to back from the archive's start; its
// figure textures follow at the usual spacing, clear of them.
constexpr const char* kStripLocators[kBodyStripTextureCount] = {
    ":4,2e6",    ":31e,3a0",  ":6f2,42d",  ":b53,48c",  ":1013,42b", ":1472,3d1", ":1877,489",
    ":1d34,36c", ":20d4,465", ":256d,4c4", ":2a65,3bd", ":2e56,39e", ":3228,3dd", ":3639,538",
    ":3ba5,4f3", ":40cc,41c", ":451c,36c", ":48bc,2e1", ":4bd1,2cd", ":4ed2,207", ":510d,3d"};
constexpr int32_t kFirstFigureEntryAfterStrips = 3;  // the figure's entry 0 lies at 3 x spacing

}  // namespace

const char* BodyName(int32_t body) { return IsBody(body) ? kBodyNames[body] : ""; }

// Bodies 0 .. 78 take three files each from file 0; the common sets take
// 237 .. 244; the last five bodies follow from 245.
int32_t BodyObjectArchiveFile(int32_t body) {
  if (!IsBody(body)) return -1;
  return body < 79 ? 3 * body : 245 + 3 * (body - 79);
}

int32_t BodyTextureCount(int32_t body) {
  if (!IsBody(body)) return 0;
  if (body == kStripLightBody) return kBodyStripTextureCount + 3;
  return BodyHasScrollingSkin(body) ? kScrollingSkinTextureCount + 3 : 3;
}

bool BodyHasScrollingSkin(int32_t body) { return body == 4 || body == 24; }

std::string BodyTextureLocator(int32_t entry) {
  char text[32];
  std::snprintf(text, sizeof(text), ":%x,%x", static_cast<unsigned>(entry) * kBodyTextureSpacing + 4,
                static_cast<unsigned>(kBodyTextureSpacing));
  return text;
}

std::string BodyTextureLocator(int32_t body, int32_t entry) {
  if (body != kStripLightBody) return BodyTextureLocator(entry);
  if (entry >= 0 && entry < kBodyStripTextureCount) return kStripLocators[entry];
  return BodyTextureLocator(entry - kBodyStripTextureCount + kFirstFigureEntryAfterStrips);
}

std::string BodyTextureName(int32_t body, int32_t entry) {
  return std::string(kDataRoot) + "FS\\ktk_" + BodyName(body) + ".zip/" + BodyTextureLocator(body, entry) +
         ".dds";
}

std::string CommonBodyTextureName(int32_t entry) {
  return std::string(kDataRoot) + "FS\\ktk_common.zip/" + BodyTextureLocator(entry) + ".dds";
}

}  // namespace kwal
