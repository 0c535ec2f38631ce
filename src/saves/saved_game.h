// A saved game: the whole running game as human-readable JSON, and back.
//
// The file holds every module value, every property of every board field
// (texts as the board shows them), the random generator's exact state and
// the music that plays. Reading checks every value against its range before
// anything of the running game changes; out of range is damage, never
// undefined behaviour.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace korval {

struct Game;
struct GameState;

inline constexpr int kSaveFormat = 1;
inline constexpr const char* kSaveGameId = "KORVAL-III Tradorium";

// Why a file cannot be read as a saved game, in the players' words.
struct SaveError : std::runtime_error {
    using std::runtime_error::runtime_error;
};
// The refusal of a file with a wrong value, naming it: "o arquivo está
// danificado (valor inválido em history[12].Wallet(2))".
SaveError DamagedAt(const std::string& where);

// What the start screen tells of a saved game before opening it.
struct SavedGameInfo {
    std::vector<std::string> players;  // names without their padding, in seat order
    std::string pregao;                // the pregão counter as the board shows it
    bool finished = false;             // ended by the rules: never offered again
    std::string music;                 // the track that was playing, or empty
};

// The game as the text of a saved-game file.
std::string EncodeSavedGame(const Game& g, const std::string& music, bool finished);
// The same file in its three parts, for a writer that keeps the history's
// rows encoded: the head (everything up to the history), then the history
// as EncodeHistory writes it, then kSavedGameTail.
std::string EncodeSavedGameHead(const Game& g, const std::string& music, bool finished);
inline constexpr const char* kSavedGameTail = "\n}\n";
// Checks `text` completely; throws SaveError and leaves `g` as it was when
// anything is out of place, else stores every value into `g` (no hook runs).
SavedGameInfo DecodeSavedGame(const std::string& text, Game& g);
// Checks `text` completely without touching any game.
SavedGameInfo InspectSavedGame(const std::string& text);

// A game ended by its rules: a victory, everyone bankrupt, the apprentice limit.
bool GameFinished(const GameState& s);
// "Ana Maria, Bianca e Carlos".
std::string JoinPlayerNames(const std::vector<std::string>& names);

}  // namespace korval
