#pragma once
// STAND-IN for the word files at start and exit until the word lists land:
// nothing is loaded, so nothing is freed. The word-list code replaces this
// file; its callers stay.

namespace kwal {

// `PreloadFixedWordFiles`: loads "word/fix_01.bin" to "word/fix_05.bin"
// (game initialisation).
void PreloadFixedWordFiles();
// `FreeWordLists`: frees every loaded word list (shut-down).
void FreeWordLists();

}  // namespace kwal
