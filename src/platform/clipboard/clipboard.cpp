/*
 * Passes text between CP932 callers and one process-wide backend that holds UTF-8. The backend
 * pointer is borrowed: nothing here deletes it, so it must stay alive until another, or null, is
 * set.
 */
#include "platform/clipboard/clipboard.h"

#include <SDL.h>

#include "platform/text_encoding.h"

namespace kwal::platform {
namespace {

ClipboardBackend* g_backend = nullptr;

}  // namespace

bool SdlClipboard::ReadUtf8(std::string* utf8) {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
  char* text = SDL_GetClipboardText();
  if (text == nullptr) return false;
  // SDL answers "" both for an empty clipboard and for one it could not
  // read; only the error string tells them apart.
  const bool failed = text[0] == '\0' && SDL_HasClipboardText() == SDL_TRUE;
  if (!failed) utf8->assign(text);
  // SDL allocated the text, so it is freed on both outcomes, after the copy.
  SDL_free(text);
  return !failed;
}

bool SdlClipboard::WriteUtf8(const std::string& utf8) {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
  return SDL_SetClipboardText(utf8.c_str()) == 0;
}

bool MemoryClipboard::ReadUtf8(std::string* utf8) {
  if (unavailable) return false;
  *utf8 = text;
  return true;
}

bool MemoryClipboard::WriteUtf8(const std::string& utf8) {
  if (unavailable) return false;
  text = utf8;
  return true;
}

void SetClipboardBackend(ClipboardBackend* backend) { g_backend = backend; }

ClipboardBackend* GetClipboardBackend() { return g_backend; }

bool ReadClipboardText(std::string* cp932) {
  if (g_backend == nullptr || cp932 == nullptr) return false;
  // The backend fills a local string, so a failed read or invalid UTF-8 leaves the caller's string
  // untouched.
  std::string utf8;
  if (!g_backend->ReadUtf8(&utf8) || !IsValidUtf8(utf8)) return false;
  *cp932 = Utf8ToCp932(utf8);
  return true;
}

bool WriteClipboardText(std::string_view cp932) {
  if (g_backend == nullptr) return false;
  return g_backend->WriteUtf8(Cp932ToUtf8(cp932));
}

}  // namespace kwal::platform
