/*
 * Works out the game's language code from the build's region and the language setting:
 * GetLanguageCodeFor does the mapping on plain arguments, and GetLanguageCode feeds it the live
 * values.
 */
#include "app/shell/region_language.h"

#include "app/shell/xb_application.h"

namespace kwal {

int g_region = 0;
int g_language = 0;

int GetRegionCode() { return kBuildRegion; }

int GetLanguageCodeFor(int region, int language_setting) {
  if (region != 4) return 2;
  constexpr int kLanguageBySetting[] = {1, 4, 6, 5};
  if (language_setting < 0 || language_setting > 3) return 1;
  return kLanguageBySetting[language_setting];
}

int GetLanguageCode() {
  const CXBApplication* app = GetApplication();
  // Before the application object exists the setting counts as 0.
  return GetLanguageCodeFor(GetRegionCode(), app != nullptr ? app->settings.language : 0);
}

int StartUpLanguageFor(int region, int language_code) {
  if (region == 2) return 2;
  if (region == 4)
    return (language_code == 1 || (language_code >= 3 && language_code <= 6)) ? language_code : 1;
  return 1;
}

}  // namespace kwal
