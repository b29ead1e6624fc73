// A request from outside to end the game: an interrupt, or the system's request to terminate, as when the desktop's
// session ends. The game ends as though the player had closed the window, but nobody is taken to be there to answer
// a box: from then on what would have been shown goes to the log, and a box that is up closes.
#pragma once

namespace rr {

// From now until StopListeningForEndRequests, those requests are noted rather than ending the process.
void ListenForEndRequests();
// Puts back what handled them before.
void StopListeningForEndRequests();

// Since one came while they were listened for. Safe to ask at any time, from any thread.
bool EndRequested();

}  // namespace rr
