// Saved games as the players meet them: opening one from the start screen
// or the board, saving the board's game, and the question that offers an
// interrupted game again. No window toolkit: both renderers use these.
#pragma once

#include <string>

namespace korval {

class Session;

// Only the board is open: the moment a game can be saved.
bool BoardAlone(const Session& session);
// The board is open and its game goes on: any other window open is one the
// game goes on beside (the charts), none that waits for the players.
bool BoardInPlay(const Session& session);

// Opens the saved game in `path` as the start screen (or the board) opens
// it: a refused file gives a message box naming the file and the reason and
// changes nothing; else the board shows the saved game exactly as it was.
bool OpenSavedGame(Session& session, const std::string& path);
// The same for a saved game's text already read; `path` names it in messages.
bool OpenSavedGameText(Session& session, const std::string& text, const std::string& path);
// The game as the text of a saved game.
std::string SavedGameText(const Session& session);

// Writes the board's game to `path`; a message box tells when it cannot.
bool SaveGame(Session& session, const std::string& path);
// Tells the players where the game was saved.
void ConfirmSaved(Session& session, const std::string& path);

// Writes the game to `path` without a word to the players (the autosave);
// a game over by its rules is written as finished. The reason on failure.
bool WriteGameQuietly(Session& session, const std::string& path, std::string* reason = nullptr);

// At start-up: asks with the game's own question whether to continue the
// unfinished game kept in `path`; true on "Sim" (the caller then opens it).
// A file that cannot be read is moved aside (PATH.bad) after a message box;
// a finished game is not offered.
bool AskToContinue(Session& session, const std::string& path);

}  // namespace korval
