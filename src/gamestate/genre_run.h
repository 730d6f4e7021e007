#pragma once
// The word genre that items give the words: a genre run of ten words of the
// genre of the day, the genre filter forced by an item and the filter that
// comes back when the run or the item ends. Word selection counts the run
// down and ends it; the items and bonus items start it.

namespace kwal {

inline constexpr int kGenreRunWords = 10;

// `GenreRun`: the words left in the run, 0 when none runs.
int GenreRunLeft();
void DecrementGenreRun();
// `StartGenreRun`(genre): a run of ten words; the genre filter of word
// selection becomes `genre` until the run ends.
void StartGenreRun(int genre);
// `EndGenreRun`: the run is over; the genre filter goes back to the saved
// genre.
void EndGenreRun();

// The genre the filter returns to (7, any genre, at every stage start) and
// the genre an item forces (-1 for none).
int GetSavedWordGenre();
int GetForcedWordGenre();
// Stage start: saved genre 7, forced genre -1.
void ResetWordGenres();
// A new run: no genre run, and the genres as at a stage start.
void ResetGenreRun();

}  // namespace kwal
