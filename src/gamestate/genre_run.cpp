/*
 * Tracks a run of words in a forced genre, telling the host which genre to use when the run starts
 * and when it ends.
 */
#include "gamestate/genre_run.h"

#include "gamestate/genre_of_day.h"
#include "gamestate/record_services_host.h"

namespace kwal {
namespace {

constexpr int kNoForcedGenre = -1;

struct GenreState {
  int run_left = 0;
  int saved = kAnyWordGenre;
  int forced = kNoForcedGenre;
};

GenreState g_genres;

}  // namespace

int GenreRunLeft() { return g_genres.run_left; }

// Reaching 0 does not end the run by itself: the forced genre stays until EndGenreRun or a reset
// clears it.
void DecrementGenreRun() {
  if (g_genres.run_left > 0) --g_genres.run_left;
}

void StartGenreRun(int genre) {
  g_genres.run_left = kGenreRunWords;
  g_genres.forced = genre;
  GetRecordServicesHost().SetWordGenre(genre);
}

void EndGenreRun() {
  g_genres.run_left = 0;
  g_genres.forced = kNoForcedGenre;
  GetRecordServicesHost().SetWordGenre(g_genres.saved);
}

int GetSavedWordGenre() { return g_genres.saved; }
int GetForcedWordGenre() { return g_genres.forced; }

void ResetWordGenres() {
  g_genres.saved = kAnyWordGenre;
  g_genres.forced = kNoForcedGenre;
}

// Only this state is reset; the host is not told.
void ResetGenreRun() { g_genres = GenreState{}; }

}  // namespace kwal
