#pragma once
// The K3D bodies (animated characters): 84 bodies, each with three files in
// "K3D.AFS": a zip holding its object image (member <name>.k3k), one holding
// its actor file (<name>.kak) and one of its textures; and eight variants of
// the common body texture set. Texture members are found by locators that
// follow one rule, shared with the data generator (BodyTextureLocator).

#include <cstdint>
#include <string>

namespace kwal {

inline constexpr int32_t kBodyCount = 84;
inline constexpr int32_t kCommonTextureSetCount = 8;  // sets 84 .. 91
inline constexpr int32_t kFirstCommonTextureSet = 84;
inline constexpr int32_t kCommonTextureSetSize = 5;
inline constexpr int32_t kK3DFileCount = 260;

// The body's name ("zm00" ...); empty outside 0 .. 83.
const char* BodyName(int32_t body);
// Its object archive; the actor archive and the texture archive follow.
int32_t BodyObjectArchiveFile(int32_t body);
inline int32_t BodyActorArchiveFile(int32_t body) { return BodyObjectArchiveFile(body) + 1; }
inline int32_t BodyTextureArchiveFile(int32_t body) { return BodyObjectArchiveFile(body) + 2; }
// The file of common texture set 84 .. 91.
inline int32_t CommonTextureSetFile(int32_t set) { return 237 + (set - kFirstCommonTextureSet); }

// The textures in a body's texture set (the demo bodies carry three: cloth,
// face, skin, the last three of every set) and the locator of entry i. The
// common sets and most bodies place entry i at i x kBodyTextureSpacing; the
// fifth boss's body (41) first holds the 21 textures of its light strips,
// packed at the locators its strip materials' names carry; the crawlers
// whose skin scrolls (bodies 4 and 24) first hold their two layer textures.
int32_t BodyTextureCount(int32_t body);
bool BodyHasScrollingSkin(int32_t body);
inline constexpr int32_t kScrollingSkinTextureCount = 2;
inline constexpr uint32_t kBodyTextureSpacing = 0x2000;
inline constexpr int32_t kStripLightBody = 41;
inline constexpr int32_t kBodyStripTextureCount = 21;
std::string BodyTextureLocator(int32_t entry);
std::string BodyTextureLocator(int32_t body, int32_t entry);
// The name a body texture is loaded under, which the body's models name:
// data root + "FS\" + "ktk_" + body name + ".zip/" + locator + ".dds".
std::string BodyTextureName(int32_t body, int32_t entry);
// The same for the common set: "ktk_common.zip" with set 84's locators.
std::string CommonBodyTextureName(int32_t entry);

}  // namespace kwal
