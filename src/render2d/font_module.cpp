/*
 * Holds the fonts in one module-wide object and forwards calls by index to them. SetFontServices
 * must come first, since ReadFontSettings takes the device, the atlas backend and the settings
 * path from what it stored. ReadFontSettings then reads the face names, drops the old fonts,
 * allocates new ones and creates their textures and faces. The cache and draw calls look the font
 * up through GetFont and pass over a missing font or a null text. Around a device reset,
 * FontsOnLostDevice gives the textures up and FontsOnResetDevice makes them again.
 */
#include "render2d/font_module.h"

#include <array>
#include <memory>
#include <new>
#include <string>

#include "platform/private_profile.h"

namespace kwal {
namespace {

// "ＭＳ ゴシック"
constexpr const char* kDefaultFaceName = "\x82\x6C\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4E";

struct FontModule {
  FontServices services;
  std::array<std::string, kFontCount> face_names;
  std::array<std::unique_ptr<FontMgrClass>, kFontCount> fonts;
};

// The object is built on first use, so it does not depend on the order in which globals are
// initialised.
FontModule& Module() {
  static FontModule module;
  return module;
}

}  // namespace

// Fonts that already exist keep the backend they were built with; new services take effect at the
// next ReadFontSettings.
void SetFontServices(const FontServices& services) { Module().services = services; }

bool ReadFontSettings() {
  FontModule& module = Module();
  for (int i = 0; i < kFontCount; ++i) {
    std::string face = platform::GetPrivateProfileString("font", kFontTable[i].settings_key, kDefaultFaceName,
                                                         module.services.settings_file);
    // Leaves room for a terminator in a name of kFontFaceNameSize bytes: 260 - 1 = 259.
    if (face.size() > kFontFaceNameSize - 1) face.resize(kFontFaceNameSize - 1);
    module.face_names[i] = std::move(face);
  }
  FontShutdown();
  for (auto& font : module.fonts) {
    // The nothrow form returns null when memory runs out, which the test below turns into a false
    // result.
    font.reset(new (std::nothrow) FontMgrClass(module.services.atlas));
    if (font == nullptr) {
      // Fonts made earlier in the loop are dropped too, so a failure leaves none rather than some.
      FontShutdown();
      return false;
    }
  }
  for (int i = 0; i < kFontCount; ++i) {
    const FontTableEntry& entry = kFontTable[i];
    // A font that cannot be made whole still exists; its draws show nothing.
    (void)module.fonts[i]->Create(module.services.device, static_cast<int32_t>(entry.cell_width),
                                  static_cast<int32_t>(entry.cell_height), module.face_names[i].c_str(),
                                  entry.style);
  }
  return true;
}

// Can be called repeatedly, as empty slots are skipped. The face names stay, but pointers obtained
// from GetFont are no longer valid.
void FontShutdown() {
  for (auto& font : Module().fonts) {
    if (font != nullptr) font->Release();
    font.reset();
  }
}

// The module keeps ownership. The pointer lasts until FontShutdown, which ReadFontSettings also
// calls.
FontMgrClass* GetFont(int index) {
  if (index < 0 || index >= kFontCount) return nullptr;
  return Module().fonts[index].get();
}

// The text belongs to the module and may change or move when ReadFontSettings runs again, so copy
// it to keep it longer.
const char* GetFontFaceName(int index) {
  if (index < 0 || index >= kFontCount) return "";
  return Module().face_names[index].c_str();
}

void FontCacheString(int index, const char* text, bool render_now) {
  FontMgrClass* font = GetFont(index);
  if (font != nullptr && text != nullptr) font->CacheString(text, render_now);
}

void FontReleaseString(int index, const char* text) {
  FontMgrClass* font = GetFont(index);
  if (font != nullptr && text != nullptr) font->ReleaseString(text);
}

bool FontUpdateTexture(int index) {
  FontMgrClass* font = GetFont(index);
  return font != nullptr && font->UpdateTexture();
}

uint64_t FontGlyphRevision(int index) {
  const FontMgrClass* font = GetFont(index);
  return font != nullptr ? font->glyph_revision() : 0;
}

void FontClearAllGlyphs() {
  for (auto& font : Module().fonts) {
    if (font != nullptr) font->ClearGlyphs();
  }
}

void FontDrawString(int index, int x, int y, const char* text, uint32_t argb) {
  FontMgrClass* font = GetFont(index);
  if (font != nullptr && text != nullptr) font->DrawString(x, y, text, argb);
}

void FontDrawStringZ(int index, int x, int y, float z, const char* text, uint32_t argb) {
  FontMgrClass* font = GetFont(index);
  if (font != nullptr && text != nullptr) font->DrawStringRange(x, y, z, text, argb, -1, -1);
}

void FontDrawStringCentered(uint32_t argb, int x, int y, float z, int w, int h, const char* text) {
  FontMgrClass* font = GetFont(0);
  if (font != nullptr && text != nullptr) font->DrawStringCentered(x, y, z, w, h, text, argb);
}

void FontDrawStringSized(uint32_t argb, int x, int y, float z, int w, int h, const char* text) {
  FontMgrClass* font = GetFont(0);
  if (font != nullptr && text != nullptr) font->DrawStringSized(x, y, z, w, h, text, argb);
}

void FontsOnLostDevice() {
  for (auto& font : Module().fonts) {
    if (font != nullptr) font->ReleaseDeviceObjects();
  }
}

bool FontsOnResetDevice(platform::GfxDevice* device) {
  for (auto& font : Module().fonts) {
    // Stops at the first failure: if font 0 cannot be restored, font 1 is not attempted.
    if (font != nullptr && !font->RestoreDevice(device)) return false;
  }
  return true;
}

}  // namespace kwal
