#pragma once

namespace rr {

class Driver;

// Taps its way from wherever the game is to the lobby's front page, closing one screen after another. Throws DriveError
// at a dead end, and when a level stays paused with nothing left to close.
void ReturnToLobby(Driver& driver);

}  // namespace rr
